#pragma once
#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Transform.h"

namespace engine {

// Axis-aligned rectangle in a rect transform's local space.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

enum class RectEdge { Left, Right, Top, Bottom };
enum class RectAxis { Horizontal = 0, Vertical = 1 };

// A transform laid out inside its parent's rectangle. The anchors mark a sub-rectangle
// of the parent (fractions); the size is that sub-rectangle's size plus sizeOffset; the
// anchor position is the pivot's offset from the anchor point the pivot selects. When a
// parent changes size, children keep their anchor positions and move accordingly.
// Writing the plain position (Transform API) is honoured: the anchor position follows.
class RectTransform : public ComponentT<RectTransform, Transform> {
public:
    glm::vec2 anchorMin() const { return m_AnchorMin; }
    glm::vec2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return m_Pivot; }
    void SetPivot(glm::vec2 v);

    glm::vec2 anchorPos() const;
    void SetAnchorPos(glm::vec2 v);
    glm::vec3 anchorPos3() const;
    void SetAnchorPos3(const glm::vec3& v);
    glm::vec2 sizeOffset() const { return m_SizeOffset; }
    void SetSizeOffset(glm::vec2 v);
    // Corner offsets: the lower-left corner from the lower-left anchor, and the upper-right
    // corner from the upper-right anchor.
    glm::vec2 insetMin() const;
    glm::vec2 insetMax() const;
    void SetInsetMin(glm::vec2 v);
    void SetInsetMax(glm::vec2 v);

    Rect rect() const;
    glm::vec2 Size() const;
    // World positions of the corners: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    // Anchors the rect to one edge of the parent, inset from it, with the given size.
    void PinToParentEdge(RectEdge edge, float inset, float size);
    // Sets the size along one axis, keeping the anchors.
    void SetSize(RectAxis axis, float size);
    // Anchors to the parent's top-left corner and places the rect's top-left corner at
    // (x, -y) from it with the given size (what layout groups do).
    void PlaceFromTopLeft(glm::vec2 topLeft, glm::vec2 size);

    RectTransform* parentRect() const;
    Rect ParentRect() const;

    void ReadFields(const FieldReader& f) override;

private:
    glm::vec2 AnchorReference() const;
    void Resolve() const;
    void Sync();
    template <class F> void ChangeGeometry(F&& change);
    void CollectDescendants(std::vector<RectTransform*>& out) const;

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_SizeOffset{100.f};
    // The anchor position is kept here and written through to the local position; a
    // local position that differs from the one last written was set from outside.
    mutable glm::vec2 m_AnchorPos{0.f};
    mutable glm::vec2 m_Written{0.f};
    mutable const Transform* m_WrittenParent = nullptr;
    mutable bool m_HasWritten = false;
};

} // namespace engine
