/*
 * Builds small object trees and checks which buttons ScreenWidgets lists, with what label and
 * state, and which path it gives an object. Paths start below the nearest tagged ancestor, so the
 * names of the canvas and of the tagged root do not appear in them. The list is taken after a
 * frame has run, and its entries are looked up by path.
 */
#include <algorithm>

#include "WidgetFixture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ScreenWidgets.h"

using namespace engine;

namespace {
class ScreenWidgetTests : public WidgetTest {
protected:
    // An empty label adds no text child at all, which is the case where the listed label has to
    // come back empty.
    static GameObject* MakeButton(GameObject* parent, const std::string& name, glm::vec2 offset,
                                  const std::string& label = {}) {
        Image* image = MakeImage(parent, name, offset);
        image->gameObject()->AddComponent<Button>();
        if (!label.empty())
            MakeRect(image->gameObject(), "Text", {}, {180.f, 40.f})->AddComponent<Text>()->SetText(label);
        return image->gameObject();
    }
    // Points into the given list, so that list has to outlive the result; null means the path is
    // not listed.
    static const ScreenWidget* Listed(const std::vector<ScreenWidget>& all, const std::string& path) {
        auto it = std::find_if(all.begin(), all.end(), [&](const ScreenWidget& w) { return w.path == path; });
        return it == all.end() ? nullptr : &*it;
    }
};
} // namespace

// A test that drives the window from outside finds buttons by the path the tutorial tables
// use, with the label a player reads on them.
TEST_F(ScreenWidgetTests, ListsTheActiveButtonsWithTheirPathsAndLabels) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* root = MakeRect(canvas, "UI Form Instances", {}, {1080.f, 1920.f});
    root->SetTag("RootUI");
    GameObject* form = MakeRect(MakeRect(root, "UI Group - Default", {}, {1080.f, 1920.f}), "UIMain(Clone)",
                                {}, {1080.f, 1920.f});
    MakeButton(form, "Ok", {0.f, 0.f}, "OK");
    // A button that is not interactable stays in the list, unlike one whose component is disabled.
    MakeButton(form, "Greyed", {0.f, -400.f})->Get<Button>()->SetInteractable(false);
    MakeButton(form, "Off", {0.f, 400.f})->Get<Button>()->SetEnabled(false);
    GameObject* closed = MakeRect(form, "Closed", {}, {100.f, 100.f});
    // Active itself, but left out of the list because its parent is switched off below.
    MakeButton(closed, "Inside", {0.f, 0.f});
    closed->SetActive(false);
    Frame();

    const std::vector<ScreenWidget> all = ScreenWidgets::Pressable();
    ASSERT_EQ(all.size(), 2u) << "the inactive and the switched-off one are not listed";
    const ScreenWidget* ok = Listed(all, "UI Group - Default/UIMain(Clone)/Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->root, "RootUI");
    EXPECT_EQ(ok->label, "OK");
    EXPECT_STREQ(ok->kind, "button");
    EXPECT_TRUE(ok->interactable);
    const ScreenWidget* greyed = Listed(all, "UI Group - Default/UIMain(Clone)/Greyed");
    ASSERT_NE(greyed, nullptr);
    EXPECT_FALSE(greyed->interactable);
    EXPECT_EQ(greyed->label, "");
}

TEST_F(ScreenWidgetTests, PathsRunBelowTheNearestTaggedAncestorOrFromTheTop) {
    GameObject* top = GameObject::Create("World");
    GameObject* tagged = GameObject::Create("Entity Instances", top);
    tagged->SetTag("RootEntity");
    GameObject* pile =
        GameObject::Create("HallFood(Clone)", GameObject::Create("Entity Group - Prop", tagged));
    // Differs from both expected results, so a call that left the tag unwritten would show.
    std::string tag = "x";
    EXPECT_EQ(ScreenWidgets::PathBelowTaggedRoot(*pile, &tag), "Entity Group - Prop/HallFood(Clone)");
    EXPECT_EQ(tag, "RootEntity");
    // Its own tag does not count: the path is below an ancestor.
    EXPECT_EQ(ScreenWidgets::PathBelowTaggedRoot(*tagged, &tag), "World/Entity Instances");
    EXPECT_EQ(tag, "");
}
