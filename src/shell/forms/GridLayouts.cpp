/*
 * Lays out UI grids and stretches them to fit their children. One component gathers its children
 * into centred rows at the end of a frame; the other works out a cell from a child's index, slides
 * later children along with tweens and then adjusts its own length. That length comes from
 * FitGridRows, which starts from the parent's size and adds whole rows for the overflow. Cell
 * positions depend on rowNum, so it has to be computed before calculateTarget can wrap cells into
 * rows.
 */
#include "shell/forms/GridLayouts.h"

#include <cmath>

#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"

namespace Moru {

// ---- CustomGridGroup ----

void CustomGridGroup::ReadFields(const engine::FieldReader& f) {
    maxCol = f.Int("maxCol", maxCol);
    spacing = f.Vec2("spacing", spacing);
}

platform::Task<void> CustomGridGroup::ReFreshGrid() {
    platform::Task<void> task = Refresh();
    // Refresh reads members after its wait, so the task is bound to this component.
    task.BindTo(engine::Ref<CustomGridGroup>(this));
    return task;
}

platform::Task<void> CustomGridGroup::Refresh() {
    // After this frame's changes to the children.
    co_await platform::Tasks::EndOfFrame();
    Layout();
}

void CustomGridGroup::Layout() {
    // Cleared before the empty check, so a grid that lost its last child keeps no old rows.
    childsRow.clear();
    engine::Transform* grid = transform();
    const size_t count = grid->ChildCount();
    if (count == 0) return;
    const auto* first = dynamic_cast<engine::RectTransform*>(grid->Child(0));
    const glm::vec2 cell = first ? first->rect().size() : glm::vec2(0.f);
    for (size_t i = 0; i < count; ++i) {
        // Without a column count every child joins the first row.
        const bool startsRow = maxCol > 0 ? i % size_t(maxCol) == 0 : i == 0;
        if (startsRow) childsRow.emplace_back();
        childsRow.back().push_back(grid->Child(i)->gameObject());
    }
    // Offsets are taken from the middle of each row and of the whole block. With a step of 110,
    // three cells land at x -110, 0 and 110, and a last row of two at -55 and 55, so a short row
    // is centred too. For a positive step the first row gets the lowest y.
    const glm::vec2 step = cell + spacing;
    const float rows = float(childsRow.size());
    for (size_t j = 0; j < childsRow.size(); ++j) {
        const float inRow = float(childsRow[j].size());
        for (size_t k = 0; k < childsRow[j].size(); ++k) {
            engine::GameObject* child = childsRow[j][k].Get();
            auto* rect = child ? dynamic_cast<engine::RectTransform*>(child->transform()) : nullptr;
            if (!rect) continue;
            rect->SetAnchorPos({step.x * float(k) - step.x * 0.5f * (inRow - 1.f),
                                step.y * float(j) - step.y * 0.5f * (rows - 1.f)});
        }
    }
}

// ---- GridLoyoutGroupTween ----

void GridLoyoutGroupTween::ReadFields(const engine::FieldReader& f) {
    // The four components are read in the order left, right, top, bottom, and fractions are cut
    // off.
    const glm::vec4 padding = f.Vec4("Padding", glm::vec4(0.f));
    Padding = {int(padding.x), int(padding.y), int(padding.z), int(padding.w)};
    CellSize = f.Vec2("CellSize", CellSize);
    Spacing = f.Vec2("Spacing", Spacing);
    minCount = f.Int("minCount", minCount);
}

void GridLoyoutGroupTween::SetRowNum() {
    if (CellSize.x != 0.f || Spacing.x != 0.f) {
        const auto* rect = dynamic_cast<engine::RectTransform*>(transform());
        const float width = rect ? rect->rect().width : 0.f;
        // n cells need only n - 1 gaps, so one spacing is added to the width first. Width 620,
        // padding 20 + 20, cell 100 and spacing 20 give 600 / 120 = 5 cells; without the extra
        // spacing it would be 4.
        rowNum = int(
            std::floor((Spacing.x + width - float(Padding.left + Padding.right)) / (Spacing.x + CellSize.x)));
    } else {
        rowNum = 1;
    }
}

// Returns the centre of cell id, with y negative because rows run down from the top. With cells
// 100 x 80, spacing 10, left and top padding 5 and rowNum 3, id 4 is column 1, row 1, at (165,
// -135). A rowNum of 0 puts all cells in one row.
glm::vec3 GridLoyoutGroupTween::calculateTarget(int id) const {
    const int column = rowNum != 0 ? id % rowNum : id;
    const int row = rowNum != 0 ? id / rowNum : 0;
    return {CellSize.x * 0.5f + CellSize.x * float(column) + float(Padding.left) + Spacing.x * float(column),
            -(CellSize.y * 0.5f + CellSize.y * float(row) + float(Padding.top) + Spacing.y * float(row)),
            0.f};
}

void GridLoyoutGroupTween::AddChild(engine::RectTransform* child, int id, float duration,
                                    platform::Ease ease) {
    if (!child) return;
    // A positive rowNum is kept, so a later change of width takes effect only through SetRowNum.
    if (rowNum < 1) SetRowNum();
    child->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    child->gameObject()->SetName(std::to_string(antnum));
    ++antnum;
    child->SetParent(transform(), false);
    // A negative id appends without animation. Otherwise the child is inserted at id, and its
    // sibling index must be set before moveChild reads the new order.
    if (id < 0) {
        child->SetLocalPosition(calculateTarget(int(transform()->ChildCount()) - 1));
    } else {
        child->SetSiblingIndex(id);
        child->SetLocalPosition(calculateTarget(id));
        child->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(child, 1.f, duration).Ease(ease);
        moveChild(id, duration, ease);
    }
    ExtendedPicture(minCount, rowNum);
}

void GridLoyoutGroupTween::moveChild(int id, float duration, platform::Ease ease) {
    engine::Transform* grid = transform();
    const int count = int(grid->ChildCount());
    platform::Sequence sequence;
    if (duration > 0.f) sequence = platform::Tweens::Sequence();
    // The child at id itself stays put; the ones after it move together in one sequence, or jump
    // when duration is not positive.
    for (int i = id + 1; i < count; ++i) {
        engine::Transform* child = grid->Child(size_t(i));
        if (duration > 0.f)
            sequence.Join(platform::Tweens::LocalMove(child, calculateTarget(i), duration).Ease(ease));
        else
            child->SetLocalPosition(calculateTarget(i));
    }
}

void FitGridRows(engine::GameObject* grid, int childCount, int minRows, int perRow, GridFit fit) {
    auto* rect = grid ? grid->Get<engine::RectTransform>() : nullptr;
    auto* layout = grid ? grid->Get<engine::GridLayout>() : nullptr;
    if (!rect || !layout) return;
    const int axis = int(fit.axis);
    FitGridRows(rect, childCount, minRows, perRow, layout->cellSize[axis] + layout->spacing[axis], fit);
}

bool FitGridRows(engine::RectTransform* grid, int childCount, int minRows, int perRow, float rowStep,
                 GridFit fit) {
    if (!grid || !grid->parentRect() || perRow <= 0) return false;
    const int axis = int(fit.axis);
    const float view = grid->ParentRect().size()[axis];
    if (minRows == RowsInView) {
        if (rowStep <= 0.f) return false;
        minRows = int(view / rowStep);
    }
    const int shown = minRows * perRow;
    const bool grows = childCount > shown;
    float length = view;
    // The division rounds up to whole rows. With a view of 900, a step of 200 and 3 per row,
    // RowsInView gives 4 rows or 12 cells; 14 children add one row for 1100, and 16 add two for
    // 1300.
    if (grows) length += rowStep * float((childCount - shown - 1) / perRow + 1);
    if (fit.pin) {
        grid->PinToParentEdge(fit.axis == engine::RectAxis::Vertical ? engine::RectEdge::Top
                                                                     : engine::RectEdge::Left,
                              0.f, length);
    } else {
        // The size across the other axis is carried over unchanged.
        glm::vec2 size = grid->sizeOffset();
        size[axis] = length;
        grid->SetSizeOffset(size);
    }
    return grows;
}

void GridLoyoutGroupTween::ExtendedPicture(int minCount_, int rowCount) {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) return;
    isExpend = FitGridRows(rect, int(transform()->ChildCount()), minCount_, rowCount > 0 ? rowCount : 1,
                           CellSize.y + Spacing.y);
}

} // namespace Moru
