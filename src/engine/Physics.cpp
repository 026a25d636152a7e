#include "engine/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/NestedScratch.h"
#include "engine/RigidBody.h"
#include "engine/RuntimeList.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// What Component::transform gives, without the call: every moved collider reads its
// transform several times a step.
Transform* TransformOf(const Component& c) {
    const GameObject* o = c.gameObject();
    return o ? o->transform() : nullptr;
}
// The centre of most colliders is their object's own position, which the pose holds.
glm::vec3 WorldPoint(const Transform* t, const Transform::Pose& pose, const glm::vec3& local) {
    if (!t) return local;
    return local == glm::vec3(0.f) ? pose.position : t->LocalToWorld(local);
}
} // namespace

namespace detail {

// ---------------------------------------------------------------- geometry

namespace {

constexpr float kEps = 1e-7f;

glm::vec3 ToLocal(const Shape& s, const glm::vec3& p) {
    glm::vec3 d = p - s.center;
    return {glm::dot(d, s.axes[0]), glm::dot(d, s.axes[1]), glm::dot(d, s.axes[2])};
}

float PointBoxDistance(const Shape& box, const glm::vec3& p) {
    glm::vec3 l = ToLocal(box, p);
    glm::vec3 c = glm::clamp(l, -box.half, box.half);
    return glm::length(l - c);
}

float PointSegmentDistance(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > kEps ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// Closest distance between segments p1q1 and p2q2.
float SegmentSegmentDistance(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.f, t = 0.f;
    if (a <= kEps && e <= kEps) return glm::length(r);
    if (a <= kEps) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

// Distance from a segment to a box: convex along the segment, so a ternary search
// finds the minimum.
float SegmentBoxDistance(const Shape& box, const glm::vec3& a, const glm::vec3& b) {
    float lo = 0.f, hi = 1.f;
    for (int i = 0; i < 60; ++i) {
        float m1 = lo + (hi - lo) / 3.f, m2 = hi - (hi - lo) / 3.f;
        if (PointBoxDistance(box, a + (b - a) * m1) <= PointBoxDistance(box, a + (b - a) * m2))
            hi = m2;
        else
            lo = m1;
    }
    float best = PointBoxDistance(box, a + (b - a) * ((lo + hi) * 0.5f));
    return std::min({best, PointBoxDistance(box, a), PointBoxDistance(box, b)});
}

// The separating axis test: 15 axes, each written out (sums in the same order as a loop
// over the three axes would add them, so the same bits).
bool Separated(const Shape& A, const Shape& B, const glm::vec3& d, glm::vec3 axis) {
    const float len = glm::length(axis);
    if (len < 1e-6f) return false; // parallel edges: covered by the face axes
    axis /= len;
    const float ra = A.half.x * std::abs(glm::dot(A.axes[0], axis)) +
                     A.half.y * std::abs(glm::dot(A.axes[1], axis)) +
                     A.half.z * std::abs(glm::dot(A.axes[2], axis));
    const float rb = B.half.x * std::abs(glm::dot(B.axes[0], axis)) +
                     B.half.y * std::abs(glm::dot(B.axes[1], axis)) +
                     B.half.z * std::abs(glm::dot(B.axes[2], axis));
    return std::abs(glm::dot(d, axis)) > ra + rb + 1e-6f;
}

// Whether the point at d from the box's centre lies inside it by margin on each of its
// axes.
bool DeepInside(const Shape& box, const glm::vec3& d, float margin) {
    return std::abs(glm::dot(d, box.axes[0])) + margin <= box.half.x &&
           std::abs(glm::dot(d, box.axes[1])) + margin <= box.half.y &&
           std::abs(glm::dot(d, box.axes[2])) + margin <= box.half.z;
}

// The point of the box nearest the point at d from its centre (clamped on each axis), as an
// offset from its centre.
glm::vec3 NearestInside(const Shape& box, const glm::vec3& d) {
    const float x = std::clamp(glm::dot(d, box.axes[0]), -box.half.x, box.half.x);
    const float y = std::clamp(glm::dot(d, box.axes[1]), -box.half.y, box.half.y);
    const float z = std::clamp(glm::dot(d, box.axes[2]), -box.half.z, box.half.z);
    return box.axes[0] * x + box.axes[1] * y + box.axes[2] * z;
}

} // namespace

bool BoxesMeetOnEveryAxis(const Shape& A, const Shape& B) {
    const glm::vec3 d = B.center - A.center;
    for (int i = 0; i < 3; ++i)
        if (Separated(A, B, d, A.axes[i]) || Separated(A, B, d, B.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (Separated(A, B, d, glm::cross(A.axes[i], B.axes[j]))) return false;
    return true;
}

namespace {

// Most pairs tested are a walker in a room, the centre of one box inside the other. If the
// centre lies inside by a margin, then on every axis its projection lies within that box's
// extent by the margin, so the extents overlap by it and no axis can separate the boxes.
// The margin (a ten-thousandth of the sizes involved) is far wider than the rounding of
// the axis tests, so they would answer yes too; anything else gets the full test.
// A walker crossing a room's wall has its centre outside: there the point of one box
// nearest the other's centre (a point of that box, on every axis within its extent) lying
// inside the other by the margin settles it the same way. All is reckoned from d, as the
// axis tests are, so the rounding stays that of the sizes, not of where the boxes are.
bool BoxBox(const Shape& A, const Shape& B) {
    const glm::vec3 d = B.center - A.center;
    const glm::vec3 &ha = A.half, &hb = B.half;
    if (ha.x >= 0.f && ha.y >= 0.f && ha.z >= 0.f && hb.x >= 0.f && hb.y >= 0.f && hb.z >= 0.f) {
        const float size =
            std::abs(d.x) + std::abs(d.y) + std::abs(d.z) + ha.x + ha.y + ha.z + hb.x + hb.y + hb.z;
        const float margin = 1e-4f * size;
        if (margin < std::numeric_limits<float>::infinity() &&
            (DeepInside(A, d, margin) || DeepInside(B, -d, margin) ||
             DeepInside(B, NearestInside(A, d) - d, margin) ||
             DeepInside(A, NearestInside(B, -d) + d, margin)))
            return true;
    }
    return BoxesMeetOnEveryAxis(A, B);
}

// Spheres are capsules with a zero-length segment.
void Segment(const Shape& s, glm::vec3& a, glm::vec3& b) {
    if (s.kind == Shape::Kind::Sphere) {
        a = b = s.center;
    } else {
        a = s.a;
        b = s.b;
    }
}

bool RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float& t) {
    glm::vec3 oc = o - c;
    float b = glm::dot(oc, d);
    float k = glm::dot(oc, oc) - r * r;
    float disc = b * b - k;
    if (disc < 0.f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.f;
}

bool RayBox(const Shape& s, const glm::vec3& origin, const glm::vec3& dir, float& distance,
            glm::vec3& normal) {
    glm::vec3 o = ToLocal(s, origin);
    glm::vec3 d{glm::dot(dir, s.axes[0]), glm::dot(dir, s.axes[1]), glm::dot(dir, s.axes[2])};
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kEps) {
            if (std::abs(o[i]) > s.half[i]) return false;
            continue;
        }
        float t1 = (-s.half[i] - o[i]) / d[i], t2 = (s.half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = d[i] > 0.f ? -1.f : 1.f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // Behind the origin, or the origin is inside the box.
    if (axis < 0 || tmin < 0.f) return false;
    distance = tmin;
    normal = s.axes[axis] * sign;
    return true;
}

bool RayCapsule(const Shape& s, const glm::vec3& o, const glm::vec3& d, float& distance, glm::vec3& normal) {
    const float r = s.radius;
    if (PointSegmentDistance(o, s.a, s.b) < r) return false; // starts inside
    float best = std::numeric_limits<float>::infinity();
    float t;
    if (RaySphere(s.a, r, o, d, t) && t < best) best = t;
    if (RaySphere(s.b, r, o, d, t) && t < best) best = t;
    glm::vec3 ba = s.b - s.a, oc = o - s.a;
    float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoc = glm::dot(ba, oc);
    float k2 = baba - bard * bard;
    if (baba > kEps && std::abs(k2) > kEps) {
        float k1 = baba * glm::dot(oc, d) - baoc * bard;
        float k0 = baba * glm::dot(oc, oc) - baoc * baoc - r * r * baba;
        float h = k1 * k1 - k2 * k0;
        if (h >= 0.f) {
            t = (-k1 - std::sqrt(h)) / k2;
            float y = baoc + t * bard;
            if (t >= 0.f && y > 0.f && y < baba && t < best) best = t;
        }
    }
    if (!std::isfinite(best)) return false;
    distance = best;
    glm::vec3 p = o + d * best;
    glm::vec3 ab = s.b - s.a;
    float len2 = glm::dot(ab, ab);
    float u = len2 > kEps ? std::clamp(glm::dot(p - s.a, ab) / len2, 0.f, 1.f) : 0.f;
    glm::vec3 n = p - (s.a + ab * u);
    normal = glm::length(n) > kEps ? glm::normalize(n) : -d;
    return true;
}

} // namespace

bool RayShape(const Shape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
              float& distance, glm::vec3& normal) {
    bool hit = false;
    switch (s.kind) {
    case Shape::Kind::Box:
        hit = RayBox(s, origin, dir, distance, normal);
        break;
    case Shape::Kind::Sphere: {
        glm::vec3 oc = origin - s.center;
        if (glm::dot(oc, oc) < s.radius * s.radius) return false; // starts inside
        float t;
        if (RaySphere(s.center, s.radius, origin, dir, t)) {
            distance = t;
            glm::vec3 n = origin + dir * t - s.center;
            normal = glm::length(n) > kEps ? glm::normalize(n) : -dir;
            hit = true;
        }
        break;
    }
    case Shape::Kind::Capsule:
        hit = RayCapsule(s, origin, dir, distance, normal);
        break;
    }
    return hit && distance <= maxDistance;
}

namespace {
// Shape's == but for the centre.
bool SameButCentre(const Shape& s, const Shape& t) {
    return s.kind == t.kind && s.axes[0] == t.axes[0] && s.axes[1] == t.axes[1] && s.axes[2] == t.axes[2] &&
           s.half == t.half && s.a == t.a && s.b == t.b && s.radius == t.radius;
}
} // namespace

bool Overlap(const Shape& s, const Shape& t) {
    const bool sBox = s.kind == Shape::Kind::Box, tBox = t.kind == Shape::Kind::Box;
    if (sBox && tBox) return BoxBox(s, t);
    glm::vec3 a1, b1, a2, b2;
    if (sBox || tBox) {
        const Shape& box = sBox ? s : t;
        const Shape& round = sBox ? t : s;
        Segment(round, a1, b1);
        return SegmentBoxDistance(box, a1, b1) <= round.radius + 1e-6f;
    }
    Segment(s, a1, b1);
    Segment(t, a2, b2);
    return SegmentSegmentDistance(a1, b1, a2, b2) <= s.radius + t.radius + 1e-6f;
}

// ---------------------------------------------------------------- world

namespace {

constexpr int kBuckets = 33;           // layers 0..31, then every other layer number
constexpr float kLargeWidth = 32.f;    // wider than this (in x): tested by every query of its layer
constexpr float kBoundsMargin = 1e-3f; // the overlap tests allow a little slack; the boxes allow more

// Holds nothing: growing it by a box gives that box.
constexpr Bounds kNoBounds{glm::vec3(std::numeric_limits<float>::infinity()),
                           glm::vec3(-std::numeric_limits<float>::infinity())};
// Meets every box without a NaN (and no box with one meets anything).
constexpr Bounds kAllBounds{glm::vec3(-std::numeric_limits<float>::infinity()),
                            glm::vec3(std::numeric_limits<float>::infinity())};

// A NaN bound stays out (std::min and std::max keep the first when a comparison fails):
// bounds with a NaN meet no box, so the hull need not cover them.
void Grow(Bounds& hull, const Bounds& b) {
    hull.lo.x = std::min(hull.lo.x, b.lo.x);
    hull.lo.y = std::min(hull.lo.y, b.lo.y);
    hull.lo.z = std::min(hull.lo.z, b.lo.z);
    hull.hi.x = std::max(hull.hi.x, b.hi.x);
    hull.hi.y = std::max(hull.hi.y, b.hi.y);
    hull.hi.z = std::max(hull.hi.z, b.hi.z);
}

int BucketOf(int layer) {
    return layer >= 0 && layer < 32 ? layer : 32;
}

// |x| by its sign bit. glm::abs (x >= 0 ? x : -x) differs only in the sign of a zero or
// a NaN, which neither the sums nor the comparisons of bounds below can show.
float Magnitude(float x) {
    return std::fabs(x);
}

[[gnu::always_inline]] inline Bounds WithMargin(const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 margin{kBoundsMargin + (Magnitude(lo.x) + Magnitude(hi.x)) * 1e-6f,
                           kBoundsMargin + (Magnitude(lo.y) + Magnitude(hi.y)) * 1e-6f,
                           kBoundsMargin + (Magnitude(lo.z) + Magnitude(hi.z)) * 1e-6f};
    return {lo - margin, hi + margin};
}

// How far a box or a sphere reaches from its centre along each world axis. It follows from
// the axes, the half extents or the radius alone, so a shape that was only carried keeps it.
glm::vec3 ExtentOf(const Shape& s) {
    if (s.kind == Shape::Kind::Sphere) return glm::vec3(s.radius);
    const glm::vec3 *a = s.axes, &h = s.half;
    return {
        Magnitude(a[0].x) * h.x + Magnitude(a[1].x) * h.y + Magnitude(a[2].x) * h.z,
        Magnitude(a[0].y) * h.x + Magnitude(a[1].y) * h.y + Magnitude(a[2].y) * h.z,
        Magnitude(a[0].z) * h.x + Magnitude(a[1].z) * h.y + Magnitude(a[2].z) * h.z,
    };
}

// A box or a sphere by its centre and extent (inline: every collider update ends here).
[[gnu::always_inline]] inline Bounds BoundsAround(const glm::vec3& center, const glm::vec3& ext) {
    return WithMargin(center - ext, center + ext);
}

Bounds BoundsOf(const Shape& s) {
    if (s.kind != Shape::Kind::Capsule) return BoundsAround(s.center, ExtentOf(s));
    return WithMargin(glm::min(s.a, s.b) - glm::vec3(s.radius), glm::max(s.a, s.b) + glm::vec3(s.radius));
}

bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
           b.lo.z <= a.hi.z;
}

// Whether the segment origin + dir * [0, length] can touch the box (slab test).
bool SegmentTouches(const Bounds& b, const glm::vec3& o, const glm::vec3& d, float length) {
    float t0 = 0.f, t1 = length;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.f) {
            if (o[i] < b.lo[i] || o[i] > b.hi[i]) return false;
            continue;
        }
        float inv = 1.f / d[i];
        float a = (b.lo[i] - o[i]) * inv, c = (b.hi[i] - o[i]) * inv;
        if (a > c) std::swap(a, c);
        if (a > t0) t0 = a;
        if (c < t1) t1 = c;
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace

// The enabled colliders, and per layer a sweep list sorted by the left edge of their
// bounds: a query looks at one layer's list only, and there only at the colliders whose
// x extent can reach the query's. A transform tells its colliders of every move, which
// puts them on a list; before a query or a trigger test only the colliders on it are
// brought up to date, and a sweep is put back in order when a query looks at it, so a
// collider that stands still costs nothing.
class PhysicsWorld {
public:
    std::vector<Collider*> colliders; // in the order they were enabled
    LiveList<RigidBody> bodies;
    struct Pair {
        Collider* trigger;
        Collider* other;
    };
    std::vector<Pair> overlaps; // in the order they began
    uint64_t nextOrder = 1;

    struct Entry {
        Bounds bounds; // a copy, so the sweep reads one array
        Collider* c;
    };
    struct Bucket {
        std::vector<Collider*> members; // enable order
        std::vector<Entry> sweep;       // by left edge; members not wider than kLargeWidth
        std::vector<Collider*> large;
        // Members to bring up to date before the next query of this list: a ray cast of one
        // layer leaves the walkers of the others to the trigger test.
        std::vector<Collider*> queued;
        size_t made = 0;    // colliders made on its layer (see Made)
        float widest = 0.f; // at least the width of every sweep entry
        // A box around every member's bounds: a query box that misses it meets no member.
        // Kept (grown by every update, made anew by rebuilds) once a ray cast looked at the
        // list; until then it is everything, so the walkers' lists pay nothing for it.
        Bounds hull = kAllBounds;
        bool keepHull = false;
        bool widestShrank = false;
        bool rebuild = true;
        // Entries' left edges changed since the sweep was last in order: it is put in order
        // only when a query looks at it (the walkers' list seldom is, by a moving trigger).
        bool unsorted = false;
    };
    Bucket buckets[kBuckets];
    uint64_t seenLayers = 0;
    std::vector<Collider*> untested; // brought up to date since the last trigger test
    std::vector<Collider*> moved;    // those of them whose volume changed, in the current test
    // Every trigger by left edge, rebuilt when one moved, came or went: a collider that
    // moved looks here for the triggers it may have entered or left.
    std::vector<Entry> triggerSweep;
    float widestTrigger = 0.f;
    bool triggersChanged = true;

    bool Registered(const Collider* c) const {
        return std::find(colliders.begin(), colliders.end(), c) != colliders.end();
    }
    // Colliders freed so far. While none was since `freedThen`, a collider seen then is still
    // there and is in the list exactly when it says it is registered, so the list need not be
    // searched.
    uint64_t freed = 0;
    bool RegisteredSince(const Collider* c, uint64_t freedThen) const {
        return freed == freedThen ? c->m_Registered : Registered(c);
    }
    static bool HasPair(const Collider* t, const Collider* o) {
        return std::find(t->m_Partners.begin(), t->m_Partners.end(), o) != t->m_Partners.end();
    }
    void AddPair(Collider* t, Collider* o) {
        overlaps.push_back({t, o});
        t->m_Partners.push_back(o);
    }
    void RemovePair(Collider* t, const Collider* o) {
        std::erase_if(overlaps, [&](const Pair& p) { return p.trigger == t && p.other == o; });
        std::erase(t->m_Partners, o);
    }
    // Every pair with c on either side ends without a word.
    void DropPairsOf(Collider* c) {
        for (auto& p : overlaps)
            if (p.other == c) std::erase(p.trigger->m_Partners, c);
        std::erase_if(overlaps, [c](const Pair& p) { return p.trigger == c || p.other == c; });
        c->m_Partners.clear();
    }

    void Join(Collider* c, int bucket) {
        auto& m = buckets[bucket].members;
        auto at = std::upper_bound(m.begin(), m.end(), c, [](const Collider* a, const Collider* b) {
            return a->m_Order < b->m_Order;
        });
        m.insert(at, c);
        c->m_Bucket = bucket;
        buckets[bucket].rebuild = true;
        // Every member may wait in the list's queue at once (a crowd all walking).
        if (auto& q = buckets[bucket].queued; q.capacity() < m.size()) q.reserve(2 * m.size());
    }
    // Off its list; it goes off the list's queue too (FollowLayers queues it again in the new one).
    void Leave(Collider* c) {
        if (c->m_Bucket < 0) return;
        Bucket& b = buckets[c->m_Bucket];
        std::erase(b.members, c);
        if (c->m_Queued) std::erase(b.queued, c);
        c->m_Queued = false;
        b.rebuild = true;
        c->m_Bucket = -1;
        c->m_SweepAt = -1;
    }

    // The transform's list of colliders that hear of its moves.
    static void Watch(Collider* c) {
        Transform* t = c->transform();
        if (!t || c->m_Watched == t) return;
        Unwatch(c);
        c->m_Watched = t;
        c->m_NextWatcher = t->m_Colliders.first;
        t->m_Colliders.first = c;
    }
    static void Unwatch(Collider* c) {
        Transform* t = c->m_Watched;
        if (!t) return;
        for (Collider** link = &t->m_Colliders.first; *link; link = &(*link)->m_NextWatcher)
            if (*link == c) {
                *link = c->m_NextWatcher;
                break;
            }
        c->m_Watched = nullptr;
        c->m_NextWatcher = nullptr;
    }

    // A registered collider is always in a list.
    void Queue(Collider* c) {
        if (c->m_Queued) return;
        c->m_Queued = true;
        buckets[c->m_Bucket].queued.push_back(c);
    }
    // Off the world's lists, before it goes (after Leave, which took it off its queue).
    void Unlist(Collider* c) {
        if (c->m_Untested) std::erase(untested, c);
        if (c->m_Moved) std::erase(moved, c);
        c->m_Queued = c->m_Untested = c->m_Moved = false;
        if (c->isTrigger()) triggersChanged = true;
        Unwatch(c);
    }

    void Register(Collider* c) {
        if (c->m_Registered) return;
        c->m_Registered = true;
        c->m_ShapeChanged = true;
        c->m_GeometryDirty = true;
        c->m_Order = nextOrder++;
        if (c->isTrigger()) c->ReserveForPartners();
        colliders.push_back(c);
        KeepRoomFor(colliders.size());
        Join(c, BucketOf(c->layer()));
        Watch(c);
        Queue(c);
    }

    // The step's lists get their room as colliders arrive (at a scene's build), not at a
    // new high of pairs in play; each collider is seldom in more than one trigger at once.
    void KeepRoomFor(size_t count) {
        if (overlaps.capacity() >= count) return;
        overlaps.reserve(2 * count);
        candidates.reserve(2 * count);
        events.reserve(2 * count);
        untested.reserve(2 * count);
        moved.reserve(2 * count);
    }

    // Colliders give the lists room as they are made (a scene's build, a pool's prewarm),
    // before they are first enabled: an object first shown in play grows none. Counted by
    // the layer they are made on; one that changes layer later only shifts the room.
    size_t made = 0;
    void Made(Collider* c) {
        c->m_Counted = true;
        KeepRoomFor(++made);
        if (colliders.capacity() < made) colliders.reserve(2 * made);
        Bucket& b = buckets[BucketOf(c->layer())];
        if (++b.made <= std::min({b.members.capacity(), b.sweep.capacity(), b.queued.capacity()})) return;
        const size_t room = 2 * b.made;
        b.members.reserve(room);
        b.sweep.reserve(room);
        b.queued.reserve(room);
    }
    void Gone(Collider* c) {
        if (made) --made;
        if (size_t& n = buckets[BucketOf(c->layer())].made; n) --n;
    }

    // A collider being freed without having been disabled: nobody may see it any more.
    void Forget(Collider* c) {
        c->m_Registered = false;
        std::erase(colliders, c);
        Leave(c);
        Unlist(c);
        DropPairsOf(c);
    }

    // A collider leaving ends its overlaps: the triggers it was inside hear an exit now,
    // while it still exists; its own trigger pairs end silently.
    void Unregister(Collider* c) {
        if (!c->m_Registered) return;
        c->m_Registered = false;
        std::erase(colliders, c);
        Leave(c);
        Unlist(c);
        // A handler below may take another collider out: each depth has its own list.
        NestedScratch<std::vector<Collider*>> scratch;
        std::vector<Collider*>& exits = scratch.Get();
        exits.clear();
        // It is inside no more triggers than there are.
        if (exits.capacity() < triggerSweep.size()) exits.reserve(triggerSweep.size());
        for (auto& p : overlaps)
            if (p.other == c) exits.push_back(p.trigger);
        DropPairsOf(c);
        for (Collider* t : exits)
            if (Registered(t)) Dispatch(t, *c, false, [] { return true; });
    }

    // Calls the trigger object's enabled components (those it had when the call began);
    // stops when `still` turns false (a handler ended the pair or removed a collider).
    template <class Still> void Dispatch(Collider* trigger, Collider& other, bool enter, Still still) {
        GameObject* obj = trigger->gameObject();
        if (!obj) return;
        obj->EachEnabledComponent([&](Component& comp) {
            if (!still()) return false;
            if (enter)
                comp.OnVolumeEnter(other);
            else
                comp.OnVolumeExit(other);
            return true;
        });
    }

    static void UpdateShape(Collider* c) {
        const Transform* t = TransformOf(*c);
        const uint64_t version = t ? t->Version() : 0;
        if (!c->m_GeometryDirty && version == c->m_ShapeVersion && t == c->m_ShapeTransform) return;
        const Transform::Pose pose = t ? t->WorldPose() : Transform::Pose{};
        // The rest of a box or a sphere (a plane is a box) follows from the geometry, the
        // rotation and the scale alone, so it is carried by its centre; a capsule's ends
        // are placed anew.
        const bool carry = !c->m_GeometryDirty && t == c->m_ShapeTransform &&
                           c->m_Shape.kind != Shape::Kind::Capsule &&
                           std::memcmp(&pose.rotation, &c->m_PlacedTurn, sizeof pose.rotation) == 0 &&
                           std::memcmp(&pose.scale, &c->m_PlacedScale, sizeof pose.scale) == 0;
        if (carry) {
            c->m_Shape.center = WorldPoint(t, pose, c->center());
        } else {
            c->PlaceShape(t, pose, c->m_Shape);
            c->m_PlacedSinceTest = true;
            c->m_PlacedTurn = pose.rotation;
            c->m_PlacedScale = pose.scale;
            if (c->m_Shape.kind != Shape::Kind::Capsule) c->m_Extent = ExtentOf(c->m_Shape);
        }
        // A carried shape kept its extent from the placement.
        c->m_Bounds = c->m_Shape.kind == Shape::Kind::Capsule ? BoundsOf(c->m_Shape)
                                                              : BoundsAround(c->m_Shape.center, c->m_Extent);
        c->m_ShapeVersion = version;
        c->m_ShapeTransform = t;
        c->m_GeometryDirty = false;
    }

    // Colliders whose object changed layer move to that layer's list.
    void FollowLayers() {
        if (seenLayers == GameObject::LayerClock()) return;
        seenLayers = GameObject::LayerClock();
        for (Collider* c : colliders)
            if (int b = BucketOf(c->layer()); b != c->m_Bucket) {
                const bool queued = c->m_Queued;
                Leave(c);
                Join(c, b);
                if (queued) Queue(c);
            }
    }

    static float Width(const Collider* c) { return c->m_Bounds.hi.x - c->m_Bounds.lo.x; }

    // Puts a list's sweep back in order by left edge after updates moved entries: each out of
    // place shifts down past the entries it overtook, written once where it stops. A list
    // left unsorted for long (far more shifts than entries) is sorted outright instead, as a
    // rebuild does. The order among equal edges shows nowhere (see Flush).
    static void Settle(Bucket& b) {
        if (!b.unsorted) return;
        b.unsorted = false;
        auto& sweep = b.sweep;
        size_t budget = 8 * sweep.size();
        for (size_t i = 1; i < sweep.size(); ++i) {
            const float x = sweep[i].bounds.lo.x;
            if (!(x < sweep[i - 1].bounds.lo.x)) continue;
            const Entry moving = sweep[i];
            size_t at = i;
            for (; at > 0 && x < sweep[at - 1].bounds.lo.x; --at) {
                sweep[at] = sweep[at - 1];
                sweep[at].c->m_SweepAt = int(at);
            }
            sweep[at] = moving;
            moving.c->m_SweepAt = int(at);
            const size_t shifts = i - at;
            if (shifts >= budget) {
                SortSweep(b);
                return;
            }
            budget -= shifts;
        }
    }
    static void SortSweep(Bucket& b) {
        // Ties in enable order, so a rebuild always lays the list out the same way.
        std::sort(b.sweep.begin(), b.sweep.end(), [](const Entry& x, const Entry& y) {
            if (x.bounds.lo.x != y.bounds.lo.x) return x.bounds.lo.x < y.bounds.lo.x;
            return x.c->m_Order < y.c->m_Order;
        });
        for (size_t i = 0; i < b.sweep.size(); ++i)
            b.sweep[i].c->m_SweepAt = int(i);
        b.unsorted = false;
    }

    static void Rebuild(Bucket& b) {
        b.sweep.clear();
        b.large.clear();
        b.widest = 0.f;
        b.widestShrank = false;
        b.hull = b.keepHull ? kNoBounds : kAllBounds;
        for (Collider* c : b.members) {
            UpdateShape(c);
            if (b.keepHull) Grow(b.hull, c->m_Bounds);
            if (Width(c) <= kLargeWidth) {
                b.sweep.push_back({c->m_Bounds, c});
                b.widest = std::max(b.widest, Width(c));
            } else {
                c->m_SweepAt = -1;
                b.large.push_back(c);
            }
        }
        SortSweep(b);
        b.rebuild = false;
    }

    // Brings a list's queued colliders up to date, then rebuilds it if members came, went
    // or crossed the width limit. The order in which colliders are brought up to date shows
    // nowhere: a shape depends on its transform and geometry alone, the trigger test sorts
    // what it tests, and a query picks among equal hits by enable order.
    void Flush(Bucket& b) {
        for (Collider* c : b.queued) {
            c->m_Queued = false;
            // A geometry change may have made it a trigger or ended one.
            if (c->isTrigger() || c->m_GeometryDirty) triggersChanged = true;
            UpdateShape(c);
            if (b.keepHull) Grow(b.hull, c->m_Bounds);
            if (!c->m_Untested) {
                c->m_Untested = true;
                untested.push_back(c);
            }
            if (b.rebuild) continue;
            const bool wide = !(Width(c) <= kLargeWidth);
            if (wide != (c->m_SweepAt < 0)) {
                b.rebuild = true;
                continue;
            }
            if (wide) continue;
            Entry& e = b.sweep[size_t(c->m_SweepAt)];
            const float was = e.bounds.hi.x - e.bounds.lo.x;
            if (!(e.bounds.lo.x == c->m_Bounds.lo.x)) b.unsorted = true;
            e.bounds = c->m_Bounds;
            if (Width(c) > b.widest)
                b.widest = Width(c);
            else if (was >= b.widest && Width(c) < was)
                b.widestShrank = true;
        }
        b.queued.clear();
        if (b.rebuild) {
            Rebuild(b);
        } else if (b.widestShrank) {
            b.widest = 0.f;
            for (const Entry& e : b.sweep)
                b.widest = std::max(b.widest, e.bounds.hi.x - e.bounds.lo.x);
            b.widestShrank = false;
        }
    }
    void Flush() {
        FollowLayers();
        for (auto& b : buckets)
            Flush(b);
    }

    Bucket& Ready(int bucket) {
        FollowLayers();
        Bucket& b = buckets[bucket];
        if (!b.queued.empty() || b.rebuild) Flush(b);
        Settle(b);
        return b;
    }

    // From now on the list keeps its hull, starting from its members as they are now.
    static void KeepHull(Bucket& b) {
        b.keepHull = true;
        b.hull = kNoBounds;
        for (const Collider* c : b.members)
            Grow(b.hull, c->m_Bounds);
    }

    // Calls f(collider) for the colliders of a bucket whose bounds meet `box` (its sweep settled).
    template <class F> static void Sweep(const Bucket& b, const Bounds& box, F&& f) {
        if (!BoundsOverlap(b.hull, box)) return;
        auto from = std::lower_bound(b.sweep.begin(), b.sweep.end(), box.lo.x - b.widest,
                                     [](const Entry& e, float x) { return e.bounds.lo.x < x; });
        for (auto it = from; it != b.sweep.end() && it->bounds.lo.x <= box.hi.x; ++it)
            if (BoundsOverlap(it->bounds, box)) f(it->c);
        for (Collider* c : b.large)
            if (BoundsOverlap(c->m_Bounds, box)) f(c);
    }

    void StepBodies() {
        const float dt = Time::fixedDt;
        bodies.ForEach([&](RigidBody* b) {
            if (b->isKinematic) return;
            if (b->useGravity) b->velocity += Physics::gravity * dt;
            Transform* t = b->transform();
            if (t && b->velocity != glm::vec3(0.f)) t->SetPosition(t->position() + b->velocity * dt);
        });
    }

    // What a cast found so far, over the layers of its mask.
    struct CastState {
        bool any = false;
        uint64_t bestOrder = 0;
    };
    // Ray casts: each layer of the mask on its own, looking only at the colliders whose
    // bounds the ray can reach.
    bool Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
              QueryTriggers triggers, std::vector<std::pair<uint64_t, RayHit>>* all, RayHit* nearest) {
        float len = glm::length(direction);
        if (!(len > 0.f) || !(maxDistance >= 0.f)) return false;
        glm::vec3 dir = direction / len;
        // The box the ray can reach.
        Bounds reach{origin, origin};
        auto reachAlong = [&](float o, float d, float& lo, float& hi) {
            if (d == 0.f) return;
            const float end =
                std::isfinite(maxDistance) ? o + d * maxDistance : (d > 0.f ? maxDistance : -maxDistance);
            lo = std::min(o, end);
            hi = std::max(o, end);
        };
        reachAlong(origin.x, dir.x, reach.lo.x, reach.hi.x);
        reachAlong(origin.y, dir.y, reach.lo.y, reach.hi.y);
        reachAlong(origin.z, dir.z, reach.lo.z, reach.hi.z);
        CastState state;
        for (uint32_t layers = mask; layers; layers &= layers - 1) {
            auto& bucket = Ready(std::countr_zero(layers));
            if (!bucket.keepHull) KeepHull(bucket);
            // Most casts (a walker's probes) reach no member's box: they end here, without
            // the set-up of the sweep.
            if (!BoundsOverlap(bucket.hull, reach)) continue;
            CastLayer(bucket, reach, origin, dir, maxDistance, triggers, all, nearest, state);
        }
        return state.any;
    }
    [[gnu::noinline]] static void CastLayer(const Bucket& bucket, const Bounds& reach,
                                            const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                            QueryTriggers triggers,
                                            std::vector<std::pair<uint64_t, RayHit>>* all, RayHit* nearest,
                                            CastState& state) {
        Sweep(bucket, reach, [&](Collider* c) {
            if (c->isTrigger() && triggers == QueryTriggers::Ignore) return;
            if (!SegmentTouches(c->m_Bounds, origin, dir, maxDistance)) return;
            float d;
            glm::vec3 n;
            if (!RayShape(c->m_Shape, origin, dir, maxDistance, d, n)) return;
            RayHit hit{origin + dir * d, n, d, c, c->transform()};
            if (all) all->emplace_back(c->m_Order, hit);
            // Strictly nearer, or as near and enabled earlier: the earlier-enabled collider
            // wins a tie.
            if (nearest && (!state.any || d < nearest->distance ||
                            (d == nearest->distance && c->m_Order < state.bestOrder))) {
                *nearest = hit;
                state.bestOrder = c->m_Order;
            }
            state.any = true;
        });
    }

    struct Candidate {
        Collider* trigger;
        Collider* other;
        bool was; // the pair is in overlaps (said by the copy taken from there)
    };
    struct Event {
        Collider* trigger;
        Collider* other;
        bool enter;
    };
    std::vector<Candidate> candidates;
    std::vector<Event> events;

    void RebuildTriggerSweep() {
        triggerSweep.clear();
        widestTrigger = 0.f;
        for (Collider* c : colliders)
            if (c->isTrigger()) {
                triggerSweep.push_back({c->m_Bounds, c});
                widestTrigger = std::max(widestTrigger, Width(c));
            }
        std::sort(triggerSweep.begin(), triggerSweep.end(),
                  [](const Entry& x, const Entry& y) { return x.bounds.lo.x < y.bounds.lo.x; });
        triggersChanged = false;
    }

    void StepTriggers() {
        Flush();
        // A collider moved when its world volume differs from the one last tested (this
        // also catches moves of any ancestor and re-parenting); only those brought up to
        // date since the last test can have.
        for (Collider* c : moved)
            c->m_Moved = false;
        moved.clear();
        for (Collider* c : untested) {
            c->m_Untested = false;
            if (c->m_PlacedSinceTest) {
                c->m_Moved = c->m_ShapeChanged || !(c->m_Shape == c->m_TestedShape);
                c->m_TestedShape = c->m_Shape;
                c->m_PlacedSinceTest = false;
                c->m_RestUnequal = !SameButCentre(c->m_Shape, c->m_Shape);
            } else {
                // Only carried since: all but the centre holds the bits last tested, so the
                // whole compare comes to the centre's (and the rest's compare with itself).
                c->m_Moved =
                    c->m_ShapeChanged || !(c->m_Shape.center == c->m_TestedShape.center) || c->m_RestUnequal;
                c->m_TestedShape.center = c->m_Shape.center;
            }
            c->m_ShapeChanged = false;
            if (c->m_Moved) moved.push_back(c);
        }
        untested.clear();
        if (triggersChanged) RebuildTriggerSweep();
        events.clear();
        candidates.clear();
        // Pairs whose trigger stopped being one end as if they separated.
        for (auto& p : overlaps)
            if (!p.trigger->isTrigger())
                events.push_back({p.trigger, p.other, false});
            else if (p.trigger->m_Moved || p.other->m_Moved)
                candidates.push_back({p.trigger, p.other, true});
        // New overlaps can only be where the bounds meet, and where one of the two moved:
        // a trigger that moved against everything, anything that moved against the
        // triggers.
        auto pair = [&](Collider* t, Collider* o) {
            if (o == t || o->gameObject() == t->gameObject()) return;
            candidates.push_back({t, o, false});
        };
        for (Collider* m : moved) {
            const Bounds& mb = m->m_Bounds;
            if (m->isTrigger())
                for (auto& b : buckets) {
                    Settle(b);
                    Sweep(b, mb, [&](Collider* o) { pair(m, o); });
                }
            auto from = std::lower_bound(triggerSweep.begin(), triggerSweep.end(), mb.lo.x - widestTrigger,
                                         [](const Entry& e, float x) { return e.bounds.lo.x < x; });
            for (auto it = from; it != triggerSweep.end() && it->bounds.lo.x <= mb.hi.x; ++it)
                if (it->c != m && BoundsOverlap(it->bounds, mb)) pair(it->c, m);
        }
        // Tested in the order the colliders were enabled, triggers first.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.trigger->m_Order != b.trigger->m_Order) return a.trigger->m_Order < b.trigger->m_Order;
            return a.other->m_Order < b.other->m_Order;
        });
        // Each pair once. A pair that overlapped comes from overlaps whenever it comes at all
        // (one of the two moved), so its copies say whether it was a pair without a search
        // through the trigger's partners.
        size_t kept = 0;
        for (const Candidate& c : candidates) {
            Candidate* last = kept ? &candidates[kept - 1] : nullptr;
            if (last && last->trigger == c.trigger && last->other == c.other)
                last->was = last->was || c.was;
            else
                candidates[kept++] = c;
        }
        candidates.resize(kept);
        for (auto& c : candidates) {
            bool now = Overlap(c.trigger->m_Shape, c.other->m_Shape);
            if (now != c.was) events.push_back({c.trigger, c.other, now});
        }
        // Pairs are recorded as each event is delivered, so a handler that removes a
        // collider sees a consistent set (no exit before its enter).
        const uint64_t freedThen = freed; // every collider in the events is there now
        for (size_t i = 0; i < events.size(); ++i) {
            const Event e = events[i];
            if (!RegisteredSince(e.trigger, freedThen) || !RegisteredSince(e.other, freedThen)) continue;
            if (e.enter) {
                if (HasPair(e.trigger, e.other)) continue;
                AddPair(e.trigger, e.other);
            } else {
                if (!HasPair(e.trigger, e.other)) continue;
                RemovePair(e.trigger, e.other);
            }
            Collider* trig = e.trigger;
            Collider* other = e.other;
            Dispatch(trig, *other, e.enter, [this, trig, other, enter = e.enter, freedThen] {
                return RegisteredSince(trig, freedThen) && RegisteredSince(other, freedThen) &&
                       HasPair(trig, other) == enter;
            });
        }
    }
};

namespace {
// At namespace scope rather than a function's static: every move and every cast looks the
// world up, and a function's static checks its guard each time.
constinit std::unique_ptr<PhysicsWorld> s_World;
std::unique_ptr<PhysicsWorld>& PhysState() {
    return s_World;
}
} // namespace

void CollidersMoved(Collider* first) {
    PhysicsWorld* w = PhysState().get();
    if (!w) return;
    for (Collider* c = first; c; c = c->m_NextWatcher)
        w->Queue(c);
}

void TransformGone(Collider* first) {
    for (Collider* c = first; c;) {
        Collider* next = c->m_NextWatcher;
        c->m_Watched = nullptr;
        c->m_NextWatcher = nullptr;
        c = next;
    }
}

void ColliderMade(Collider& c) {
    if (PhysicsWorld* w = PhysState().get()) w->Made(&c);
}

void ColliderGone(Collider& c) {
    if (PhysicsWorld* w = PhysState().get()) w->Gone(&c);
}

void InstallPhysics(Runtime& runtime) {
    PhysState() = std::make_unique<PhysicsWorld>();
    // Bodies, then triggers, before the components' OnFixedStep.
    runtime.AddHook(
        Phase::FixedSteps,
        [] {
            PhysState()->StepBodies();
            PhysState()->StepTriggers();
        },
        -1000, "physics");
    runtime.AddShutdownHook([] { PhysState().reset(); });
}

} // namespace detail

using detail::PhysState;
using detail::Shape;

namespace {

bool Cast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t mask,
          QueryTriggers triggers, std::vector<std::pair<uint64_t, RayHit>>* all, RayHit* nearest) {
    auto& w = PhysState();
    return w && w->Cast(origin, direction, maxDistance, mask, triggers, all, nearest);
}

} // namespace

bool Physics::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RayHit& hit, QueryTriggers triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, nullptr, &hit);
}
bool Physics::RayCast(const Ray& ray, float maxDistance, uint32_t layerMask, RayHit& hit,
                      QueryTriggers triggers) {
    return RayCast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}
std::vector<RayHit> Physics::RayCastAll(const glm::vec3& origin, const glm::vec3& direction,
                                        float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    std::vector<std::pair<uint64_t, RayHit>> found;
    Cast(origin, direction, maxDistance, layerMask, triggers, &found, nullptr);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    std::vector<RayHit> hits;
    hits.reserve(found.size());
    for (auto& [order, hit] : found)
        hits.push_back(hit);
    return hits;
}
std::vector<RayHit> Physics::RayCastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                        QueryTriggers triggers) {
    return RayCastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
size_t Physics::OverlapCount() {
    return PhysState() ? PhysState()->overlaps.size() : 0;
}

// ---------------------------------------------------------------- colliders

Collider::Collider(const Collider& o) : Component(o), m_IsTrigger(o.m_IsTrigger), m_Center(o.m_Center) {}

Collider::~Collider() {
    // Here, not where the world lets the component go: by then only a Component is left.
    if (m_Counted) detail::ColliderGone(*this);
    if (PhysState()) ++PhysState()->freed;
    if (m_Registered && PhysState()) PhysState()->Forget(this);
    detail::PhysicsWorld::Unwatch(this);
}

void Collider::Queue() {
    if (PhysState()) PhysState()->Queue(this);
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

void Collider::OnEnabled() {
    if (PhysState()) PhysState()->Register(this);
}

void Collider::OnDisabled() {
    if (PhysState()) PhysState()->Unregister(this);
}

void Collider::ReadFields(const FieldReader& f) {
    m_IsTrigger = f.Bool("isTrigger", m_IsTrigger);
    m_Center = f.Vec3("center", m_Center);
    MarkChanged();
}

namespace {
// Every field of a shape another kind would use, as a new shape has it.
void ClearOthers(Shape& s) {
    s.axes[0] = {1, 0, 0};
    s.axes[1] = {0, 1, 0};
    s.axes[2] = {0, 0, 1};
    s.half = s.a = s.b = glm::vec3(0.f);
    s.radius = 0.f;
}
} // namespace

Shape Collider::WorldShape() const {
    Shape s;
    const Transform* t = TransformOf(*this);
    PlaceShape(t, t ? t->WorldPose() : Transform::Pose{}, s);
    return s;
}

void Collider::TurnAxes(const glm::quat& q, glm::vec3 axes[3]) const {
    if (std::memcmp(&q, &m_AxesTurn, sizeof q) != 0) {
        m_Axes[0] = q * glm::vec3(1, 0, 0);
        m_Axes[1] = q * glm::vec3(0, 1, 0);
        m_Axes[2] = q * glm::vec3(0, 0, 1);
        m_AxesTurn = q;
    }
    for (int i = 0; i < 3; ++i)
        axes[i] = m_Axes[i];
}

namespace {
void PlaceBox(const Collider& c, const Transform* t, const Transform::Pose& pose, const glm::vec3& size,
              Shape& s) {
    s.kind = Shape::Kind::Box;
    s.center = WorldPoint(t, pose, c.center());
    s.a = s.b = glm::vec3(0.f);
    s.radius = 0.f;
    s.half = glm::abs(size) * 0.5f * glm::abs(pose.scale);
}
} // namespace

void BoxCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Size = f.Vec3("size", m_Size);
}

void BoxCollider::PlaceShape(const Transform* t, const Transform::Pose& pose, Shape& s) const {
    PlaceBox(*this, t, pose, m_Size, s);
    TurnAxes(pose.rotation, s.axes);
}

void SphereCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Radius = f.Float("radius", m_Radius);
}

void SphereCollider::PlaceShape(const Transform* t, const Transform::Pose& pose, Shape& s) const {
    ClearOthers(s);
    s.kind = Shape::Kind::Sphere;
    s.center = WorldPoint(t, pose, center());
    const glm::vec3 sc = glm::abs(pose.scale);
    s.radius = std::abs(m_Radius) * std::max({sc.x, sc.y, sc.z});
}

void CapsuleCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Radius = f.Float("radius", m_Radius);
    m_Height = f.Float("height", m_Height);
    SetDirection(f.Int("direction", m_Direction));
}

void CapsuleCollider::PlaceShape(const Transform* t, const Transform::Pose& pose, Shape& s) const {
    ClearOthers(s);
    s.kind = Shape::Kind::Capsule;
    const glm::vec3 sc = glm::abs(pose.scale);
    int ax = m_Direction;
    float across = std::max(sc[(ax + 1) % 3], sc[(ax + 2) % 3]);
    s.radius = std::abs(m_Radius) * across;
    float halfSegment = std::max(0.f, std::abs(m_Height) * sc[ax] * 0.5f - s.radius);
    glm::vec3 axes[3];
    TurnAxes(pose.rotation, axes);
    s.center = WorldPoint(t, pose, center());
    s.a = s.center - axes[ax] * halfSegment;
    s.b = s.center + axes[ax] * halfSegment;
}

void PlaneCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Size = f.Vec2("size", m_Size);
}

// A plane is a box with no thickness, lying in its local x/z.
void PlaneCollider::PlaceShape(const Transform* t, const Transform::Pose& pose, Shape& s) const {
    PlaceBox(*this, t, pose, {m_Size.x, 0.f, m_Size.y}, s);
    TurnAxes(pose.rotation, s.axes);
}

// ---------------------------------------------------------------- rigid body

RigidBody::RigidBody(const RigidBody& o)
    : ComponentT<RigidBody>(o), useGravity(o.useGravity), isKinematic(o.isKinematic), mass(o.mass),
      velocity(o.velocity) {}

RigidBody::~RigidBody() {
    m_InList.Leave(PhysState() ? &PhysState()->bodies : nullptr, this);
}

void RigidBody::AddForce(const glm::vec3& impulse) {
    if (isKinematic) return;
    velocity += impulse / (mass > 0.f ? mass : 1.f);
}

void RigidBody::OnEnabled() {
    m_InList.Join(PhysState() ? &PhysState()->bodies : nullptr, this);
}

void RigidBody::OnDisabled() {
    m_InList.Leave(PhysState() ? &PhysState()->bodies : nullptr, this);
}

void RigidBody::ReadFields(const FieldReader& f) {
    useGravity = f.Bool("useGravity", useGravity);
    isKinematic = f.Bool("isKinematic", isKinematic);
    mass = f.Float("mass", mass);
    velocity = f.Vec3("velocity", velocity);
}

} // namespace engine
