#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/RigidBody.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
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

bool BoxBox(const Shape& A, const Shape& B) {
    glm::vec3 d = B.center - A.center;
    auto separated = [&](glm::vec3 axis) {
        float len = glm::length(axis);
        if (len < 1e-6f) return false; // parallel edges: covered by the face axes
        axis /= len;
        float ra = 0.f, rb = 0.f;
        for (int i = 0; i < 3; ++i) {
            ra += A.half[i] * std::abs(glm::dot(A.axes[i], axis));
            rb += B.half[i] * std::abs(glm::dot(B.axes[i], axis));
        }
        return std::abs(glm::dot(d, axis)) > ra + rb + 1e-6f;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(A.axes[i]) || separated(B.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(A.axes[i], B.axes[j]))) return false;
    return true;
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

class PhysicsWorld {
public:
    std::vector<Collider*> colliders; // in the order they were enabled
    std::vector<RigidBody*> bodies;
    struct Pair {
        Collider* trigger;
        Collider* other;
    };
    std::vector<Pair> overlaps;
    uint64_t nextOrder = 1;

    bool Registered(const Collider* c) const {
        return std::find(colliders.begin(), colliders.end(), c) != colliders.end();
    }
    bool HasPair(const Collider* t, const Collider* o) const {
        return std::any_of(overlaps.begin(), overlaps.end(),
                           [&](const Pair& p) { return p.trigger == t && p.other == o; });
    }
    void RemovePair(const Collider* t, const Collider* o) {
        std::erase_if(overlaps, [&](const Pair& p) { return p.trigger == t && p.other == o; });
    }

    void Register(Collider* c) {
        if (c->m_Registered) return;
        c->m_Registered = true;
        c->m_ShapeChanged = true;
        c->m_Order = nextOrder++;
        colliders.push_back(c);
    }

    // A collider being freed without having been disabled: nobody may see it any more.
    void Forget(Collider* c) {
        c->m_Registered = false;
        std::erase(colliders, c);
        std::erase_if(overlaps, [c](const Pair& p) { return p.trigger == c || p.other == c; });
    }

    // A collider leaving ends its overlaps: the triggers it was inside hear an exit now,
    // while it still exists; its own trigger pairs end silently.
    void Unregister(Collider* c) {
        if (!c->m_Registered) return;
        c->m_Registered = false;
        std::erase(colliders, c);
        std::vector<Collider*> exits;
        for (auto& p : overlaps)
            if (p.other == c) exits.push_back(p.trigger);
        std::erase_if(overlaps, [c](const Pair& p) { return p.trigger == c || p.other == c; });
        for (Collider* t : exits)
            if (Registered(t)) Dispatch(t, *c, false, [] { return true; });
    }

    // Calls the trigger object's enabled components; stops when `still` turns false
    // (a handler ended the pair or removed a collider).
    template <class Still> void Dispatch(Collider* trigger, Collider& other, bool enter, Still still) {
        GameObject* obj = trigger->gameObject();
        if (!obj) return;
        std::vector<Ref<Component>> targets;
        for (auto& c : obj->Components())
            targets.emplace_back(c.get());
        for (auto& ref : targets) {
            if (!still()) return;
            Component* comp = ref.Get();
            if (!comp || !comp->enabled()) continue;
            if (enter)
                comp->OnVolumeEnter(other);
            else
                comp->OnVolumeExit(other);
        }
    }

    void StepBodies() {
        const float dt = Time::fixedDt;
        std::vector<Ref<RigidBody>> snapshot(bodies.begin(), bodies.end());
        for (auto& ref : snapshot) {
            RigidBody* b = ref.Get();
            if (!b || !b->m_InList.Joined() || b->isKinematic) continue;
            if (b->useGravity) b->velocity += Physics::gravity * dt;
            Transform* t = b->transform();
            if (t && b->velocity != glm::vec3(0.f)) t->SetPosition(t->position() + b->velocity * dt);
        }
    }

    void StepTriggers() {
        struct Entry {
            Collider* c;
            Shape shape;
            bool moved;
        };
        std::vector<Entry> entries;
        entries.reserve(colliders.size());
        // A collider moved when its world volume differs from the one last tested (this
        // also catches moves of any ancestor and re-parenting).
        for (Collider* c : colliders) {
            Shape shape = c->WorldShape();
            entries.push_back({c, shape, c->m_ShapeChanged || !(shape == c->m_TestedShape)});
            c->m_TestedShape = shape;
            c->m_ShapeChanged = false;
        }
        struct Event {
            Collider* trigger;
            Collider* other;
            bool enter;
        };
        std::vector<Event> events;
        // Pairs whose trigger stopped being one end as if they separated.
        for (auto& p : overlaps)
            if (!p.trigger->isTrigger()) events.push_back({p.trigger, p.other, false});
        for (auto& t : entries) {
            if (!t.c->isTrigger()) continue;
            for (auto& o : entries) {
                if (&o == &t || o.c->gameObject() == t.c->gameObject()) continue;
                if (!t.moved && !o.moved) continue; // neither moved: the overlap state stands
                bool now = Overlap(t.shape, o.shape);
                bool was = HasPair(t.c, o.c);
                if (now != was) events.push_back({t.c, o.c, now});
            }
        }
        // Pairs are recorded as each event is delivered, so a handler that removes a
        // collider sees a consistent set (no exit before its enter).
        for (auto& e : events) {
            if (!Registered(e.trigger) || !Registered(e.other)) continue;
            if (e.enter) {
                if (HasPair(e.trigger, e.other)) continue;
                overlaps.push_back({e.trigger, e.other});
            } else {
                if (!HasPair(e.trigger, e.other)) continue;
                RemovePair(e.trigger, e.other);
            }
            Collider* trig = e.trigger;
            Collider* other = e.other;
            Dispatch(trig, *other, e.enter, [this, trig, other, enter = e.enter] {
                return Registered(trig) && Registered(other) && HasPair(trig, other) == enter;
            });
        }
    }
};

namespace {
std::unique_ptr<PhysicsWorld>& PhysState() {
    static std::unique_ptr<PhysicsWorld> w;
    return w;
}
} // namespace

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
          QueryTriggers triggers, std::vector<RayHit>* all, RayHit* nearest) {
    auto& w = PhysState();
    if (!w) return false;
    float len = glm::length(direction);
    if (!(len > 0.f) || !(maxDistance >= 0.f)) return false;
    glm::vec3 dir = direction / len;
    bool any = false;
    for (Collider* c : w->colliders) {
        int layer = c->layer();
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
        if (c->isTrigger() && triggers == QueryTriggers::Ignore) continue;
        float d;
        glm::vec3 n;
        if (!detail::RayShape(c->WorldShape(), origin, dir, maxDistance, d, n)) continue;
        RayHit hit{origin + dir * d, n, d, c, c->transform()};
        if (all) all->push_back(hit);
        // Strictly nearer only: the earlier-enabled collider wins a tie.
        if (nearest && (!any || d < nearest->distance)) *nearest = hit;
        any = true;
    }
    return any;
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
    std::vector<RayHit> hits;
    Cast(origin, direction, maxDistance, layerMask, triggers, &hits, nullptr);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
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
    if (m_Registered && PhysState()) PhysState()->Forget(this);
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
glm::vec3 AbsScale(const Transform* t) {
    return t ? glm::abs(t->worldScale()) : glm::vec3(1.f);
}
glm::vec3 WorldPoint(const Transform* t, const glm::vec3& local) {
    return t ? t->LocalToWorld(local) : local;
}
void WorldAxes(const Transform* t, glm::vec3 axes[3]) {
    glm::quat q = t ? t->rotation() : glm::quat(1, 0, 0, 0);
    axes[0] = q * glm::vec3(1, 0, 0);
    axes[1] = q * glm::vec3(0, 1, 0);
    axes[2] = q * glm::vec3(0, 0, 1);
}
Shape WorldBox(const Transform* t, const glm::vec3& localCenter, const glm::vec3& size) {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.center = WorldPoint(t, localCenter);
    WorldAxes(t, s.axes);
    s.half = glm::abs(size) * 0.5f * AbsScale(t);
    return s;
}
} // namespace

void BoxCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Size = f.Vec3("size", m_Size);
}

Shape BoxCollider::WorldShape() const {
    return WorldBox(transform(), center(), m_Size);
}

void SphereCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Radius = f.Float("radius", m_Radius);
}

Shape SphereCollider::WorldShape() const {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    const Transform* t = transform();
    s.center = WorldPoint(t, center());
    glm::vec3 sc = AbsScale(t);
    s.radius = std::abs(m_Radius) * std::max({sc.x, sc.y, sc.z});
    return s;
}

void CapsuleCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Radius = f.Float("radius", m_Radius);
    m_Height = f.Float("height", m_Height);
    SetDirection(f.Int("direction", m_Direction));
}

Shape CapsuleCollider::WorldShape() const {
    Shape s;
    s.kind = Shape::Kind::Capsule;
    const Transform* t = transform();
    glm::vec3 sc = AbsScale(t);
    int ax = m_Direction;
    float across = std::max(sc[(ax + 1) % 3], sc[(ax + 2) % 3]);
    s.radius = std::abs(m_Radius) * across;
    float halfSegment = std::max(0.f, std::abs(m_Height) * sc[ax] * 0.5f - s.radius);
    glm::vec3 axes[3];
    WorldAxes(t, axes);
    s.center = WorldPoint(t, center());
    s.a = s.center - axes[ax] * halfSegment;
    s.b = s.center + axes[ax] * halfSegment;
    return s;
}

void PlaneCollider::ReadFields(const FieldReader& f) {
    Collider::ReadFields(f);
    m_Size = f.Vec2("size", m_Size);
}

// A plane is a box with no thickness, lying in its local x/z.
Shape PlaneCollider::WorldShape() const {
    return WorldBox(transform(), center(), {m_Size.x, 0.f, m_Size.y});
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
