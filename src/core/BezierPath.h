#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace Moru {

// Samples a Bezier curve through any number of control points (the star icons of the
// star-up form fly along one).
class BezierPath : public engine::ComponentT<BezierPath> {
public:
    glm::vec3 endPos{0.f};

    // pointsAmount points at t = i / pointsAmount for i = 0 .. pointsAmount - 1.
    static std::vector<glm::vec3> CreateBezierPoints(const std::vector<glm::vec3>& anchorpoints,
                                                     int pointsAmount);
    // The curve of degree n - 1 over n points in x and y; z is always 0.
    static glm::vec3 MultiPointBezier(const std::vector<glm::vec3>& points, float t);
    // The binomial coefficient C(start, end) in single precision.
    static float erxiangshi(int start, int end);
};

} // namespace Moru
