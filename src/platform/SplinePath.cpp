/*
 * Turns control points into a path that is measured by arc length, and moves objects along it.
 * Build samples the segments into a table of running distance, and a query by distance wraps the
 * input, finds the two samples around it, interpolates the curve parameter and evaluates the
 * formula there. SplinePath holds local points and hands out a cached world-space path, rebuilt
 * when its points or the transform's version change. SplineFollower keeps a distance, advances it
 * in OnUpdate and asks the path where its object should stand.
 */
#include "platform/SplinePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace platform {
namespace {
// Chords per curved segment. Joints are shared, so two segments give 2 * 64 + 1 = 129 samples;
// straight segments need one chord each.
constexpr int SamplesPerSegment = 64;

// The formulas of a point and a tangent on one segment, and of the wrap, written once:
// the public calls and a walker's look-up share them, so both give the same bits, and
// the look-up has them without a call each.
[[gnu::always_inline]] inline glm::vec3 CurvePoint(const glm::vec3* p, bool straight, float t) {
    // A parameter outside [0, 1] sticks to the nearer end, so the curve is never extrapolated.
    t = std::clamp(t, 0.f, 1.f);
    if (straight) return p[0] + (p[3] - p[0]) * t;
    float u = 1.f - t;
    // Bernstein weights, which sum to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p[0] * (u * u * u) + p[1] * (3.f * u * u * t) + p[2] * (3.f * u * t * t) + p[3] * (t * t * t);
}

[[gnu::always_inline]] inline glm::vec3 CurveTangent(const glm::vec3* p, bool straight, float t) {
    // The straight formula is linear in t, so its derivative is the whole chord whatever t is.
    if (straight) return p[3] - p[0];
    t = std::clamp(t, 0.f, 1.f);
    float u = 1.f - t;
    return (p[1] - p[0]) * (3.f * u * u) + (p[2] - p[1]) * (6.f * u * t) + (p[3] - p[2]) * (3.f * t * t);
}

// The unit direction of a tangent, unless it is too short to give one.
[[gnu::always_inline]] inline bool UnitHeading(glm::vec3 v, glm::vec3& out) {
    const float l = glm::length(v);
    // The caller must handle false: out is left unset, and dividing by so small a length would
    // give a meaningless direction.
    if (l < 1e-6f) return false;
    out = l > 1e-9f ? v / l : glm::vec3(0.f, 0.f, 1.f);
    return true;
}

// Brings a distance into [0, len]. With len = 10, Loop turns -3 into 7 and 10 into 0, while
// Reverse turns 13 into 7 and -3 into 3. An empty path, NaN or infinity gives 0, even with Stop,
// so look-ups get a finite number.
[[gnu::always_inline]] inline float WrapTo(float d, float len, EndOfPath end) {
    if (len <= 0.f || !std::isfinite(d)) return 0.f;
    switch (end) {
    case EndOfPath::Stop:
        return std::clamp(d, 0.f, len);
    case EndOfPath::Loop: {
        float m = std::fmod(d, len);
        // fmod keeps the sign of d, hence the shift. A tiny negative remainder can round up to len
        // itself, which is why callers test for d >= length after wrapping.
        return m < 0.f ? m + len : m;
    }
    case EndOfPath::Reverse: {
        float m = std::fmod(d, 2.f * len);
        if (m < 0.f) m += 2.f * len;
        // The second half of the 2 * len period is the way back, mirrored: 13 of 20 lies 7 from
        // the start.
        return m <= len ? m : 2.f * len - m;
    }
    }
    return std::clamp(d, 0.f, len);
}
} // namespace

// ---- curve ----

BezierPath BezierPath::Cubic(std::vector<glm::vec3> points, bool closed) {
    BezierPath path;
    path.m_Closed = closed;
    size_t n = points.size();
    // Seven open points make two segments; six closed points also make two, the last one borrowing
    // point 0 as its end.
    bool fits = closed ? (n >= 3 && n % 3 == 0) : (n >= 4 && n % 3 == 1);
    if (!fits) {
        if (n >= 2) {
            engine::Log::Error("Bezier path: " + std::to_string(n) +
                               " points do not make cubic segments (3n" + (closed ? "" : " + 1") +
                               " needed); using straight segments");
            return Polyline(std::move(points), closed);
        }
        // With no point or one there is no segment and no table: the length is 0 and both ends
        // read as the origin, not as the single point given.
        return path;
    }
    size_t segments = closed ? n / 3 : (n - 1) / 3;
    for (size_t s = 0; s < segments; ++s) {
        Segment seg;
        // Neighbouring segments share an anchor, so the step is 3 while 4 points are read. The
        // modulo matters for closed paths: with 6 points, segment 1 reads 3, 4, 5 and 0.
        for (int k = 0; k < 4; ++k)
            seg.p[k] = points[(3 * s + k) % n];
        path.m_Segments.push_back(seg);
    }
    path.Build(false);
    return path;
}

BezierPath BezierPath::Polyline(std::vector<glm::vec3> points, bool closed) {
    BezierPath path;
    path.m_Closed = closed;
    size_t n = points.size();
    size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
    for (size_t s = 0; s < segments; ++s) {
        glm::vec3 a = points[s], b = points[(s + 1) % n];
        // Handles at the thirds make the cubic form of the segment equal to the straight line, run
        // through at an even pace.
        path.m_Segments.push_back({{a, a + (b - a) / 3.f, a + (b - a) * (2.f / 3.f), b}});
    }
    path.Build(true);
    return path;
}

// Fills the look-up table from m_Segments, which must be complete by now. m_Straight is set first
// because Evaluate reads it while the samples are taken.
void BezierPath::Build(bool straight) {
    m_Straight = straight;
    m_Table.clear();
    // A straight segment heads one way along its length.
    m_Headings.assign(straight ? m_Segments.size() : 0, {});
    for (size_t s = 0; s < m_Headings.size(); ++s) {
        const glm::vec3* p = m_Segments[s].p;
        m_Headings[s].known = UnitHeading(CurveTangent(p, true, 0.f), m_Headings[s].direction);
    }
    float total = 0.f;
    int per = straight ? 1 : SamplesPerSegment;
    for (size_t s = 0; s < m_Segments.size(); ++s) {
        // Later segments skip i = 0, since the previous segment's t = 1 sample already stands for
        // the joint. AtIndex relies on this when it crosses from one segment to the next.
        for (int i = (s == 0 ? 0 : 1); i <= per; ++i) {
            float t = float(i) / float(per);
            glm::vec3 p = Evaluate(s, t);
            // Distances add up chords, so they never fall along the table, which the binary
            // searches need. On a curve the sum comes slightly short of the true arc length.
            if (!m_Table.empty()) total += glm::distance(m_Table.back().position, p);
            m_Table.push_back({total, s, t, p});
        }
    }
}

glm::vec3 BezierPath::Evaluate(size_t segment, float t) const {
    if (m_Segments.empty()) return glm::vec3(0.f);
    return CurvePoint(m_Segments[std::min(segment, m_Segments.size() - 1)].p, m_Straight, t);
}

glm::vec3 BezierPath::Derivative(size_t segment, float t) const {
    if (m_Segments.empty()) return glm::vec3(0.f);
    return CurveTangent(m_Segments[std::min(segment, m_Segments.size() - 1)].p, m_Straight, t);
}

glm::vec3 BezierPath::StartPoint() const {
    return m_Table.empty() ? glm::vec3(0.f) : m_Table.front().position;
}
glm::vec3 BezierPath::EndPoint() const {
    return m_Table.empty() ? glm::vec3(0.f) : m_Table.back().position;
}

float BezierPath::Wrap(float d, EndOfPath end) const {
    return WrapTo(d, Length(), end);
}

// Needs a table of at least two samples, or size() - 2 would wrap round. Index 64.25 on a curved
// path lies between segment 0 at t = 1 and segment 1 at t = 1/64; it yields segment 1 with t =
// 0.25/64.
[[gnu::always_inline]] inline void BezierPath::AtIndex(float index, size_t& segment, float& t) const {
    index = std::clamp(index, 0.f, float(m_Table.size() - 1));
    // The last index is read as the final interval with f = 1, so i + 1 stays inside the table.
    size_t i = std::min(size_t(index), m_Table.size() - 2);
    float f = index - float(i);
    const Sample& a = m_Table[i];
    const Sample& b = m_Table[i + 1];
    segment = b.segment;
    // Neighbouring samples of different segments meet at t = 1 / t = 0.
    float ta = a.segment == b.segment ? a.t : 0.f;
    t = ta + (b.t - ta) * f;
}

void BezierPath::Locate(float d, size_t& segment, float& t) const {
    auto it = std::lower_bound(m_Table.begin(), m_Table.end(), d,
                               [](const Sample& s, float v) { return s.distance < v; });
    LocateFrom(size_t(it - m_Table.begin()), d, segment, t);
}

// Expects at to be the lower bound of d, so that sample at - 1 lies before d and sample at does
// not. Index 0 means the start of the path and the table's size means past its end.
[[gnu::always_inline]] inline void BezierPath::LocateFrom(size_t at, float d, size_t& segment,
                                                          float& t) const {
    auto it = m_Table.begin() + long(at);
    if (it == m_Table.begin()) {
        segment = 0;
        t = 0.f;
        return;
    }
    if (it == m_Table.end()) {
        segment = m_Segments.size() - 1;
        t = 1.f;
        return;
    }
    size_t i = size_t(it - m_Table.begin()) - 1;
    float span = m_Table[i + 1].distance - m_Table[i].distance;
    // With samples at 2.0 and 2.5, a distance of 2.1 gives f = 0.2, a fifth of the way in t
    // between them.
    float f = span > 0.f ? (d - m_Table[i].distance) / span : 0.f;
    AtIndex(float(i) + f, segment, t);
}

glm::vec3 BezierPath::PointAtDistance(float d, EndOfPath end) const {
    if (m_Table.size() < 2) return StartPoint();
    d = Wrap(d, end);
    if (d >= Length()) return EndPoint(); // the end is exact, not interpolated
    size_t seg;
    float t;
    Locate(d, seg, t);
    return Evaluate(seg, t);
}

// Points towards growing distance even on the way back of a Reverse path; turning it round is left
// to the caller, as SplineFollower::Place does. An empty path answers +Z.
glm::vec3 BezierPath::DirectionAtDistance(float d, EndOfPath end) const {
    if (m_Table.size() < 2) return glm::vec3(0.f, 0.f, 1.f);
    size_t seg;
    float t;
    d = Wrap(d, end);
    Locate(d, seg, t);
    return DirectionAt(d, seg, t);
}

[[gnu::always_inline]] inline glm::vec3 BezierPath::Heading(float d, glm::vec3 v) const {
    glm::vec3 h;
    if (!UnitHeading(v, h)) [[unlikely]]
        return HeadingAround(d);
    return h;
}

glm::vec3 BezierPath::HeadingAround(float d) const {
    // A handle on its anchor: look a little further along instead.
    float len = Length();
    // Takes the chord between points 0.1% of the length to either side, 0.01 each way on a path of
    // 10. At the path's ends the clamp makes it one-sided, and if both points coincide the result
    // is +Z.
    float a = std::clamp(d - 1e-3f * len, 0.f, len);
    float b = std::clamp(d + 1e-3f * len, 0.f, len);
    const glm::vec3 v = PointAtDistance(b) - PointAtDistance(a);
    const float l = glm::length(v);
    return l > 1e-9f ? v / l : glm::vec3(0.f, 0.f, 1.f);
}

glm::vec3 BezierPath::DirectionAt(float d, size_t seg, float t) const {
    return Heading(d, Derivative(seg, t));
}

BezierPath::Place BezierPath::PlaceAtDistance(float d, EndOfPath end, size_t& hint) const {
    const size_t n = m_Table.size();
    if (n < 2) return {StartPoint(), glm::vec3(0.f, 0.f, 1.f)};
    const float len = m_Table.back().distance;
    d = WrapTo(d, len, end);
    // The first sample at or beyond d, as a binary search finds it: the hinted one or
    // the next when they qualify (distances never fall, so the answer is unique).
    const Sample* table = m_Table.data();
    // An out-of-range hint fails the first test before the table is read, so a stale one from a
    // longer path costs a search, not a bad access.
    const auto qualifies = [&](size_t i) {
        return i < n && table[i].distance >= d && (i == 0 || table[i - 1].distance < d);
    };
    // A walker that advances by less than a sample stays on its hint or moves to the next one.
    // Jumps, backward steps across a sample and wraps fall through to the binary search, which
    // leaves the hint ready for the next call.
    if (!qualifies(hint)) {
        if (qualifies(hint + 1))
            ++hint;
        else
            hint = size_t(std::lower_bound(m_Table.begin(), m_Table.end(), d,
                                           [](const Sample& s, float v) { return s.distance < v; }) -
                          m_Table.begin());
    }
    size_t seg;
    float t;
    LocateFrom(hint, d, seg, t);
    // A table of two samples or more has a segment.
    const size_t at = std::min(seg, m_Segments.size() - 1);
    const glm::vec3* p = m_Segments[at].p;
    // The end is exact, not interpolated.
    const glm::vec3 point = d >= len ? m_Table.back().position : CurvePoint(p, m_Straight, t);
    // Straight paths reuse the heading stored by Build. A segment too short to have one goes on to
    // Heading, which looks around the distance instead.
    if (m_Straight && m_Headings[at].known) return {point, m_Headings[at].direction};
    return {point, Heading(d, CurveTangent(p, m_Straight, t))};
}

// Works in three stages: the nearest table sample, a golden-section search between its neighbours,
// then Newton steps on the curve parameter. The first stage keeps the search near the best sample
// when the path has several local minima.
float BezierPath::ClosestDistanceTo(const glm::vec3& point) const {
    if (m_Table.size() < 2) return 0.f;
    // Nearest sample, then a golden-section search on the table position around it.
    size_t best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < m_Table.size(); ++i) {
        float dd = glm::distance(m_Table[i].position, point);
        if (dd < bestD) {
            bestD = dd;
            best = i;
        }
    }
    auto distAt = [&](float index) {
        size_t seg;
        float t;
        AtIndex(index, seg, t);
        return glm::distance(Evaluate(seg, t), point);
    };
    float lo = std::max(0.f, float(best) - 1.f), hi = std::min(float(m_Table.size() - 1), float(best) + 1.f);
    // Each round keeps 0.618 of the interval and reuses one of the two measured points, so it
    // costs a single evaluation. Forty rounds shrink the interval by about 4e-9, beyond what a
    // float index can resolve.
    const float g = 0.6180339887f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = distAt(x1), f2 = distAt(x2);
    for (int k = 0; k < 40; ++k) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = distAt(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = distAt(x2);
        }
    }
    float index = 0.5f * (lo + hi);
    // The distance may have more than one dip inside the interval, so the search can settle on a
    // worse one; the sample then wins.
    if (distAt(index) > bestD) index = float(best);
    // The distance is flat at its minimum, so float precision leaves the search short;
    // Newton steps on (C(t) - p) . C'(t) = 0 settle it.
    size_t seg;
    float t;
    AtIndex(index, seg, t);
    float bestT = t, bestDist = glm::distance(Evaluate(seg, t), point);
    for (int k = 0; k < 8; ++k) {
        glm::vec3 off = Evaluate(seg, t) - point;
        glm::vec3 d1 = Derivative(seg, t);
        float g = glm::dot(off, d1);
        float dg = glm::dot(d1, d1) + glm::dot(off, SecondDerivative(seg, t));
        // A denominator that is not clearly positive means no minimum to step towards, or a zero
        // tangent. The negated test stops on NaN as well.
        if (!(dg > 1e-12f)) break;
        // On a line from (0,0,0) to (10,0,0) with the point at (3,1,0), one step lands on t = 0.3
        // from anywhere. The clamp holds the search within this segment.
        t = std::clamp(t - g / dg, 0.f, 1.f);
        float dist = glm::distance(Evaluate(seg, t), point);
        // A Newton step can overshoot, so the best parameter seen is kept apart from the current
        // one.
        if (dist <= bestDist) {
            bestDist = dist;
            bestT = t;
        }
    }
    return DistanceOf(seg, bestT);
}

// Inverse of the distance look-up: it interpolates linearly between the same samples, so a
// distance found here leads back to the same place. Segment 1 at t = 32.5/64 falls halfway between
// samples 96 and 97.
float BezierPath::DistanceOf(size_t segment, float t) const {
    // Samples are in (segment, t) order; segment s at t = 0 is where s - 1 ends.
    auto key = [](const Sample& s) { return double(s.segment) + double(s.t); };
    double k = double(segment) + double(t);
    auto it = std::lower_bound(m_Table.begin(), m_Table.end(), k,
                               [&](const Sample& s, double v) { return key(s) < v; });
    if (it == m_Table.begin()) return 0.f;
    if (it == m_Table.end()) return Length();
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    double ka = key(a), kb = key(b);
    float f = kb > ka ? float((k - ka) / (kb - ka)) : 0.f;
    return a.distance + (b.distance - a.distance) * f;
}

// Serves the Newton steps of ClosestDistanceTo. A straight segment has none, which reduces their
// denominator to the squared chord length.
glm::vec3 BezierPath::SecondDerivative(size_t segment, float t) const {
    if (m_Segments.empty() || m_Straight) return glm::vec3(0.f);
    const Segment& s = m_Segments[std::min(segment, m_Segments.size() - 1)];
    t = std::clamp(t, 0.f, 1.f);
    return (s.p[2] - s.p[1] * 2.f + s.p[0]) * (6.f * (1.f - t)) +
           (s.p[3] - s.p[2] * 2.f + s.p[1]) * (6.f * t);
}

// ---- component ----

void SplinePath::SetPoints(std::vector<glm::vec3> localPoints, bool closed, bool straight) {
    m_Points = std::move(localPoints);
    m_Closed = closed;
    m_Straight = straight;
    m_Dirty = true;
}

// The returned path is the cache itself, and a later call may overwrite it after a move or new
// points, so don't hold the reference across frames.
const BezierPath& SplinePath::World() const {
    // The object's transform without a call: walkers read their path every frame.
    const engine::GameObject* o = gameObject();
    const engine::Transform* t = o ? o->transform() : nullptr;
    const uint64_t version = t ? t->Version() : 0;
    if (m_Dirty || version != m_BuiltVersion) Rebuild(t, version);
    return m_World;
}

// Points are transformed before the path is built, so distances are measured in world space.
// Without a transform the local points are taken as world points.
void SplinePath::Rebuild(const engine::Transform* t, uint64_t version) const {
    std::vector<glm::vec3> world;
    world.reserve(m_Points.size());
    for (auto& p : m_Points)
        world.push_back(t ? t->LocalToWorld(p) : p);
    m_World = m_Straight ? BezierPath::Polyline(std::move(world), m_Closed)
                         : BezierPath::Cubic(std::move(world), m_Closed);
    m_BuiltVersion = version;
    m_Dirty = false;
}

glm::quat SplinePath::RotationAtDistance(float d, EndOfPath end) const {
    return engine::Quat::LookRotation(DirectionAtDistance(d, end));
}

SplinePath::Pose SplinePath::PoseAtDistance(float d, EndOfPath end, size_t& hint) const {
    const BezierPath::Place place = World().PlaceAtDistance(d, end, hint);
    return {place.point, engine::Quat::LookRotation(place.direction)};
}

// A refused point does not stop the load. If the remaining count no longer fits cubic segments,
// the next rebuild logs it and uses straight ones.
void SplinePath::ReadFields(const engine::FieldReader& fields) {
    size_t refused = 0;
    std::vector<glm::vec3> points = fields.Vec3List("points", refused);
    for (size_t i = 0; i < refused; ++i)
        engine::Log::Error("SplinePath: a point is not [x, y, z]");
    SetPoints(std::move(points), fields.Bool("closed", m_Closed), fields.Bool("straight", m_Straight));
}

// ---- follower ----

void SplineFollower::Follow(SplinePath* path, bool forward) {
    m_Path = engine::Ref<SplinePath>(path);
    m_Forward = forward;
    m_Arrived = false;
    // Measured from where the object stands now, so it must come before Place, which snaps the
    // object onto the path.
    m_Distance = path ? path->ClosestDistanceTo(transform()->position()) : 0.f;
    if (path) Place();
}

void SplineFollower::OnUpdate() {
    SplinePath* path = m_Path.Get();
    if (!path || m_Arrived) return;
    float dt = m_Unscaled ? engine::Time::unscaledDt : engine::Time::dt;
    float len = path->Length();
    // The sum is not wrapped for Loop and Reverse, because Place needs the full value to tell
    // which leg of a bounce it is on.
    m_Distance += m_Speed * dt * (m_Forward ? 1.f : -1.f);
    bool reached = false;
    if (m_End == EndOfPath::Stop) {
        reached = m_Forward ? m_Distance >= len : m_Distance <= 0.f;
        m_Distance = std::clamp(m_Distance, 0.f, len);
    }
    // The object is placed before arrival is reported, so the handler finds it at the end of the
    // path.
    Place();
    if (reached) {
        // Set before the handler runs, so that a Follow from inside it can clear the flag and
        // start the next path.
        m_Arrived = true;
        if (m_OnArrived) {
            // Runs a copy, since the handler may replace m_OnArrived while it is executing.
            auto f = m_OnArrived;
            f();
        }
    }
}

void SplineFollower::Place() {
    SplinePath* path = m_Path.Get();
    if (!path) return;
    transform()->SetPosition(path->PointAtDistance(m_Distance, m_End));
    if (m_FaceTravel) {
        glm::vec3 dir = path->DirectionAtDistance(m_Distance, m_End);
        // A bouncing path runs backwards on its way back.
        if (m_End == EndOfPath::Reverse && path->Length() > 0.f) {
            // Same folding as WrapTo: on a path of 10, distance 13 is on the way back at 7, so the
            // facing flips.
            float m = std::fmod(m_Distance, 2.f * path->Length());
            if (m < 0.f) m += 2.f * path->Length();
            if (m > path->Length()) dir = -dir;
        }
        // Walking backwards flips once more, so on the way back the two cancel and the object
        // faces growing distance, which is where it is heading.
        if (!m_Forward) dir = -dir;
        transform()->SetRotation(engine::Quat::LookRotation(dir));
    }
}

} // namespace platform
