/*
 * Evaluates the curve as a weighted sum of its control points, with binomial coefficients and
 * powers of 1 - t and t as weights.
 */
#include "core/BezierPath.h"

#include <cmath>

namespace Moru {

std::vector<glm::vec3> BezierPath::CreateBezierPoints(const std::vector<glm::vec3>& anchorpoints,
                                                      int pointsAmount) {
    std::vector<glm::vec3> out;
    // For 4 points, t is 0, 0.25, 0.5 and 0.75; t = 1 isn't sampled.
    for (int i = 0; i < pointsAmount; ++i)
        out.push_back(MultiPointBezier(anchorpoints, float(i) / float(pointsAmount)));
    return out;
}

glm::vec3 BezierPath::MultiPointBezier(const std::vector<glm::vec3>& points, float t) {
    const int n = int(points.size());
    float x = 0.f, y = 0.f;
    for (int i = 0; i < n; ++i) {
        const float c = erxiangshi(n - 1, i);
        // pow(0, 0) is 1, so t = 0 gives exactly the first point's x and y.
        const float a = float(std::pow(double(1.f - t), double(n - 1 - i)));
        const float b = float(std::pow(double(t), double(i)));
        x += points[size_t(i)].x * c * a * b;
        y += points[size_t(i)].y * c * a * b;
    }
    return {x, y, 0.f};
}

float BezierPath::erxiangshi(int start, int end) {
    float numerator = 1.f, denominator = 1.f;
    // C(4, 2) builds 4 * 3 over 1 * 2, which is 6.
    for (int k = 0; k < end; ++k) {
        numerator *= float(start - k);
        denominator *= float(k + 1);
    }
    return numerator / denominator;
}

} // namespace Moru
