#pragma once
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace platform {

// What a distance past either end means: Stop clamps to [0, length]; Loop wraps round;
// Reverse bounces back and forth.
enum class EndOfPath { Stop, Loop, Reverse };

// A path of cubic Bezier segments (or straight ones) in one space, measured by arc length.
class BezierPath {
public:
    BezierPath() = default;
    // Anchors and handles interleaved: p0, out0, in1, p1, out1, in2, p2 ... (3n + 1 points
    // open; closed paths give 3n and the last segment returns to p0).
    static BezierPath Cubic(std::vector<glm::vec3> points, bool closed = false);
    // Straight segments through the points.
    static BezierPath Polyline(std::vector<glm::vec3> points, bool closed = false);

    bool Empty() const { return m_Segments.empty(); }
    size_t SegmentCount() const { return m_Segments.size(); }
    bool Closed() const { return m_Closed; }
    float Length() const { return m_Table.empty() ? 0.f : m_Table.back().distance; }
    glm::vec3 StartPoint() const;
    glm::vec3 EndPoint() const;

    // Position and unit tangent on one segment at parameter t in [0, 1].
    glm::vec3 Evaluate(size_t segment, float t) const;
    glm::vec3 Derivative(size_t segment, float t) const;

    float Wrap(float distance, EndOfPath end) const;
    glm::vec3 PointAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    // Unit direction of growing distance there.
    glm::vec3 DirectionAtDistance(float distance, EndOfPath end = EndOfPath::Stop) const;
    glm::vec3 PointAtNormalized(float position, EndOfPath end = EndOfPath::Stop) const {
        return PointAtDistance(position * Length(), end);
    }
    float ClosestDistanceTo(const glm::vec3& point) const;
    glm::vec3 ClosestPointTo(const glm::vec3& point) const {
        return PointAtDistance(ClosestDistanceTo(point));
    }

    // PointAtDistance and DirectionAtDistance in one look-up. `hint` keeps the place of
    // the last call (any value will do the first time), so a walker that moves on along
    // the path finds its place again without a search; the results are the same.
    struct Place {
        glm::vec3 point, direction;
    };
    Place PlaceAtDistance(float distance, EndOfPath end, size_t& hint) const;

private:
    struct Segment {
        glm::vec3 p[4];
    };
    struct Sample {
        float distance;
        size_t segment;
        float t;
        glm::vec3 position;
    };
    void Build(bool straight);
    // Curve parameter at a (fractional) index into the table.
    void AtIndex(float index, size_t& segment, float& t) const;
    void Locate(float distance, size_t& segment, float& t) const;
    // Locate from the first sample at or beyond the distance.
    void LocateFrom(size_t at, float distance, size_t& segment, float& t) const;
    glm::vec3 DirectionAt(float distance, size_t segment, float t) const;
    // The unit direction of a tangent v at the distance; a zero one looks a little
    // either way along the path instead.
    glm::vec3 Heading(float distance, glm::vec3 v) const;
    glm::vec3 HeadingAround(float distance) const;
    float DistanceOf(size_t segment, float t) const;
    glm::vec3 SecondDerivative(size_t segment, float t) const;

    std::vector<Segment> m_Segments;
    std::vector<Sample> m_Table;
    // Of a straight path, each segment's unit direction, known unless the segment is too
    // short to give one.
    struct SegmentHeading {
        glm::vec3 direction{0.f, 0.f, 1.f};
        bool known = false;
    };
    std::vector<SegmentHeading> m_Headings;
    bool m_Closed = false;
    bool m_Straight = false;
};

// A curved path on a scene object: control points in the object's local space, asked in
// world space. Scene documents give {"points": [[x, y, z], ...], "closed": false,
// "straight": false}.
class SplinePath : public engine::ComponentT<SplinePath> {
public:
    void SetPoints(std::vector<glm::vec3> localPoints, bool closed = false, bool straight = false);
    const std::vector<glm::vec3>& LocalPoints() const { return m_Points; }

    float Length() const { return World().Length(); }
    glm::vec3 StartPoint() const { return World().StartPoint(); }
    glm::vec3 EndPoint() const { return World().EndPoint(); }
    glm::vec3 PointAtDistance(float d, EndOfPath end = EndOfPath::Stop) const {
        return World().PointAtDistance(d, end);
    }
    glm::vec3 PointAtNormalized(float u, EndOfPath end = EndOfPath::Stop) const {
        return World().PointAtNormalized(u, end);
    }
    glm::vec3 DirectionAtDistance(float d, EndOfPath end = EndOfPath::Stop) const {
        return World().DirectionAtDistance(d, end);
    }
    // Facing along the curve (growing distance), world up.
    glm::quat RotationAtDistance(float d, EndOfPath end = EndOfPath::Stop) const;
    // PointAtDistance and RotationAtDistance in one call; see BezierPath::PlaceAtDistance
    // for the hint.
    struct Pose {
        glm::vec3 point;
        glm::quat rotation;
    };
    Pose PoseAtDistance(float d, EndOfPath end, size_t& hint) const;
    float ClosestDistanceTo(const glm::vec3& p) const { return World().ClosestDistanceTo(p); }
    glm::vec3 ClosestPointTo(const glm::vec3& p) const { return World().ClosestPointTo(p); }

    // The path in world space (rebuilt when the object or a parent has moved).
    const BezierPath& World() const;

    void ReadFields(const engine::FieldReader& fields) override;

private:
    // Apart from the check, so a current path is returned without the set-up a rebuild needs.
    [[gnu::noinline]] void Rebuild(const engine::Transform* t, uint64_t version) const;
    std::vector<glm::vec3> m_Points;
    bool m_Closed = false;
    bool m_Straight = false;
    mutable BezierPath m_World;
    mutable uint64_t m_BuiltVersion = ~uint64_t(0);
    mutable bool m_Dirty = true;
};

// Moves its object along a path at a speed, forwards or backwards, starting from the
// point of the path closest to where the object is. With the Stop end it rests at the
// end it walks to and reports arrival once.
class SplineFollower : public engine::ComponentT<SplineFollower> {
public:
    void Follow(SplinePath* path, bool forward = true);
    void Stop() { m_Path.Reset(); }

    float m_Speed = 2.f;
    bool m_Forward = true;
    EndOfPath m_End = EndOfPath::Stop;
    bool m_Unscaled = true;   // walks on while the time scale is 0
    bool m_FaceTravel = true; // turns to face where it walks
    std::function<void()> m_OnArrived;

    bool Arrived() const { return m_Arrived; }
    bool IsFollowing() const { return m_Path.IsAlive() && !m_Arrived; }
    float Distance() const { return m_Distance; }
    SplinePath* Path() const { return m_Path.Get(); }

    void OnUpdate() override;

private:
    void Place();
    engine::Ref<SplinePath> m_Path;
    float m_Distance = 0.f;
    bool m_Arrived = false;
};

} // namespace platform
