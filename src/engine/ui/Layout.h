#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

// Places the active child rects of its object. A layout is applied in the render phase
// when it is dirty: marked so, or its children, their sizes or its own size or settings
// changed since it was last applied. Children read right after a change are stale until
// then (or until Layout::RebuildNow). Switched off, it leaves the children where they are.
class LayoutGroup : public Component, public ILayoutElement {
public:
    Padding padding;
    TextAlign childAlignment = TextAlign::UpperLeft;

    void SetDirty() { m_Dirty = true; }
    bool IsDirty() const;
    void Apply();
    std::vector<RectTransform*> Children() const;
    // Calls f(RectTransform*) for each child Children() holds, in order, with no list.
    template <class F> void EachChild(F&& f) const;
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

protected:
    virtual void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) = 0;
    virtual void AppendSettings(std::vector<float>& out) const = 0;
    // Fraction (0 = left/top, 1 = right/bottom) of spare room put before the children.
    float AlignFraction(int axis) const;

private:
    // Everything a layout depends on, into `out` (replaced): the dirty check compares it
    // with the one of the last apply every frame, so it fills storage kept between calls.
    void Signature(std::vector<float>& out) const;
    bool m_Dirty = true;
    std::vector<float> m_Applied;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout : public ComponentT<GridLayout, LayoutGroup> {
public:
    glm::vec2 cellSize{100.f};
    glm::vec2 spacing{0.f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the current children take.
    glm::ivec2 CellCount() const;
    glm::vec2 PreferredSize() const override;
    void ReadFields(const FieldReader& f) override;

protected:
    void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) override;
    void AppendSettings(std::vector<float>& out) const override;

private:
    glm::ivec2 Cells(int count, glm::vec2 size) const;
};

// A row or a column. With controlSize the children take their preferred size along
// each axis (the whole room across with expand); with expand along the main axis the
// spare room is shared out between them.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0.f;
    bool controlWidth = false, controlHeight = false;
    bool expandWidth = false, expandHeight = false;

    glm::vec2 PreferredSize() const override;
    void ReadFields(const FieldReader& f) override;

protected:
    explicit LinearLayout(int axis) : m_Axis(axis) {}
    LinearLayout(const LinearLayout&) = default;
    void Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) override;
    void AppendSettings(std::vector<float>& out) const override;

private:
    glm::vec2 ChildSize(RectTransform* child) const;
    int m_Axis; // 0: horizontal row, 1: vertical column
};

class HorizontalLayout : public ComponentT<HorizontalLayout, LinearLayout> {
public:
    HorizontalLayout() : ComponentT<HorizontalLayout, LinearLayout>(0) {}
};

class VerticalLayout : public ComponentT<VerticalLayout, LinearLayout> {
public:
    VerticalLayout() : ComponentT<VerticalLayout, LinearLayout>(1) {}
};

class Layout {
public:
    // Applies every layout in the subtree of rect at once, parents first.
    static void RebuildNow(RectTransform* rect);
    // The render-phase pass over dirty layouts.
    static void RunDirtyPass();
    static void Reset();
};

template <class F> void LayoutGroup::EachChild(F&& f) const {
    GameObject* o = gameObject();
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        GameObject* c = o->Child(i);
        if (!c->IsActiveSelf() || c->IsDestroyQueued()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c->transform())) f(rt);
    }
}

} // namespace engine
