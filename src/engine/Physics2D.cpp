/*
 * Moves enabled 2D bodies in each fixed step and answers ray and segment queries against enabled
 * 2D colliders. Both kinds of component join the lists of one shared World2D in OnEnabled and
 * leave them in OnDisabled or their destructor, so no raw pointer there outlives its object.
 * Queries rebuild each collider's world outline from its transform on the spot, so a moved object
 * is found at its new place at once. Without a world, which InstallPhysics2D creates, queries find
 * nothing.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace detail {

class World2D {
public:
    std::vector<Collider2D*> colliders;
    LiveList<Body2D> bodies;

    void Step() {
        const float dt = Time::fixedDt;
        bodies.ForEach([&](Body2D* b) {
            Transform* t = b->transform();
            if (!t) return;
            glm::vec3 euler = t->euler();
            float angle = glm::radians(euler.z);
            // Turns the force from body axes into world axes: at 90 degrees, (1, 0) becomes (0,
            // 1).
            if (b->m_Force != glm::vec2(0.f)) {
                glm::vec2 f = b->m_Force;
                glm::vec2 world{f.x * std::cos(angle) - f.y * std::sin(angle),
                                f.x * std::sin(angle) + f.y * std::cos(angle)};
                // Velocity changes before the position uses it, so a force already moves the body
                // in this step. Mass 2, force 4 and a step of 0.02 add 0.04; a mass of zero or
                // less counts as 1.
                b->velocity += world / (b->mass > 0.f ? b->mass : 1.f) * dt;
                b->m_Force = glm::vec2(0.f);
            }
            glm::vec3 p = t->position();
            // A pending move replaces the velocity step once; z is kept either way.
            if (b->m_HasMove) {
                p.x = b->m_Move.x;
                p.y = b->m_Move.y;
                b->m_HasMove = false;
            } else {
                p.x += b->velocity.x * dt;
                p.y += b->velocity.y * dt;
            }
            t->SetPosition(p);
            if (b->angularVelocity != 0.f) t->SetEuler({euler.x, euler.y, euler.z + b->angularVelocity * dt});
        });
    }
};

namespace {
// Null before InstallPhysics2D and after shutdown, so code that can run at those times must check
// it first.
std::unique_ptr<World2D>& Phys2DState() {
    static std::unique_ptr<World2D> w;
    return w;
}

float Cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Even-odd test: each edge crossed to the right of p flips the answer. In the square from (0, 0)
// to (2, 2), point (1, 1) crosses only the right edge, so it is inside.
bool Inside(const std::vector<glm::vec2>& poly, const glm::vec2& p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 &a = poly[i], &b = poly[j];
        // The first test drops horizontal edges, so the division never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Nearest crossing of the ray o + d t (t in [0, maxT]) with the polygon's edges.
bool RayPolygon(const std::vector<glm::vec2>& poly, const glm::vec2& o, const glm::vec2& d, float maxT,
                float& t, glm::vec2& normal) {
    if (poly.size() < 3 || Inside(poly, o)) return false;
    bool hit = false;
    for (size_t i = 0; i < poly.size(); ++i) {
        glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        glm::vec2 e = b - a;
        // Solves o + d * t = a + e * u. From (-2, 0) along (1, 0), the left edge of a unit box at
        // the origin gives t = 1.5 and u = 0.5.
        float den = Cross(d, e);
        // Skips parallel and zero-length edges, which would divide by about zero.
        if (std::abs(den) < 1e-9f) continue;
        float ti = Cross(a - o, e) / den;
        float u = Cross(a - o, d) / den;
        if (ti < 0.f || ti > maxT || u < 0.f || u > 1.f) continue;
        if (!hit || ti < t) {
            t = ti;
            glm::vec2 n{e.y, -e.x};
            n = glm::normalize(n);
            // Turned against the ray, so the outline's winding does not matter.
            if (glm::dot(n, d) > 0.f) n = -n;
            normal = n;
            hit = true;
        }
    }
    return hit;
}
} // namespace

void InstallPhysics2D(Runtime& runtime) {
    Phys2DState() = std::make_unique<World2D>();
    runtime.AddHook(
        Phase::FixedSteps, [] { Phys2DState()->Step(); }, -900, "physics 2d");
    runtime.AddShutdownHook([] { Phys2DState().reset(); });
}

} // namespace detail

using detail::Phys2DState;

Collider2D::~Collider2D() {
    m_InList.Leave(Phys2DState() ? &Phys2DState()->colliders : nullptr, this);
}
int Collider2D::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

std::vector<glm::vec2> Collider2D::WorldOutline() const {
    std::vector<glm::vec2> out;
    const Transform* t = transform();
    for (glm::vec2 p : LocalOutline()) {
        glm::vec3 local{p.x + m_Offset.x, p.y + m_Offset.y, 0.f};
        glm::vec3 w = t ? t->LocalToWorld(local) : local;
        out.emplace_back(w.x, w.y);
    }
    return out;
}

Collider2D::Bounds Collider2D::WorldBounds() const {
    Bounds b;
    auto pts = WorldOutline();
    // With no outline points the bounds shrink to the transform's position, offset not included.
    if (pts.empty()) {
        const Transform* t = transform();
        glm::vec3 p = t ? t->position() : glm::vec3(0.f);
        b.min = b.max = b.center = glm::vec2(p.x, p.y);
        return b;
    }
    // Seeded from a real point; starting at zero would stretch the box to the origin.
    b.min = b.max = pts[0];
    for (auto& p : pts) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    b.center = (b.min + b.max) * 0.5f;
    return b;
}

void Collider2D::OnEnabled() {
    m_InList.Join(Phys2DState() ? &Phys2DState()->colliders : nullptr, this);
}
void Collider2D::OnDisabled() {
    m_InList.Leave(Phys2DState() ? &Phys2DState()->colliders : nullptr, this);
}
void Collider2D::ReadFields(const FieldReader& f) {
    m_Offset = f.Vec2("offset", m_Offset);
}

void BoxCollider2D::ReadFields(const FieldReader& f) {
    Collider2D::ReadFields(f);
    m_Size = f.Vec2("size", m_Size);
}
std::vector<glm::vec2> BoxCollider2D::LocalOutline() const {
    // abs gives a negative size the same outline as a positive one.
    glm::vec2 h = glm::abs(m_Size) * 0.5f;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

void PolygonCollider2D::ReadFields(const FieldReader& f) {
    Collider2D::ReadFields(f);
    // A missing or non-array value keeps the current points; an entry without two leading numbers
    // is skipped.
    if (const auto* pts = f.Find("points"); pts && pts->is_array()) {
        m_Points.clear();
        for (auto& p : *pts)
            if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
                m_Points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
}
std::vector<glm::vec2> PolygonCollider2D::LocalOutline() const {
    return m_Points;
}

// Pending force, pending move and list membership are left out; the copy joins the list through
// its own OnEnabled.
Body2D::Body2D(const Body2D& o)
    : ComponentT<Body2D>(o), velocity(o.velocity), angularVelocity(o.angularVelocity), mass(o.mass) {}
Body2D::~Body2D() {
    m_InList.Leave(Phys2DState() ? &Phys2DState()->bodies : nullptr, this);
}
void Body2D::AddForce(const glm::vec2& localForce) {
    m_Force += localForce;
}
void Body2D::MoveTo(const glm::vec2& p) {
    m_Move = p;
    m_HasMove = true;
}
void Body2D::OnEnabled() {
    m_InList.Join(Phys2DState() ? &Phys2DState()->bodies : nullptr, this);
}
void Body2D::OnDisabled() {
    m_InList.Leave(Phys2DState() ? &Phys2DState()->bodies : nullptr, this);
}
void Body2D::ReadFields(const FieldReader& f) {
    velocity = f.Vec2("velocity", velocity);
    angularVelocity = f.Float("angularVelocity", angularVelocity);
    mass = f.Float("mass", mass);
}

namespace {
void Cast2D(const glm::vec2& origin, const glm::vec2& dir, float maxT, uint32_t mask,
            std::vector<RayHit2D>& out) {
    if (!Phys2DState()) return;
    for (Collider2D* c : Phys2DState()->colliders) {
        int layer = c->layer();
        // The range is checked first, since shifting a 32-bit value by 32 or more is undefined.
        // Mask 5 accepts layers 0 and 2.
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
        float t;
        glm::vec2 n;
        if (detail::RayPolygon(c->WorldOutline(), origin, dir, maxT, t, n))
            out.push_back({origin + dir * t, n, t, c, c->transform()});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RayHit2D& a, const RayHit2D& b) { return a.distance < b.distance; });
}
} // namespace

bool Physics2D::RayCast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                        uint32_t layerMask, RayHit2D& hit) {
    float len = glm::length(direction);
    // The negated comparisons also reject NaN. When the result is false, hit is left untouched.
    if (!(len > 0.f) || !(maxDistance >= 0.f)) return false;
    std::vector<RayHit2D> hits;
    // Unit length makes t a distance: (3, 4) becomes (0.6, 0.8).
    Cast2D(origin, direction / len, maxDistance, layerMask, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RayHit2D> Physics2D::SegmentCastAll(const glm::vec2& a, const glm::vec2& b, uint32_t layerMask) {
    std::vector<RayHit2D> hits;
    float len = glm::length(b - a);
    // The segment's length is the limit, so a crossing at b still counts; equal ends give no hits.
    if (len > 0.f) Cast2D(a, (b - a) / len, len, layerMask, hits);
    return hits;
}

} // namespace engine
