/*
 * Turns parent-relative poses into world poses and back, and moves objects about the hierarchy.
 * World setters convert through the parent and store local parts; a write then calls Touch(),
 * which gives the transform and its subtree a new stamp. World reads compare a cache's stamp with
 * m_Version and recompute through the parent when they differ, so code that changes a local part
 * or a parent link directly must call Touch() afterwards. The Quat and Vec helpers hold the angle
 * conventions and the guards for degenerate input.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {
namespace {
// Multiply by it for radians, divide by it for degrees.
constexpr float kDeg = 3.14159265358979323846f / 180.f;
// std::fmod keeps the sign of its input, so -90 becomes 270. Results within 1e-4 of 360 snap to 0;
// otherwise rounding noise such as -0.00001 would read back as nearly 360.
float Norm360(float d) {
    float r = std::fmod(d, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}
// Bit for bit, so a sign of zero or a NaN still counts as a change.
template <class V> bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
} // namespace

namespace Quat {
// The axis may have any length except zero, since normalizing divides by it.
glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(degrees * kDeg, glm::normalize(axis));
}
glm::quat Euler(const glm::vec3& d) {
    // Applied z, then x, then y.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}
glm::vec3 ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[col][row]
    // The names give row then column, while glm indexes by column first, so m12 is m[2][1].
    float m12 = m[2][1], m10 = m[0][1], m11 = m[1][1], m02 = m[2][0], m22 = m[2][2], m00 = m[0][0],
          m20 = m[0][2];
    // Rounding can push the sine just past 1, where asin returns NaN.
    float sx = std::clamp(-m12, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Beyond about 89.7 degrees of pitch, y and z turn about the same axis and cannot be told
    // apart. z is then set to 0 and y takes the whole turn: (90, 50, 20) reads back as about (90,
    // 30, 0), the same rotation.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        y = std::atan2(-m20, m00);
        z = 0.f;
    }
    return {Norm360(x / kDeg), Norm360(y / kDeg), Norm360(z / kDeg)};
}
// Builds three perpendicular axes from the direction and the up hint, then converts them to a
// quaternion. The hint need not be perpendicular to forward: the real up is recomputed from the
// other two axes. A zero direction gives identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 f = Vec::Normalized(forward);
    if (f == glm::vec3(0.f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so world z stands in as the hint:
    // looking straight up with the default up gives right = (-1, 0, 0). If forward lies along z
    // too, right is simply +x.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}
float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped and the result
    // stays within 0 to 180. Turns below about 0.16 degrees come back as exactly 0.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) / kDeg;
}
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.f, 1.f)));
}
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Flipping b into a's half of the sphere makes the blend take the shorter way round.
    glm::quat bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(glm::quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                    a.z + (bb.z - a.z) * t));
}
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    if (from == to) return to;
    float angle = Angle(from, to);
    // Angle() reports 0 for very small turns too; returning the target here avoids dividing by
    // zero and completes the approach exactly. Otherwise the step is a share of the turn: 30 of 90
    // degrees gives t = 1/3, capped at 1 so it can't overshoot.
    if (angle == 0.f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.f, maxDegrees / angle)));
}
} // namespace Quat

namespace Vec {
float SqrMagnitude(const glm::vec3& v) {
    return glm::dot(v, v);
}
glm::vec3 Normalized(const glm::vec3& v) {
    float l = glm::length(v);
    // Vectors of length 1e-5 or less count as zero, so noise isn't blown up into a direction.
    return l > 1e-5f ? v / l : glm::vec3(0.f);
}
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDelta) {
    glm::vec3 d = to - from;
    float l = glm::length(d);
    // Landing exactly on the target prevents overshoot. The zero test still matters when maxDelta
    // is negative, as the division below would then be by zero.
    if (l <= maxDelta || l == 0.f) return to;
    return from + d / l * maxDelta;
}
float Angle(const glm::vec3& a, const glm::vec3& b) {
    float den = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (den < 1e-15f) return 0.f;
    // Rounding can carry the cosine outside [-1, 1], where acos gives NaN.
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.f, 1.f)) / kDeg;
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
} // namespace Vec

glm::vec3 Transform::localEuler() const {
    return Quat::ToEuler(m_LocalRotation);
}
void Transform::SetLocalEuler(const glm::vec3& d) {
    SetLocalRotation(Quat::Euler(d));
}

// Recomputes only when the stamp is out of date. LocalToWorld on the parent applies the offset,
// turn and scale of each level above, so a nested position is right even under uneven scales.
glm::vec3 Transform::PositionUnder(const Transform& p) const {
    const uint64_t v = Version();
    if (m_Position.stamp != v) {
        m_Position.position = p.LocalToWorld(m_LocalPosition);
        m_Position.stamp = v;
    }
    return m_Position.position;
}
// Without a parent the local value is the world value and no cache is filled, so a root comes
// through here on each read.
glm::vec3 Transform::ReadPosition() const {
    const Transform* p = parent();
    return p ? PositionUnder(*p) : m_LocalPosition;
}
void Transform::SetPosition(const glm::vec3& pos) {
    Transform* p = parent();
    SetLocalPosition(p ? p->WorldToLocal(pos) : pos);
}
glm::quat Transform::ReadRotation() const {
    const Transform* p = parent();
    return p ? RotationUnder(*p) : m_LocalRotation;
}
[[gnu::always_inline]] inline glm::quat Transform::RotationUnder(const Transform& p) const {
    const uint64_t v = Version();
    if (m_Rotation.stamp != v) {
        // The cache starts as identity from identities, which is what the product gives.
        const glm::quat above = p.rotation();
        // A new stamp may come from a move alone. If both factors are unchanged to the bit, the
        // old product still holds, and renewing its stamp below is enough.
        if (!SameBits(above, m_RotationFrom.parent) || !SameBits(m_LocalRotation, m_RotationFrom.local)) {
            m_Rotation.rotation = glm::normalize(above * m_LocalRotation);
            m_RotationFrom.parent = above;
            m_RotationFrom.local = m_LocalRotation;
        }
        m_Rotation.stamp = v;
    }
    return m_Rotation.rotation;
}
void Transform::SetRotation(const glm::quat& q) {
    Transform* p = parent();
    // Solves world = parent * local for local. Under an identity chain the inverse would change
    // nothing, so it is skipped.
    SetLocalRotation(p && !p->ChainIsIdentity() ? glm::inverse(p->rotation()) * q : q);
}
glm::vec3 Transform::euler() const {
    return Quat::ToEuler(rotation());
}
void Transform::SetEuler(const glm::vec3& d) {
    SetRotation(Quat::Euler(d));
}
glm::vec3 Transform::ReadScale() const {
    const Transform* p = parent();
    return p ? ScaleUnder(*p) : m_LocalScale;
}
[[gnu::always_inline]] inline glm::vec3 Transform::ScaleUnder(const Transform& p) const {
    const uint64_t v = Version();
    if (m_Scale.stamp != v) {
        // Scales multiply axis by axis, without regard to turns between the levels: parent (2, 1,
        // 1) and child (3, 1, 1) give (6, 1, 1) however the child is turned.
        m_Scale.scale = p.worldScale() * m_LocalScale;
        m_Scale.stamp = v;
    }
    return m_Scale.scale;
}
Transform::Pose Transform::WorldPose() const {
    // The three caches are filled separately, so all three stamps must be current before any of
    // this is used together.
    if (m_Position.stamp == m_Version && m_Rotation.stamp == m_Version && m_Scale.stamp == m_Version)
        return {m_Position.position, m_Rotation.rotation, m_Scale.scale};
    const Transform* p = parent();
    if (!p) return {m_LocalPosition, m_LocalRotation, m_LocalScale};
    return {PositionUnder(*p), RotationUnder(*p), ScaleUnder(*p)};
}
// Flattened: walkers and agents write a pose each a frame, and the stamp, the chain check
// and the hand-down of the stamp then take no call of their own.
[[gnu::flatten]] void Transform::SetPose(const glm::vec3& pos, const glm::quat& rot) {
    // Both parts as SetPosition and SetRotation compute them, with one new stamp; a walker
    // standing still (the same pose again) stamps nothing, so nothing below is read again.
    Transform* p = parent();
    // Under no parent, or a chain of identities, world and local are the same.
    const bool flat = !p || p->ChainIsIdentity();
    const glm::vec3 local = flat ? pos : p->WorldToLocal(pos);
    // Normalized before the comparison because the stored rotation is normalized as well; a raw
    // input could differ in its bits each time and defeat the early return.
    const glm::quat turn = glm::normalize(flat ? rot : glm::inverse(p->rotation()) * rot);
    if (SameBits(m_LocalPosition, local) && SameBits(m_LocalRotation, turn)) return;
    m_LocalPosition = local;
    m_LocalRotation = turn;
    Touch();
    // The world position is then the local one, as position() would compute it; a walker
    // reads it several times a frame.
    if (p && flat) {
        // Has to come after Touch(), which changes m_Version; stamped earlier, this entry would be
        // out of date at once.
        m_Position.position = local;
        m_Position.stamp = m_Version;
    }
}

void Transform::Translate(const glm::vec3& v, Space space) {
    // In Self space v is turned but not scaled, so (0, 0, 2) moves two world units forward
    // whatever the object's scale.
    SetPosition(position() + (space == Space::Self ? rotation() * v : v));
}
void Transform::Rotate(const glm::vec3& e, Space space) {
    // Order decides the axes: q on the right of the local rotation turns about the object's own
    // axes, q on the left of the world rotation about the world's.
    glm::quat q = Quat::Euler(e);
    if (space == Space::Self)
        SetLocalRotation(m_LocalRotation * q);
    else
        SetRotation(q * rotation());
}
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = Quat::AngleAxis(degrees, axis);
    // Swings the offset from the pivot, then turns the object by the same q so it keeps its side
    // to the pivot. From (1, 0, 0), 90 degrees about +y at the origin leads to (0, 0, -1).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::LookAt(const glm::vec3& point, const glm::vec3& worldUp) {
    glm::vec3 d = point - position();
    // Closer than 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (Vec::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

bool Transform::ChainIsIdentity() const {
    // The answer can be cached under m_Version because a write to an ancestor also renews this
    // stamp. The comparisons are exact: a nearly identical pose takes the full path.
    if (m_Identity.stamp != m_Version) {
        const Transform* p = parent();
        m_Identity.identity = m_LocalPosition == glm::vec3(0.f) &&
                              m_LocalRotation == glm::quat(1.f, 0.f, 0.f, 0.f) &&
                              m_LocalScale == glm::vec3(1.f) && (!p || p->ChainIsIdentity());
        m_Identity.stamp = m_Version;
    }
    return m_Identity.identity;
}

glm::vec3 Transform::LocalToWorld(const glm::vec3& p) const {
    if (ChainIsIdentity()) return p;
    // Scale first, then turn, then offset, then the same in the parent. With offset (10, 0, 0),
    // scale 2 and no turn, (1, 0, 0) becomes (12, 0, 0).
    glm::vec3 local = m_LocalPosition + m_LocalRotation * (m_LocalScale * p);
    Transform* par = parent();
    return par ? par->LocalToWorld(local) : local;
}
glm::vec3 Transform::WorldToLocal(const glm::vec3& p) const {
    if (ChainIsIdentity()) return p;
    Transform* par = parent();
    // Undoes LocalToWorld in reverse: the ancestors first, then this offset, turn and scale, so
    // (12, 0, 0) in that example returns to (1, 0, 0).
    glm::vec3 inParent = par ? par->WorldToLocal(p) : p;
    glm::vec3 v = glm::inverse(m_LocalRotation) * (inParent - m_LocalPosition);
    // An axis scaled to zero has no inverse; its coordinate becomes 0 rather than infinite.
    auto safe = [](float s) { return std::abs(s) < 1e-12f ? 0.f : 1.f / s; };
    return v * glm::vec3(safe(m_LocalScale.x), safe(m_LocalScale.y), safe(m_LocalScale.z));
}
glm::vec3 Transform::LocalToWorldDir(const glm::vec3& v) const {
    // Only the rotation is applied, so directions keep their length under scaled objects.
    return rotation() * v;
}
glm::vec3 Transform::WorldToLocalDir(const glm::vec3& v) const {
    return glm::inverse(rotation()) * v;
}

// Null for a root as well as for a transform without an object.
Transform* Transform::parent() const {
    GameObject* o = gameObject();
    return o && o->m_Parent ? o->m_Parent->transform() : nullptr;
}

// Moves the owning pointer between child lists, or to the active scene's roots when newParent is
// null, then restores the pose if asked and reports a change of activity. A new object goes last
// in its list.
void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    GameObject* self = gameObject();
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    // A root asked to have no parent stays where it is, in its own scene. A detached object gets
    // past this test and is turned away further down.
    if (np == self->m_Parent && (np || self->m_Scene)) return;
    for (GameObject* a = np; a; a = a->m_Parent)
        if (a == self) return; // never under our own subtree
    // Pose and activity must be read before relinking; afterwards they would be worked out through
    // the new parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = worldScale();
    bool wasActive = self->IsActiveInTree();

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> owned;
    if (GameObject* op = self->m_Parent) {
        auto it = std::find_if(op->m_Children.begin(), op->m_Children.end(),
                               [self](auto& c) { return c.get() == self; });
        // Moved out before the erase, which would otherwise destroy the object.
        owned = std::move(*it);
        op->m_Children.erase(it);
    } else if (Scene* s = self->m_Scene) {
        auto it =
            std::find_if(s->m_Roots.begin(), s->m_Roots.end(), [self](auto& c) { return c.get() == self; });
        owned = std::move(*it);
        s->m_Roots.erase(it);
    } else {
        return; // detached templates are not re-parented
    }
    if (np) {
        // An object has either a parent or a scene set, not both: only roots carry m_Scene.
        self->m_Parent = np;
        self->m_Scene = nullptr;
        np->m_Children.push_back(std::move(owned));
    } else {
        Scene* s = Scenes::Active();
        self->m_Parent = nullptr;
        self->m_Scene = s;
        s->m_Roots.push_back(std::move(owned));
    }
    if (keepWorldPose) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale divided by the parent's gives the local one: 4 under a parent of 2 is stored
        // as 2. Where the parent's scale is zero the world value is kept, avoiding a division by
        // zero.
        glm::vec3 ps = newParent ? newParent->worldScale() : glm::vec3(1.f);
        auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
        m_LocalScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Covers the scale written directly above, and without keepWorldPose it is the only new stamp:
    // caches filled under the old parent would otherwise still look current.
    Touch();
    GameObject::HierarchyChanged();
    // Runs once links and pose are final, so activation and deactivation see the object in its new
    // place.
    self->RefreshActiveInTree();
    bool nowActive = self->IsActiveInTree();
    if (!wasActive && nowActive)
        World::Activate(*self);
    else if (wasActive && !nowActive)
        World::Deactivate(*self);
}

size_t Transform::ChildCount() const {
    return gameObject()->ChildCount();
}
Transform* Transform::Child(size_t i) const {
    GameObject* c = gameObject()->Child(i);
    return c ? c->transform() : nullptr;
}
Transform* Transform::FindChild(const std::string& path) const {
    GameObject* c = gameObject()->FindChild(path);
    return c ? c->transform() : nullptr;
}
void Transform::ReserveChildren(size_t n) {
    gameObject()->m_Children.reserve(n);
}
// Searches the list that owns the object, in linear time. A detached object gives 0, just like a
// first child.
int Transform::SiblingIndex() const {
    GameObject* self = gameObject();
    if (GameObject* p = self->m_Parent) {
        for (size_t i = 0; i < p->m_Children.size(); ++i)
            if (p->m_Children[i].get() == self) return int(i);
    } else if (Scene* s = self->m_Scene) {
        for (size_t i = 0; i < s->m_Roots.size(); ++i)
            if (s->m_Roots[i].get() == self) return int(i);
    }
    return 0;
}
// The index is the final position: moving A to 2 in A B C D gives B C A D. Poses don't depend on
// sibling order, so no new stamp is taken.
void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (GameObject* p = self->m_Parent)
        list = &p->m_Children;
    else if (Scene* s = self->m_Scene)
        list = &s->m_Roots;
    if (!list) return;
    int cur = SiblingIndex();
    auto owned = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    // Clamped after the removal, when size() is the last valid place to insert; negative values go
    // to the front.
    index = std::clamp(index, 0, int(list->size()));
    list->insert(list->begin() + index, std::move(owned));
    GameObject::HierarchyChanged();
}
void Transform::MakeLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn an oversized index into the end of the list.
    SetSiblingIndex(1 << 30);
}
// A transform counts as a child of itself; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}
// Descendants share one stamp, which is enough because caches compare only with their own
// transform's version. Each child must have its m_Transform set.
void Transform::StampSubtree(const GameObject& o, uint64_t stamp) {
    for (const auto& c : o.m_Children) {
        Transform* t = c->m_Transform;
        t->m_Version = stamp;
        if (t->m_Colliders.first) detail::CollidersMoved(t->m_Colliders.first);
        if (!c->m_Children.empty()) StampSubtree(*c, stamp);
    }
}

void Transform::Touch() {
    // Drawn from the shared clock, not counted per transform, so a new stamp can't match one kept
    // in an old cache. The stamp is set before the colliders are told.
    m_Version = ++s_VersionClock;
    if (m_Colliders.first) detail::CollidersMoved(m_Colliders.first);
    // The walk makes a write cost as much as the subtree is large, in return for reads that
    // compare a single number.
    if (GameObject* o = gameObject(); o && !o->m_Children.empty()) StampSubtree(*o, m_Version);
}

Transform::~Transform() {
    if (m_Colliders.first) detail::TransformGone(m_Colliders.first);
}

} // namespace engine
