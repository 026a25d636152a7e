/*
 * Positions the children of layout groups and repeats the work only when something it depends on
 * has changed. Each group records its size, settings and children as a list of floats, and
 * RunDirtyPass applies the groups whose current list differs from the one stored by their last
 * Apply. Apply hands over to the grid or linear Arrange, which sets each child's rect. A group's
 * PreferredSize can in turn feed the group around it, so passes repeat until nothing is dirty or
 * the pass limit is reached. RebuildNow skips the comparison and applies a subtree at once.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/HierarchyOrder.h"
#include "engine/Log.h"
#include "engine/NestedScratch.h"
#include "engine/SceneDocument.h"

namespace engine {

namespace {
std::vector<Ref<LayoutGroup>>& LiveLayoutGroups() {
    static std::vector<Ref<LayoutGroup>> list;
    return list;
}
// Rounds up for positive b: 7 children in rows of 3 need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// The first enabled layout element in component order decides; a child without one counts with its
// current size.
glm::vec2 PreferredOf(RectTransform* child) {
    for (const auto& comp : child->gameObject()->Components())
        if (auto* e = dynamic_cast<ILayoutElement*>(comp.get()); e && comp->enabled())
            return e->PreferredSize();
    return child->Size();
}
} // namespace

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    EachChild([&](RectTransform* rt) { out.push_back(rt); });
    return out;
}

// Reads the alignment as a cell in a 3 by 3 table, row by row, so it depends on the order of the
// enumerators. Value 5 is column 2, row 1: fraction 1 horizontally and 0.5 vertically.
float LayoutGroup::AlignFraction(int axis) const {
    int i = int(childAlignment);
    return axis == 0 ? float(i % 3) * 0.5f : float(i / 3) * 0.5f;
}

// Every value that Arrange reads must be in here, or a change to it goes unnoticed. The instance
// ids reveal children that were added, removed or reordered. Child positions are not included, so
// moving a child by hand does not make the group dirty.
void LayoutGroup::Signature(std::vector<float>& s) const {
    s.clear();
    RectTransform* rt = rectTransform();
    glm::vec2 size = rt ? rt->Size() : glm::vec2(0.f);
    s.insert(s.end(), {size.x, size.y, padding.left, padding.right, padding.top, padding.bottom,
                       float(int(childAlignment))});
    AppendSettings(s);
    EachChild([&](RectTransform* c) {
        glm::vec2 cs = c->Size();
        glm::vec2 pref = PreferredOf(c);
        s.insert(s.end(), {float(c->gameObject()->InstanceId()), cs.x, cs.y, pref.x, pref.y, c->pivot().x,
                           c->pivot().y});
    });
}

bool LayoutGroup::IsDirty() const {
    if (m_Dirty) return true;
    // A child's preferred size may ask a nested layout, hence storage per depth.
    NestedScratch<std::vector<float>> scratch;
    Signature(scratch.Get());
    return scratch.Get() != m_Applied;
}

void LayoutGroup::Apply() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Arrange(Children(), rt->Size());
    m_Dirty = false;
    // Taken after Arrange, which may have resized the children. A signature from before would
    // differ at the next check and make the group arrange again for nothing.
    Signature(m_Applied);
}

void LayoutGroup::OnEnabled() {
    LiveLayoutGroups().emplace_back(this);
    // Forces an arrangement even if the signature still matches, as children may have been moved
    // while the group was off.
    m_Dirty = true;
}

void LayoutGroup::OnDisabled() {
    std::erase_if(LiveLayoutGroups(), [this](const Ref<LayoutGroup>& r) { return !r || r.Is(this); });
}

void LayoutGroup::ReadFields(const FieldReader& f) {
    if (f.Has("padding")) {
        auto p = f.Floats("padding");
        // A list of the wrong length is reported and the previous padding stays.
        if (p.size() == 4)
            padding = {p[0], p[1], p[2], p[3]};
        else
            Log::Error("layout: padding needs [left, right, top, bottom]");
    }
    if (f.Has("childAlignment")) childAlignment = ParseTextAlign(f.String("childAlignment"), childAlignment);
}

// ---- GridLayout ----

glm::ivec2 GridLayout::Cells(int count, glm::vec2 size) const {
    int cols = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        rows = std::max(1, CeilDiv(count, cols));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = std::max(1, CeilDiv(count, rows));
    } else {
        // n cells need only n - 1 gaps, so one spacing is added to the space before dividing.
        // Width 320 with cells of 100 and spacing 10 gives 330.001 / 110, so 3 columns. The 0.001
        // keeps rounding error from turning an exact fit into 2. A cell plus spacing of zero or
        // less leaves the count at 1 and avoids the division.
        float w = size.x - padding.left - padding.right, h = size.y - padding.top - padding.bottom;
        if (cellSize.x + spacing.x > 0.f)
            cols = std::max(1, int(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        if (cellSize.y + spacing.y > 0.f)
            rows = std::max(1, int(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // At least 1, so that the upper bounds of the clamps below never fall under their lower bound.
    int n = std::max(count, 1);
    if (startAxis == GridAxis::Horizontal) {
        // Trims the grid to what the children fill, so that alignment centres the used block. With
        // 2 children and room for 3 columns and 5 rows, the result is 2 by 1.
        int perMain = cols;
        return {std::clamp(cols, 1, n), std::clamp(rows, 1, std::max(1, CeilDiv(n, perMain)))};
    }
    // The same trimming with columns filled first: 7 children and 3 rows leave at most 3 columns.
    int perMain = rows;
    return {std::clamp(cols, 1, std::max(1, CeilDiv(n, perMain))), std::clamp(rows, 1, n)};
}

glm::ivec2 GridLayout::CellCount() const {
    RectTransform* rt = rectTransform();
    int count = 0;
    EachChild([&](RectTransform*) { ++count; });
    return Cells(count, rt ? rt->Size() : glm::vec2(0.f));
}

// Finds the size of the whole block of cells, aligns that block inside the padding, then gives
// each child a cell by its index.
void GridLayout::Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) {
    int n = int(children.size());
    if (n == 0) return;
    glm::ivec2 cells = Cells(n, size);
    int perMain = startAxis == GridAxis::Horizontal ? cells.x : cells.y;
    glm::vec2 required(float(cells.x) * cellSize.x + float(cells.x - 1) * spacing.x,
                       float(cells.y) * cellSize.y + float(cells.y - 1) * spacing.y);
    // In a width of 400 without padding, a centred block of 320 starts at 40. A block that is too
    // large makes the leftover negative, so when centred it sticks out equally on both sides.
    glm::vec2 start(padding.left + (size.x - padding.left - padding.right - required.x) * AlignFraction(0),
                    padding.top + (size.y - padding.top - padding.bottom - required.y) * AlignFraction(1));
    bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 cells per line, child 5 lands in column 2, row 1 when rows fill first, and in
        // column 1, row 2 when columns do.
        int px = startAxis == GridAxis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == GridAxis::Horizontal ? i / perMain : i % perMain;
        // Mirrors the index to count from the opposite edge: of 3 columns, 0 becomes 2. A last row
        // that is not full then sits against the right side.
        if (right) px = cells.x - 1 - px;
        if (lower) py = cells.y - 1 - py;
        glm::vec2 topLeft(start.x + (cellSize.x + spacing.x) * float(px),
                          start.y + (cellSize.y + spacing.y) * float(py));
        children[size_t(i)]->PlaceFromTopLeft(topLeft, cellSize);
    }
}

// Cells never returns less than 1 by 1, so an empty grid still asks for one cell plus padding.
// Under the flexible constraint the answer also depends on the current rect size.
glm::vec2 GridLayout::PreferredSize() const {
    glm::ivec2 c = CellCount();
    return {padding.left + padding.right + float(c.x) * cellSize.x + float(std::max(c.x - 1, 0)) * spacing.x,
            padding.top + padding.bottom + float(c.y) * cellSize.y + float(std::max(c.y - 1, 0)) * spacing.y};
}

// A new setting that Cells or Arrange reads has to be added here as well, or changing it will not
// trigger a pass.
void GridLayout::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, float(int(startCorner)),
                           float(int(startAxis)), float(int(constraint)), float(constraintCount)});
}

void GridLayout::ReadFields(const FieldReader& f) {
    LayoutGroup::ReadFields(f);
    cellSize = f.Vec2("cellSize", cellSize);
    spacing = f.Vec2("spacing", spacing);
    startCorner = f.Enum("startCorner", startCorner,
                         {{"UpperLeft", GridCorner::UpperLeft},
                          {"UpperRight", GridCorner::UpperRight},
                          {"LowerLeft", GridCorner::LowerLeft},
                          {"LowerRight", GridCorner::LowerRight}},
                         "grid: unknown start corner");
    startAxis = f.Enum("startAxis", startAxis,
                       {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}},
                       "grid: unknown start axis");
    constraint = f.Enum("constraint", constraint,
                        {{"Flexible", GridConstraint::Flexible},
                         {"FixedColumnCount", GridConstraint::FixedColumnCount},
                         {"FixedRowCount", GridConstraint::FixedRowCount}},
                        "grid: unknown constraint");
    constraintCount = f.Int("constraintCount", constraintCount);
}

// ---- LinearLayout ----

glm::vec2 LinearLayout::ChildSize(RectTransform* child) const {
    // Each axis is chosen separately: the preferred size where the layout controls it, the child's
    // own size otherwise.
    glm::vec2 pref = PreferredOf(child), now = child->Size();
    return {controlWidth ? pref.x : now.x, controlHeight ? pref.y : now.y};
}

void LinearLayout::Arrange(const std::vector<RectTransform*>& children, glm::vec2 size) {
    size_t n = children.size();
    if (n == 0) return;
    // m is the index of the axis the children follow and c the one across it, so the same code
    // serves rows and columns.
    int m = m_Axis, c = 1 - m;
    glm::vec2 padStart(padding.left, padding.top);
    glm::vec2 avail(size.x - padding.left - padding.right, size.y - padding.top - padding.bottom);
    bool control[2] = {controlWidth, controlHeight};
    bool expand[2] = {expandWidth, expandHeight};

    std::vector<glm::vec2> sizes;
    // n is unsigned; the return above for an empty list keeps n - 1 from wrapping round.
    float total = spacing * float(n - 1);
    for (RectTransform* child : children) {
        glm::vec2 s = ChildSize(child);
        // Stretching across needs both flags. With expand alone the child keeps its size and is
        // only aligned.
        if (control[c] && expand[c]) s[c] = avail[c];
        sizes.push_back(s);
        total += s[m];
    }
    float spare = avail[m] - total;
    float slotExtra = 0.f, pos = padStart[m];
    // Take 300 available and three children of 80 with spacing 10: the total is 260 and 40 is
    // spare. With control each child grows to about 93.3; without it each gets a slot 13.3 longer
    // and keeps its size.
    if (expand[m] && spare > 0.f) {
        if (control[m])
            for (auto& s : sizes)
                s[m] += spare / float(n);
        else
            slotExtra = spare / float(n);
    } else {
        // Spare can be negative here. At 20 too long, a centred row starts 10 before the padding
        // edge and an end-aligned one 20 before it.
        pos += spare * AlignFraction(m);
    }
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 s = sizes[i];
        // Places the child within its widened slot; slotExtra is zero in the other cases.
        float mainPos = pos + slotExtra * AlignFraction(m);
        float crossPos = padStart[c] + (avail[c] - s[c]) * AlignFraction(c);
        glm::vec2 topLeft = m == 0 ? glm::vec2(mainPos, crossPos) : glm::vec2(crossPos, mainPos);
        children[i]->PlaceFromTopLeft(topLeft, s);
        pos += s[m] + slotExtra + spacing;
    }
}

// Adds sizes along the main axis and takes the largest across it. Expansion is left out, as it
// only spreads space beyond this size. With no children the result is the padding alone.
glm::vec2 LinearLayout::PreferredSize() const {
    int m = m_Axis, c = 1 - m;
    glm::vec2 out(0.f);
    int count = 0;
    EachChild([&](RectTransform* child) {
        glm::vec2 s = ChildSize(child);
        out[m] += s[m];
        out[c] = std::max(out[c], s[c]);
        ++count;
    });
    if (count > 0) out[m] += spacing * float(count - 1);
    return out + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LinearLayout::AppendSettings(std::vector<float>& out) const {
    out.insert(out.end(),
               {spacing, float(controlWidth), float(controlHeight), float(expandWidth), float(expandHeight)});
}

void LinearLayout::ReadFields(const FieldReader& f) {
    LayoutGroup::ReadFields(f);
    spacing = f.Float("spacing", spacing);
    controlWidth = f.Bool("controlWidth", controlWidth);
    controlHeight = f.Bool("controlHeight", controlHeight);
    expandWidth = f.Bool("expandWidth", expandWidth);
    expandHeight = f.Bool("expandHeight", expandHeight);
}

// ---- passes ----

void Layout::RebuildNow(RectTransform* rect) {
    // Applies the enabled groups whether dirty or not, in one round. A change that only shows up
    // after a group has had its turn is left for RunDirtyPass.
    if (!rect) return;
    for (LayoutGroup* g : rect->gameObject()->FindAllInChildren<LayoutGroup>(false))
        if (g->enabled()) g->Apply();
}

// The limit of four rounds keeps groups that go on changing each other from looping forever; what
// is still dirty waits for the next call.
void Layout::RunDirtyPass() {
    // A parent's pass can change a nested layout's size, so go again while anything moved.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<Ref<LayoutGroup>> dirty;
        for (auto& r : LiveLayoutGroups()) {
            LayoutGroup* g = r.Get();
            // A detached group stays in the live list and is merely passed over until it is
            // attached again.
            if (g && g->IsActiveAndEnabled() && !g->gameObject()->IsDetached() && g->IsDirty())
                dirty.push_back(r);
        }
        if (dirty.empty()) return;
        // Hierarchy order gives the same sequence however the groups were enabled; groups that
        // compare equal keep their order in the live list.
        std::stable_sort(dirty.begin(), dirty.end(),
                         [](const Ref<LayoutGroup>& a, const Ref<LayoutGroup>& b) {
                             return HierarchyLess(a->gameObject(), b->gameObject());
                         });
        // Checked again at its turn, because the work done since the list was gathered may have
        // removed the group or already brought it up to date.
        for (auto& r : dirty)
            if (LayoutGroup* g = r.Get(); g && g->IsDirty()) g->Apply();
    }
}

// Forgets the groups without disabling them; one that is still enabled gets no dirty pass until
// its OnEnabled runs again.
void Layout::Reset() {
    LiveLayoutGroups().clear();
}

} // namespace engine
