/*
 * Works out a rectangle from the parent's rectangle, the anchors, the pivot and the size offset,
 * afresh on each request. The anchor position, by contrast, is stored and written through to the
 * transform's local position. Resolve takes in a local position set from outside, and Sync writes
 * the anchor position back out. Geometry setters run both around their change, for this rect and
 * the rects below it, since the anchor points below shift too.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/SceneDocument.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

// Under a plain transform (or at a root) the parent rectangle is empty at the origin.
Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// Equal anchors make the parent's share zero, leaving the size offset alone. Anchors 0 and 1 under
// a 200 wide parent with an offset of -20 give 180.
glm::vec2 RectTransform::Size() const {
    Rect pr = ParentRect();
    return pr.size() * (m_AnchorMax - m_AnchorMin) + m_SizeOffset;
}

Rect RectTransform::rect() const {
    glm::vec2 s = Size();
    return {-m_Pivot.x * s.x, -m_Pivot.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    glm::vec2 anchor = m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot;
    return pr.min() + anchor * pr.size();
}

void RectTransform::Resolve() const {
    glm::vec2 local(localPosition());
    // The stored anchor position holds until the local position or the parent differs from the
    // last write. After a reparent the local position is taken as given and the anchor position is
    // derived anew.
    if (m_HasWritten && local == m_Written && parent() == m_WrittenParent) return;
    m_AnchorPos = local - AnchorReference();
    m_Written = local;
    m_WrittenParent = parent();
    m_HasWritten = true;
}

void RectTransform::Sync() {
    glm::vec2 p = AnchorReference() + m_AnchorPos;
    glm::vec3 lp = localPosition();
    if (glm::vec2(lp) != p) SetLocalPosition({p.x, p.y, lp.z});
    m_Written = p;
    m_WrittenParent = parent();
    m_HasWritten = true;
}

void RectTransform::CollectDescendants(std::vector<RectTransform*>& out) const {
    // A plain transform ends the descent: rects under it see an empty parent rectangle, so their
    // anchor points do not depend on this one.
    for (size_t i = 0; i < ChildCount(); ++i)
        if (auto* rt = dynamic_cast<RectTransform*>(Child(i))) {
            out.push_back(rt);
            rt->CollectDescendants(out);
        }
}

// Size, pivot and anchor changes move this rect's pivot and every descendant's anchor
// point: settle their anchor positions first, then write them through again.
template <class F> void RectTransform::ChangeGeometry(F&& change) {
    std::vector<RectTransform*> below;
    CollectDescendants(below);
    // Must come before change(): Resolve subtracts the anchor reference, which still has to be the
    // one of the old geometry, or an outside move would yield a wrong anchor position.
    Resolve();
    for (auto* d : below)
        d->Resolve();
    change();
    Sync();
    for (auto* d : below)
        d->Sync();
}

glm::vec2 RectTransform::anchorPos() const {
    Resolve();
    return m_AnchorPos;
}

void RectTransform::SetAnchorPos(glm::vec2 v) {
    Resolve();
    m_AnchorPos = v;
    Sync();
}

glm::vec3 RectTransform::anchorPos3() const {
    return {anchorPos(), localPosition().z};
}

void RectTransform::SetAnchorPos3(const glm::vec3& v) {
    SetAnchorPos(glm::vec2(v));
    glm::vec3 lp = localPosition();
    if (lp.z != v.z) {
        SetLocalPosition({lp.x, lp.y, v.z});
        // x and y are as SetAnchorPos left them, so the next Resolve does not take this depth
        // write for an outside move.
        m_Written = glm::vec2(lp);
    }
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    ChangeGeometry([&] { m_AnchorMin = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    ChangeGeometry([&] { m_AnchorMax = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    ChangeGeometry([&] {
        m_AnchorMin = min;
        m_AnchorMax = max;
    });
}
void RectTransform::SetPivot(glm::vec2 v) {
    ChangeGeometry([&] { m_Pivot = v; });
}
void RectTransform::SetSizeOffset(glm::vec2 v) {
    if (v == m_SizeOffset) return;
    ChangeGeometry([&] { m_SizeOffset = v; });
}

glm::vec2 RectTransform::insetMin() const {
    return anchorPos() - m_SizeOffset * m_Pivot;
}
glm::vec2 RectTransform::insetMax() const {
    return anchorPos() + m_SizeOffset * (glm::vec2(1.f) - m_Pivot);
}

void RectTransform::SetInsetMin(glm::vec2 v) {
    // The opposite corner is read first and held fixed. With it at 50, v at 10 and pivot 0.5, the
    // size offset becomes 40 and the anchor position 30.
    glm::vec2 max = insetMax();
    glm::vec2 size = max - v;
    ChangeGeometry([&] {
        m_SizeOffset = size;
        m_AnchorPos = v + size * m_Pivot;
    });
}

void RectTransform::SetInsetMax(glm::vec2 v) {
    glm::vec2 min = insetMin();
    glm::vec2 size = v - min;
    ChangeGeometry([&] {
        m_SizeOffset = size;
        m_AnchorPos = min + size * m_Pivot;
    });
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    Rect r = rect();
    return {LocalToWorld({r.x, r.y, 0.f}), LocalToWorld({r.x, r.y + r.height, 0.f}),
            LocalToWorld({r.x + r.width, r.y + r.height, 0.f}), LocalToWorld({r.x + r.width, r.y, 0.f})};
}

void RectTransform::PinToParentEdge(RectEdge edge, float inset, float size) {
    int axis = (edge == RectEdge::Left || edge == RectEdge::Right) ? 0 : 1;
    bool far = edge == RectEdge::Right || edge == RectEdge::Top;
    float end = far ? 1.f : 0.f;
    ChangeGeometry([&] {
        m_AnchorMin[axis] = end;
        m_AnchorMax[axis] = end;
        m_SizeOffset[axis] = size;
        // Distance from the edge to the pivot, negative for right and top. Right edge, inset 10,
        // size 40, pivot 0.5: -10 - 20 = -30.
        m_AnchorPos[axis] = far ? -inset - size * (1.f - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    });
}

void RectTransform::SetSize(RectAxis axis, float size) {
    int a = int(axis);
    glm::vec2 s = m_SizeOffset;
    // Inverts Size(): a size of 150 under a 200 wide parent with anchors 0 and 0.5 needs an offset
    // of 50.
    s[a] = size - ParentRect().size()[a] * (m_AnchorMax[a] - m_AnchorMin[a]);
    SetSizeOffset(s);
}

void RectTransform::PlaceFromTopLeft(glm::vec2 topLeft, glm::vec2 size) {
    ChangeGeometry([&] {
        m_AnchorMin = m_AnchorMax = glm::vec2(0.f, 1.f);
        m_SizeOffset = size;
        // topLeft.y counts downward while local y grows upward, hence the minus signs.
        m_AnchorPos = {topLeft.x + size.x * m_Pivot.x, -topLeft.y - size.y * (1.f - m_Pivot.y)};
    });
}

void RectTransform::ReadFields(const FieldReader& f) {
    ChangeGeometry([&] {
        m_AnchorMin = f.Vec2("anchorMin", m_AnchorMin);
        m_AnchorMax = f.Vec2("anchorMax", m_AnchorMax);
        m_Pivot = f.Vec2("pivot", m_Pivot);
        m_SizeOffset = f.Vec2("sizeOffset", m_SizeOffset);
        // Without this key the anchor position settled by ChangeGeometry stays and is applied to
        // the new anchors.
        if (f.Has("anchorPos")) m_AnchorPos = f.Vec2("anchorPos");
    });
}

} // namespace engine
