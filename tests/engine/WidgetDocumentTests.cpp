/*
 * Builds widget trees from JSON and checks that the copies work on their own. BuildTemplate turns
 * the parsed text into a template once, and Clone then makes forms from it whose toggles, groups,
 * checkmarks and scroll content refer to objects inside the same copy. The second test covers bad
 * input: an unknown enum name is logged while the template is built, a path that leads nowhere is
 * logged when it is cloned, and an unknown component type throws.
 */
#include "WidgetFixture.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
// A form template the way content writes it: widgets by type name, related widgets by path.
const char* kForm = R"({
  "name": "UIMain", "layer": "UI",
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 3}, {"type": "HitTester"},
                 {"type": "ToggleGroup"}],
  "children": [
    {"name": "Toggle01", "components": [
      {"type": "RectTransform", "anchorPos": [-200, 0], "sizeOffset": [150, 80]},
      {"type": "Image", "sprite": "Common/tab"},
      {"type": "Toggle", "on": true, "group": "..", "checkmark": "Check"}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Toggle02", "components": [
      {"type": "RectTransform", "anchorPos": [200, 0], "sizeOffset": [150, 80]},
      {"type": "Image"},
      {"type": "Toggle", "group": "..", "checkmark": "Check"}],
     "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Btns", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                     "pivot": [0.5, 0], "sizeOffset": [0, 200]}],
     "children": [{"name": "Scroll View", "components": [
        {"type": "RectTransform", "sizeOffset": [600, 200]}, {"type": "Image", "color": [1, 1, 1, 0]},
        {"type": "ScrollView", "content": "Viewport/Content", "viewport": "Viewport", "vertical": false}],
       "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                       "anchorMax": [1, 1], "sizeOffset": [0, 0]}, {"type": "RectMask"}],
         "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeOffset": [1200, 200]},
                        {"type": "HorizontalLayout", "spacing": 10, "childAlignment": "MiddleLeft"}]}]}]}]}
  ]
})";
class Documents : public WidgetTest {};
} // namespace

TEST_F(Documents, ClonedFormsWireTheirOwnWidgets) {
    auto tmpl = SceneDocument::BuildTemplate(nlohmann::json::parse(kForm));
    GameObject* form = Clone(*tmpl);
    EXPECT_EQ(form->name(), "UIMain(Clone)");
    auto* group = form->Get<ToggleGroup>();
    auto* t1 = form->FindChild("Toggle01")->Get<Toggle>();
    auto* t2 = form->FindChild("Toggle02")->Get<Toggle>();
    ASSERT_TRUE(group && t1 && t2);
    // The path ".." is resolved from the toggle's own object, so it leads to the root of this
    // clone and not to the template's.
    EXPECT_EQ(t1->group(), group);
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{t1, t2}));
    // The checkmark image follows the toggle's state: Toggle01 is on in the document, Toggle02 is
    // not, and no frame has run yet.
    EXPECT_TRUE(form->FindChild("Toggle01/Check")->Get<Image>()->enabled());
    EXPECT_FALSE(form->FindChild("Toggle02/Check")->Get<Image>()->enabled());
    EXPECT_EQ(form->FindChild("Toggle01")->Get<Image>()->spriteName(), "Common/tab");
    // The bottom bar stretches along the canvas's bottom edge.
    auto* bar = form->FindChild("Btns")->GetAll<RectTransform>()[0];
    // The anchors span the full 1080 px width and the size offset adds 0 to it. Across the height
    // the anchors meet, so the offset of 200 is the whole height.
    EXPECT_EQ(bar->Size(), glm::vec2(1080.f, 200.f));
    EXPECT_NEAR(bar->position().y, 0.f, 1e-3f);

    // A second copy has its own group: switching one form's tabs leaves the other alone.
    GameObject* other = Clone(*tmpl);
    // Both copies start with the template's order of 3 and cover the same spot, so one has to be
    // lowered for the tap to have a clear target.
    other->Get<Canvas>()->sortOrder = 1; // below the first form
    auto* o2 = other->FindChild("Toggle02")->Get<Toggle>();
    EXPECT_EQ(o2->group(), other->Get<ToggleGroup>());
    in.Tap(Next(), kCentre + glm::vec2(200.f, 0.f), 1);
    Frame(2);
    EXPECT_TRUE(t2->on());
    EXPECT_FALSE(t1->on());
    EXPECT_FALSE(o2->on());
    EXPECT_TRUE(other->FindChild("Toggle01")->Get<Toggle>()->on());
    EXPECT_TRUE(form->FindChild("Toggle02/Check")->Get<Image>()->enabled());

    // Layout cells added at run time are placed in the next render phase.
    auto* content = form->FindChild("Btns/Scroll View/Viewport/Content");
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = GameObject::Create("Cell", content);
        cell->UseTransform<RectTransform>()->SetSizeOffset({100.f, 100.f});
        cell->AddComponent<Image>();
    }
    Frame();
    auto* third = content->Child(2)->GetAll<RectTransform>()[0];
    // Two cells of 100 px and two gaps of 10 come first, and the centre is another 50 px in. The
    // content is 1200 px wide, so this cell spans -380 to -280 px from the view's centre and
    // sticks out past the viewport's left edge at -300. The press below at -320 is on the cell but
    // outside the mask.
    EXPECT_NEAR(third->anchorPos().x, 220.f + 50.f, 1e-3f);
    EXPECT_EQ(form->FindChild("Btns/Scroll View")->Get<ScrollView>()->content.Get(),
              content->GetAll<RectTransform>()[0]);
    // Cells outside the viewport's mask take no presses.
    EXPECT_TRUE(HitNames(kCentre + glm::vec2(-320.f, -960.f + 100.f)).empty());
}

TEST_F(Documents, BadReferencesAreReportedNotFatal) {
    LogCapture log;
    auto tmpl = SceneDocument::BuildTemplate(nlohmann::json::parse(R"({"name": "F", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "mode": "Sideways"}],
      "children": [{"name": "T", "components": [{"type": "RectTransform"}, {"type": "Toggle", "checkmark": "Nope"}]}]})"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Sideways"));
    Clone(*tmpl);
    // Logged by Clone and not before, since widget paths are looked up anew in the copy.
    EXPECT_TRUE(log.Contains(LogType::Error, "Nope"));
    EXPECT_THROW(SceneDocument::BuildTemplate(
                     nlohmann::json::parse(R"({"name": "F", "components": [{"type": "Buttton"}]})")),
                 std::runtime_error);
}
