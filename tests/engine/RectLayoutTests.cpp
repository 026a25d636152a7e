#include "WidgetFixture.h"
#include "engine/Transform.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
class RectLayout : public WidgetTest {
protected:
    RectTransform* Rect(GameObject* parent, const std::string& name, glm::vec2 offset, glm::vec2 size) {
        return MakeRect(parent, name, offset, size)->GetAll<RectTransform>()[0];
    }
};

void ExpectVec2(glm::vec2 a, glm::vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
} // namespace

TEST_F(RectLayout, AnchorsFollowTheParentsSize) {
    GameObject* canvas = MakeCanvas("Root");
    RectTransform* panel = Rect(canvas, "Panel", {}, {400.f, 300.f});
    // Stretched across the panel with 10 px insets.
    RectTransform* fill = Rect(panel->gameObject(), "Fill", {}, {0.f, 0.f});
    fill->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    fill->SetInsetMin({10.f, 10.f});
    fill->SetInsetMax({-10.f, -10.f});
    // Pinned 20 px below the panel's top edge, 50 high.
    RectTransform* bar = Rect(panel->gameObject(), "Bar", {}, {100.f, 10.f});
    bar->PinToParentEdge(RectEdge::Top, 20.f, 50.f);

    ExpectVec2(fill->Size(), {380.f, 280.f});
    ExpectVec2(glm::vec2(bar->position()), kCentre + glm::vec2(0.f, 150.f - 20.f - 25.f));
    panel->SetSizeOffset({600.f, 500.f});
    ExpectVec2(fill->Size(), {580.f, 480.f});
    ExpectVec2(fill->insetMin(), {10.f, 10.f});
    ExpectVec2(bar->anchorPos(), {0.f, -45.f});
    ExpectVec2(glm::vec2(bar->position()), kCentre + glm::vec2(0.f, 250.f - 45.f));
    auto corners = fill->WorldCorners();
    ExpectVec2(glm::vec2(corners[0]), kCentre + glm::vec2(-290.f, -240.f));
    ExpectVec2(glm::vec2(corners[2]), kCentre + glm::vec2(290.f, 240.f));

    // A move through the plain transform is honoured and kept across the next resize.
    bar->SetPosition(glm::vec3(kCentre + glm::vec2(30.f, 0.f), 0.f));
    ExpectVec2(bar->anchorPos(), {30.f, -250.f});
    panel->SetSize(RectAxis::Vertical, 300.f);
    ExpectVec2(bar->anchorPos(), {30.f, -250.f});
    ExpectVec2(glm::vec2(bar->position()), kCentre + glm::vec2(30.f, 150.f - 250.f));
    // The pivot moves the rect around the anchor position.
    bar->SetPivot({0.f, 1.f});
    EXPECT_EQ(bar->rect().min(), glm::vec2(0.f, -50.f));
}

TEST_F(RectLayout, GridIsAppliedInTheRenderPhaseOrAtOnce) {
    GameObject* canvas = MakeCanvas("Root");
    RectTransform* gridRt = Rect(canvas, "Grid", {}, {660.f, 400.f}); // room for exactly 3 columns
    gridRt->SetPivot({0.5f, 1.f});
    auto* grid = gridRt->gameObject()->AddComponent<GridLayout>();
    grid->cellSize = {200.f, 100.f};
    grid->spacing = {20.f, 10.f};
    grid->padding = {10.f, 10.f, 5.f, 5.f};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(Rect(gridRt->gameObject(), "Cell" + std::to_string(i), {}, {1.f, 1.f}));
    // Stale until the layout pass.
    EXPECT_EQ(cells[3]->Size(), glm::vec2(1.f, 1.f));
    Frame();
    EXPECT_EQ(grid->CellCount(), glm::ivec2(3, 2));
    // Top-left corner of cell i: padding + (cell + spacing) * (column, row), y downwards.
    const glm::vec2 topLeft[] = {{10.f, 5.f}, {230.f, 5.f}, {450.f, 5.f}, {10.f, 115.f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectVec2(cells[size_t(i)]->Size(), {200.f, 100.f});
        ExpectVec2(cells[size_t(i)]->anchorPos(), {topLeft[i].x + 100.f, -topLeft[i].y - 50.f});
    }
    // Adding a child and deactivating another marks the grid dirty; RebuildNow applies it now.
    RectTransform* extra = Rect(gridRt->gameObject(), "Extra", {}, {1.f, 1.f});
    cells[0]->gameObject()->SetActive(false);
    EXPECT_EQ(extra->Size(), glm::vec2(1.f, 1.f));
    Layout::RebuildNow(gridRt);
    ExpectVec2(cells[3]->anchorPos(), {450.f + 100.f, -55.f}); // everyone moved up one place
    ExpectVec2(extra->anchorPos(), {110.f, -165.f});
    ExpectVec2(cells[1]->anchorPos(), {110.f, -55.f});
    // Switched off, it leaves the children where they are.
    grid->SetEnabled(false);
    grid->cellSize = {50.f, 50.f};
    Frame();
    ExpectVec2(extra->Size(), {200.f, 100.f});
    grid->SetEnabled(true);
    Frame();
    ExpectVec2(extra->Size(), {50.f, 50.f});
}

TEST_F(RectLayout, VerticalLayoutStacksAndShares) {
    GameObject* canvas = MakeCanvas("Root");
    RectTransform* col = Rect(canvas, "Column", {}, {300.f, 500.f});
    auto* v = col->gameObject()->AddComponent<VerticalLayout>();
    v->spacing = 10.f;
    v->padding = {0.f, 0.f, 20.f, 0.f};
    RectTransform* a = Rect(col->gameObject(), "A", {}, {100.f, 50.f});
    RectTransform* b = Rect(col->gameObject(), "B", {}, {120.f, 80.f});
    v->childAlignment = TextAlign::UpperCenter;
    Frame();
    ExpectVec2(a->anchorPos(), {150.f, -20.f - 25.f});
    ExpectVec2(b->anchorPos(), {150.f, -20.f - 50.f - 10.f - 40.f});
    // Controlling the size with expand: the column's room is shared out.
    v->controlWidth = v->controlHeight = v->expandWidth = v->expandHeight = true;
    b->gameObject()->AddComponent<Text>()->SetText("abcd"); // preferred 28 x 14
    Frame();
    ExpectVec2(b->Size(), {300.f, 14.f + (480.f - 10.f - 50.f - 14.f) / 2.f});
}

// A label measures what the reader sees: understood tags vanish, anything else is text.
TEST_F(RectLayout, LabelsMeasureTheirVisibleText) {
    GameObject* canvas = MakeCanvas("Root");
    auto* label = Rect(canvas, "Label", {}, {200.f, 40.f})->gameObject()->AddComponent<RichText>();
    struct Case {
        const char* raw;
        const char* visible;
    } cases[] = {
        {"<color=#609240>3/5</color>", "3/5"},
        {"<b>never closed", "never closed"},
        {"<u>x</u>", "<u>x</u>"},
        {"<size=big>s</size>", "<size=big>s</size>"},
        {"a < b > c", "a < b > c"},
    };
    for (auto& c : cases) {
        label->SetText(c.raw);
        EXPECT_EQ(label->VisibleText(), c.visible) << c.raw;
        EXPECT_FLOAT_EQ(label->PreferredSize().x, 7.f * float(std::string(c.visible).size())) << c.raw;
    }
    label->richText = false;
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->VisibleText(), "<b>x</b>");
}

TEST_F(RectLayout, ElasticContentSpringsBackAndInertiaDecays) {
    GameObject* canvas = MakeCanvas("Root");
    RectTransform* view = Rect(canvas, "View", {}, {400.f, 400.f});
    auto* scroll = view->gameObject()->AddComponent<ScrollView>();
    view->gameObject()->AddComponent<Image>();
    scroll->horizontal = false;
    RectTransform* content = Rect(view->gameObject(), "Content", {}, {400.f, 1200.f});
    content->SetPivot({0.5f, 1.f});
    content->SetAnchorPos({0.f, 200.f});
    scroll->content = content;

    // Pull down past the top: elastic lets it follow less than the pointer, then springs back.
    glm::vec2 start = kCentre;
    in.Drag(Next(), start, start - glm::vec2(0.f, 300.f), 3);
    Frame(3);
    float pulled = content->anchorPos().y;
    EXPECT_LT(pulled, 200.f);
    EXPECT_GT(pulled, 200.f - 290.f);
    Frame(60);
    EXPECT_NEAR(content->anchorPos().y, 200.f, 0.5f);
    EXPECT_EQ(scroll->velocity, glm::vec2(0.f));

    // A flick upwards keeps going after release, slows down and stays inside.
    in.Drag(Next(), start, start + glm::vec2(0.f, 120.f), 3);
    Frame(3);
    float released = content->anchorPos().y;
    Frame(2);
    EXPECT_GT(content->anchorPos().y, released);
    Frame(300);
    EXPECT_EQ(scroll->velocity.y, 0.f);
    EXPECT_LE(content->anchorPos().y, 1000.f + 0.5f);
    EXPECT_EQ(content->anchorPos().x, 0.f);
}
