// Grids that place their own children, tween presets, sprite cyclers, the squat-screen
// button and the auto-binder's naming rule.
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "shell/forms/ComponentAutoBind.h"
#include "shell/forms/FormCopies.h"
#include "shell/forms/FormTestSupport.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/TweenerUtils.h"
#include "shell/forms/WidgetHelpers.h"

namespace formtest {
namespace {

using WidgetUtilityTest = FormTest;

// Makes a child with a rect transform of the given size. UseTransform comes first, because the
// size belongs to the RectTransform it returns. The scene owns the object, and callers just borrow
// the pointer.
engine::RectTransform* RectChild(engine::GameObject* parent, const std::string& name, glm::vec2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* rect = o->UseTransform<engine::RectTransform>();
    rect->SetSizeOffset(size);
    return rect;
}

TEST_F(WidgetUtilityTest, CustomGridCentresItsRowsAtTheEndOfTheFrame) {
    engine::GameObject* grid = engine::GameObject::Create("grid");
    grid->UseTransform<engine::RectTransform>();
    auto* group = grid->AddComponent<Moru::CustomGridGroup>();
    // Seven cells in rows of up to three give rows of 3, 3 and 1.
    group->maxCol = 3;
    group->spacing = {10.f, 10.f};
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(RectChild(grid, "cell" + std::to_string(i), {100.f, 50.f}));
    // Moves one cell far off its place, so that the check right after ReFreshGrid can see that
    // nothing has been laid out yet.
    cells[1]->SetAnchorPos({999.f, 999.f});
    group->ReFreshGrid();
    EXPECT_EQ(cells[1]->anchorPos(), glm::vec2(999.f)); // not before the frame ends
    Frame();
    ASSERT_EQ(group->childsRow.size(), 3u);
    EXPECT_EQ(group->childsRow[2].size(), 1u);
    // A column step is 100 + 10 = 110 and a row step 50 + 10 = 60. Three columns centred on 0
    // stand at -110, 0 and 110, and three rows at -60, 0 and 60, with the first row at the lowest
    // y.
    EXPECT_EQ(cells[0]->anchorPos(), glm::vec2(-110.f, -60.f));
    EXPECT_EQ(cells[1]->anchorPos(), glm::vec2(0.f, -60.f));
    EXPECT_EQ(cells[5]->anchorPos(), glm::vec2(110.f, 0.f));
    // The last row holds a single cell and is centred by itself, so x is 0 and not the -110 of a
    // first column.
    EXPECT_EQ(cells[6]->anchorPos(), glm::vec2(0.f, 60.f));

    // Without a column count every child shares one row.
    group->maxCol = 0;
    group->ReFreshGrid();
    Frame();
    ASSERT_EQ(group->childsRow.size(), 1u);
    // Seven cells in one row reach three steps to either side of the middle: 3 x 110 = 330.
    EXPECT_EQ(cells[0]->anchorPos(), glm::vec2(-330.f, 0.f));
}

TEST_F(WidgetUtilityTest, TweenGridFillsRowsFromTheTopLeftAndGrowsByWholeRows) {
    engine::GameObject* content = engine::GameObject::Create("content");
    content->UseTransform<engine::RectTransform>()->SetSizeOffset({500.f, 300.f});
    engine::RectTransform* gridRect = RectChild(content, "grid", {500.f, 300.f});
    gridRect->SetPivot({0.f, 1.f}); // scroll content hangs from its top-left corner
    auto* grid = gridRect->gameObject()->AddComponent<Moru::GridLoyoutGroupTween>();
    grid->CellSize = {100.f, 120.f};
    grid->Spacing = {25.f, 10.f};
    grid->minCount = 1;
    grid->SetRowNum();
    // Four cells of 100 with three gaps of 25 take 475 of the 500 wide grid. A fifth would need
    // 600.
    EXPECT_EQ(grid->rowNum, 4);
    // Index 5 is column 1 of row 1. Positions are cell centres measured from the top-left corner:
    // x is 125 + 50 = 175 and y is -(130 + 60) = -190.
    EXPECT_EQ(grid->calculateTarget(5), glm::vec3(175.f, -(1.5f * 120.f + 10.f), 0.f));

    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(RectChild(content, "cell", {100.f, 120.f}));
        // Index -1 appends, and a time of 0 puts the cell in its place at once, so the checks
        // below need no frame in between.
        grid->AddChild(cells.back(), -1, 0.f, platform::Ease::Linear);
    }
    // A cell is renamed to its index in the grid. All five were created with the name "cell".
    EXPECT_EQ(cells[4]->gameObject()->name(), "4");
    EXPECT_EQ(cells[4]->localPosition(), grid->calculateTarget(4));
    EXPECT_TRUE(grid->isExpend);
    // The fifth cell starts a second row, and the height grows by a whole row step, 120 + 10 =
    // 130. Two rows would fit into the 300 already there; the growth goes by the row count beyond
    // minCount and not by the space used.
    EXPECT_FLOAT_EQ(gridRect->rect().height, 300.f + 130.f);

    // Inserted at the front: it pops in, the others slide one cell on together.
    engine::RectTransform* first = RectChild(content, "new", {100.f, 120.f});
    // Inserting at 0 moves the later cells up one index, so cells[0] heads for slot 1 and cells[4]
    // for slot 5.
    grid->AddChild(first, 0, 0.5f, platform::Ease::Linear);
    EXPECT_EQ(first->transform()->SiblingIndex(), 0);
    // The new cell starts at scale 0 and grows during the tween, while the others slide.
    EXPECT_EQ(first->localScale(), glm::vec3(0.f));
    // Slightly longer than the 0.5 second tween, so the cells have arrived and can be compared
    // exactly.
    Seconds(0.6f);
    EXPECT_EQ(first->localScale(), glm::vec3(1.f));
    EXPECT_EQ(cells[0]->localPosition(), grid->calculateTarget(1));
    EXPECT_EQ(cells[4]->localPosition(), grid->calculateTarget(5));
}

TEST_F(WidgetUtilityTest, FittedGridsGrowByStartedRowsPastTheRowsTheyShow) {
    using Moru::GridFit;
    using Moru::RowsInView;
    constexpr auto H = engine::RectAxis::Horizontal;
    // A 200 x 300 view; cells of 50 x 90 with gaps of 10: a row step of 100, a column step of 60.
    struct Case {
        const char* what;
        int minRows, perRow;
        GridFit fit;
        int count;
        // The expected size along the axis of the fit: the height for rows, the width for columns.
        float length;
    } cases[] = {
        {"fits the first rows", 2, 4, {}, 8, 300.f},
        {"one started row more", 2, 4, {}, 9, 400.f},
        {"two started rows more", 2, 4, {}, 13, 500.f},
        {"rows that fit the view, all shown", RowsInView, 4, {}, 12, 300.f},
        {"rows that fit the view, one more", RowsInView, 4, {}, 13, 400.f},
        {"keeping its anchors", RowsInView, 4, {.pin = false}, 13, 400.f},
        {"columns of one line", 5, 1, {.axis = H}, 7, 320.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* view = engine::GameObject::Create("view");
        view->UseTransform<engine::RectTransform>()->SetSizeOffset({200.f, 300.f});
        engine::RectTransform* grid = RectChild(view, "grid", {200.f, 300.f});
        // An offset that is not zero, so the case that keeps its anchors can show that the
        // position was left alone too.
        grid->SetAnchorPos({5.f, 7.f});
        auto* layout = grid->gameObject()->AddComponent<engine::GridLayout>();
        layout->cellSize = {50.f, 90.f};
        layout->spacing = {10.f, 10.f};
        Moru::FitGridRows(grid->gameObject(), c.count, c.minRows, c.perRow, c.fit);
        // The axis doubles as the index into the vectors below: 0 is x and 1 is y.
        const int axis = int(c.fit.axis);
        EXPECT_FLOAT_EQ(grid->rect().size()[axis], c.length);
        // A pinned grid has both anchors on the edge it grows away from. Anchored in the middle,
        // it would spread to both sides as it gets longer.
        if (c.fit.pin) {
            // Hung from the top edge, or from the left edge for columns.
            const float edge = axis == 1 ? 1.f : 0.f;
            EXPECT_EQ(grid->anchorMin()[axis], edge);
            EXPECT_EQ(grid->anchorMax()[axis], edge);
        } else {
            EXPECT_EQ(grid->anchorMin(), glm::vec2(0.5f));
            EXPECT_EQ(grid->anchorPos(), glm::vec2(5.f, 7.f));
        }
        engine::Destroy(view);
    }

    // Nothing to fit to: no row size to count the view's rows by, or no parent rect.
    engine::GameObject* view = engine::GameObject::Create("view");
    view->UseTransform<engine::RectTransform>()->SetSizeOffset({200.f, 300.f});
    engine::RectTransform* flat = RectChild(view, "flat", {200.f, 300.f});
    auto* layout = flat->gameObject()->AddComponent<engine::GridLayout>();
    // With no cell size and no spacing set, the row step is zero and the view's height cannot be
    // divided into rows. The grid must keep its size.
    layout->cellSize = glm::vec2(0.f);
    Moru::FitGridRows(flat->gameObject(), 9, RowsInView, 4);
    EXPECT_EQ(flat->sizeOffset(), glm::vec2(200.f, 300.f));
    engine::GameObject* loose = engine::GameObject::Create("loose");
    auto* looseRect = loose->UseTransform<engine::RectTransform>();
    looseRect->SetSizeOffset({200.f, 300.f});
    loose->AddComponent<engine::GridLayout>();
    // Nine items at four to a row start three rows against the one shown, so with a parent rect
    // this grid would grow. Without one it is left as it is.
    Moru::FitGridRows(loose, 9, 1, 4);
    EXPECT_EQ(looseRect->sizeOffset(), glm::vec2(200.f, 300.f));
}

TEST_F(WidgetUtilityTest, FittedCopiesDropTheOldestAndHideThemAtOnceWhenAsked) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden at once" : "destroyed at the frame's end");
        engine::GameObject* parent = engine::GameObject::Create("list");
        engine::GameObject* tmpl = engine::GameObject::Create("card");
        // The template is inactive, yet the copies are expected to be active, so FitCopies has to
        // switch them on itself.
        tmpl->SetActive(false);
        std::vector<engine::Ref<engine::Transform>> copies;
        // Turns a new copy into what the list stores, here its transform.
        auto wrap = [](engine::GameObject* copy) { return copy->transform(); };
        Moru::FitCopies(copies, 3, tmpl, parent, wrap);
        ASSERT_EQ(copies.size(), 3u);
        // Plain pointers to the three copies, so that the dropped ones can still be looked at once
        // they have left the list. That holds until the frame ends, when they are destroyed.
        std::vector<engine::GameObject*> made;
        for (auto& c : copies) {
            EXPECT_TRUE(c->gameObject()->IsActiveSelf());
            made.push_back(c->gameObject());
        }

        Moru::FitCopies(copies, 1, tmpl, parent, wrap, {.hideDropped = hide});
        ASSERT_EQ(copies.size(), 1u);
        // Going from three to one removes from the front, so the newest copy is the one that
        // stays.
        EXPECT_EQ(copies[0]->gameObject(), made[2]);
        // Without hideDropped the dropped copies stay active until the end of the frame and would
        // be drawn or laid out once more. With it they are switched off at once.
        EXPECT_EQ(made[0]->IsActiveSelf(), !hide);
        EXPECT_EQ(made[1]->IsActiveSelf(), !hide);
        Frame();
        // The frame carries out the pending destruction, and both ways end with the same single
        // child.
        EXPECT_EQ(parent->transform()->ChildCount(), 1u);
        engine::Destroy(parent);
        engine::Destroy(tmpl);
    }
}

TEST_F(WidgetUtilityTest, SpriteCyclersSwitchAsTheirRulesSay) {
    engine::GameObject* go = engine::GameObject::Create("anim");
    auto* image = go->AddComponent<engine::Image>();
    auto* ani = go->AddComponent<Moru::ImageAni>();
    ani->sprites = {"a", "b", "c"};
    ani->duration = 0.1f;
    Frame();
    EXPECT_EQ(image->spriteName(), "b"); // at once, to the second
    // A little over one duration of 0.1 and less than two, so exactly one more switch takes place.
    Seconds(0.12f);
    EXPECT_EQ(image->spriteName(), "c");

    engine::GameObject* sw = engine::GameObject::Create("switch");
    auto* swImage = sw->AddComponent<engine::Image>();
    auto* tool = sw->AddComponent<Moru::SpriteSwitchTool>();
    tool->allSp = {"x", "y", "z"};
    std::vector<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        Frame();
        // Notes a sprite when it differs from the last one noted, so frames that show the same
        // sprite count once and the list reads as a sequence of switches.
        if (shown.empty() || shown.back() != swImage->spriteName()) shown.push_back(swImage->spriteName());
    }
    // The last of the list is never shown.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "z"), 0);
    EXPECT_EQ((std::vector<std::string>{shown[0], shown[1], shown[2]}),
              (std::vector<std::string>{"x", "y", "x"}));
}

// The rule goes by height over width: 2048 / 1536 is about 1.33 and 1350 / 1000 is 1.35, and both
// move the button down by 50. At 1920 / 1080, about 1.78, it stays.
TEST_F(WidgetUtilityTest, ButtonsMoveDownOnSquatScreensOnly) {
    struct Case {
        int width, height;
        float y;
    };
    for (const Case& c : {Case{1536, 2048, -50.f}, Case{1080, 1920, 0.f}, Case{1000, 1350, -50.f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is set before the button becomes active, because the button picks its place at
        // that moment.
        runtime->Backend().Resize(c.width, c.height);
        engine::GameObject* go = engine::GameObject::Create("button");
        // Kept inactive until the rect transform and the component are both there. Activating it
        // then does the move, and the check follows without a frame.
        go->SetActive(false);
        go->UseTransform<engine::RectTransform>();
        go->AddComponent<Moru::ButtonAdaptation>();
        go->SetActive(true);
        EXPECT_FLOAT_EQ(go->Get<engine::RectTransform>()->anchorPos().y, c.y);
    }
}

TEST_F(WidgetUtilityTest, MasksCoverTheCanvasForTheirTimeAndFlyingIconsEndAtTheTarget) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->UseTransform<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // A second child, so that being the last one, drawn over the rest, says something about the
    // mask.
    engine::GameObject::Create("other", canvas);
    int masks = 0;
    // The canvas is not passed in: the mask has to find it by itself. The callback runs when its
    // 0.5 seconds are over.
    engine::GameObject* block = Moru::TweenerUtils::OpenUIMask(0.5f, [&] { ++masks; });
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(canvas->transform()->Child(canvas->transform()->ChildCount() - 1)->gameObject(), block);
    // Fully transparent: this mask covers the canvas without being seen.
    EXPECT_FLOAT_EQ(block->Get<engine::Image>()->color.w, 0.f);

    // The three times add up to 0.8 seconds. At 0.45 the mask is still near full strength, at 0.6
    // it has not finished, and by 1.0 it is gone and its callback has run.
    engine::GameObject* fade =
        Moru::TweenerUtils::OpenGradualChangeMask(0.2f, 0.3f, 0.3f, false, [&] { ++masks; });
    auto* group = fade->Get<engine::FadeGroup>();
    // Both masks destroy themselves when their time is up. The references can be asked afterwards
    // whether the object still lives, which the plain pointers cannot.
    engine::Ref<engine::GameObject> blockRef(block), fadeRef(fade);
    Seconds(0.45f);
    EXPECT_GT(group->alpha, 0.8f);
    Seconds(0.15f);
    EXPECT_FALSE(blockRef.IsAlive());
    EXPECT_EQ(masks, 1);
    Seconds(0.4f);
    EXPECT_FALSE(fadeRef.IsAlive());
    EXPECT_EQ(masks, 2);

    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b");
    int arrived = 0;
    Moru::TweenerUtils::PlayExploreUI({a, b}, {0.f, 0.f, 0.f}, {100.f, 50.f, 0.f}, 20.f, [&] { ++arrived; });
    Seconds(1.3f);
    // The callback runs once for each icon, not once for the whole flight.
    EXPECT_EQ(arrived, 2);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_LT(glm::distance(b->transform()->position(), glm::vec3(100.f, 50.f, 0.f)), 1e-3f);

    // Halfway along, the straight line is at (5, 2, 2), and the full height of 5 is added to y
    // there, which gives 7.
    const glm::vec3 top = Moru::TweenerUtils::Parabola({0.f, 1.f, 0.f}, {10.f, 3.f, 4.f}, 5.f, 0.5f);
    EXPECT_EQ(top, glm::vec3(5.f, 7.f, 2.f));
}

TEST_F(WidgetUtilityTest, AutoBindNamesFieldsByPrefixAndRejectsUnknownOnes) {
    Moru::DefaultAutoBindRuleHelper rule;
    struct Case {
        const char* name;
        bool valid;
        std::vector<std::string> fields, types;
    };
    // The part after the last underscore is the name, and each part before it is a prefix that
    // yields one field and one type. "Btn_Img_Ok" gives Btn_Ok as a Button and Img_Ok as an Image.
    // A name without a prefix is not valid. An unknown prefix such as Foo also makes the result
    // false, but the fields found for the known ones stay in the lists.
    const Case cases[] = {
        {"Btn_Img_Ok", true, {"Btn_Ok", "Img_Ok"}, {"Button", "Image"}},
        {"Txt_Title", true, {"Txt_Title"}, {"Text"}},
        {"Plain", false, {}, {}},
        {"Img_Foo_Ok", false, {"Img_Ok"}, {"Image"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object has a name and no components added, so the rule judges by the name alone.
        auto target = engine::GameObject::CreateDetached(c.name);
        std::vector<std::string> fields, types;
        EXPECT_EQ(rule.IsValidBind(*target, fields, types), c.valid);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(types, c.types);
    }
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Foo"));
    EXPECT_EQ(rule.Prefixes().size(), 22u);

    engine::GameObject* panel = engine::GameObject::Create("panel");
    // The panel stays inactive until the tool has read its fields, so the bindings are there when
    // activation wakes it.
    panel->SetActive(false);
    engine::GameObject::Create("Btn_Ok", panel)->AddComponent<engine::Image>();
    auto* tool = panel->AddComponent<Moru::ComponentAutoBindTool>();
    tool->ReadFields(
        engine::FieldReader(nlohmann::json{{"bindComs", {{{"path", "Btn_Ok"}, {"type", "Image"}}}}}));
    panel->SetActive(true);
    // Bindings are fetched by their index in bindComs, and the type asked for has to match the
    // component bound there.
    EXPECT_NE(tool->GetBindComponent<engine::Image>(0), nullptr);
    // The wrong type at a good index and an index past the single entry both give null, and each
    // logs its own error, checked below.
    EXPECT_EQ(tool->GetBindComponent<engine::Text>(0), nullptr);
    EXPECT_EQ(tool->GetBindComponent<engine::Image>(1), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "类型无效"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "索引无效"));
}

} // namespace
} // namespace formtest
