/*
 * Exercises the bottom tab bar and the foldable right-hand menu: where the highlight goes as forms
 * open and close, how tall the menu gets, which buttons and slots show as features unlock, and
 * what the combat-power box opens. Clicks and direct OpenUI calls go in; the tests then read the
 * bar's fields, the visible objects or a shared journal. Fixture forms write the highlight into
 * that journal at the moment they open, which is how the order of highlight and form is proved.
 * Features have to be unlocked after Start and before their tabs are clicked.
 */
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "engine/Log.h"
#include "colony/ui/MainForms.h"
#include "engine/ui/Layout.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::UIFormId;

// Fetched from the manager on each call, so no pointer is held across a Restart; null when the
// form is absent or of another type.
Moru::UIMain* Main() {
    return dynamic_cast<Moru::UIMain*>(Moru::GameUIMgr::Instance()->uiMain.Get());
}
Moru::UIMainLow* Low() {
    return dynamic_cast<Moru::UIMainLow*>(Moru::GameUIMgr::Instance()->uiMainLow.Get());
}

// A big form of the tab bar: journals its opening with where the bar's highlight stood.
class TrackedForm : public engine::ComponentT<TrackedForm, framework::UIFormLogic> {
public:
    // The journal gets the highlight's numeric id, or -1 when the main form or its bar is not
    // there.
    void OnOpen(const framework::UserData& u) override {
        framework::UIFormLogic::OnOpen(u);
        auto* bar = Main() ? Main()->bottomPanel.Get() : nullptr;
        harness::Journal().push_back("open " + gameObject()->name() + " at " +
                                     std::to_string(bar ? int(bar->curHighlightUIFormId) : -1));
    }
    void OnClose(bool shutdown, const framework::UserData& u) override {
        harness::Journal().push_back("close " + gameObject()->name());
        framework::UIFormLogic::OnClose(shutdown, u);
    }
};

class SidePanelTest : public ColonyUiTest {
protected:
    // Order matters: the logic type is registered and the fixture prefabs are written before
    // StartColony, so the forms are already the journaling ones when the colony comes up. Both
    // main forms must exist afterwards, as the helpers dereference them.
    void Start(std::initializer_list<const char*> fixtureForms = {}) {
        Prepare(false);
        framework::RegisterUIFormLogic<TrackedForm>("Test.TrackedForm");
        for (const char* asset : fixtureForms)
            content->WriteJson(
                std::string("Assets/GameMain/Prefabs/UI/") + asset + ".prefab",
                {{"name", asset},
                 {"components", {{{"type", "RectTransform"}}, {{"type", "Test.TrackedForm"}}}}});
        StartColony();
        ASSERT_NE(Main(), nullptr);
        ASSERT_NE(Low(), nullptr);
    }
    static void Unlock(std::initializer_list<Moru::SystemType> types) {
        for (auto t : types)
            Moru::SystemMgr::Instance()->UnlockSystem(t, false);
    }
    // Keeps the entries whose object name begins with UI, in the order they happened, so other
    // journal lines do not disturb the comparison.
    static std::vector<std::string> Forms() {
        std::vector<std::string> out;
        for (const auto& j : harness::Journal())
            if (j.starts_with("open UI") || j.starts_with("close UI")) out.push_back(j);
        return out;
    }
    Moru::UIBottomPanel& Bar() { return *Main()->bottomPanel; }
};

TEST_F(SidePanelTest, TheHighlightFollowsTheTabsAndTheMiddleFormsOpenedElsewhere) {
    Start({"UIPlantCollection", "UIWar", "UIStore"});
    Unlock({Moru::SystemType::Food, Moru::SystemType::War, Moru::SystemType::Shop});
    Frames(2);
    // The journal holds the highlight as an integer, so the expected ids are turned into the same
    // text.
    const std::string food = std::to_string(int(UIFormId::UIPlantCollection));
    const std::string war = std::to_string(int(UIFormId::UIWar));
    driver->Click(Main(), "BottomPanel/LeftGrid/FoodButton/Button");
    Frames(10);
    driver->Click(Main(), "BottomPanel/LeftGrid/FoodButton/Button"); // its own tab: nothing
    Frames(10);
    // Had the repeated click reopened or closed the food form, the list compared below would hold
    // extra entries.
    driver->Click(Main(), "BottomPanel/RightGrid/War/Button");
    Frames(10);
    // The highlight has moved before the next form shows.
    EXPECT_EQ(Forms(),
              (std::vector<std::string>{"open UIPlantCollection(Clone) at " + food,
                                        "close UIPlantCollection(Clone)", "open UIWar(Clone) at " + war}));
    EXPECT_EQ(Bar().curHighlightUIFormId, UIFormId::UIWar);
    const float warX = UiDriver::Find(Main(), "BottomPanel/RightGrid/War/Button")->transform()->position().x;
    EXPECT_FLOAT_EQ(UiDriver::Find(Main(), "BottomPanel/SelectedBg")->transform()->position().x, warX);

    // The shop from its tab, then a "Middle" form opened elsewhere: the group keeps one
    // form, the shop's close sends the highlight home and the newcomer leaves it there.
    driver->Click(Main(), "BottomPanel/LeftGrid/Shop/Button");
    Frames(10);
    EXPECT_EQ(Bar().curHighlightUIFormId, UIFormId::UIShop);
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIRoomHall);
    Frames(10);
    ASSERT_NE(Form(UIFormId::UIRoomHall), nullptr);
    EXPECT_EQ(Form(UIFormId::UIShop), nullptr);
    // The two ids go back to Undefined because the hall form has no tab, while curUIForm still
    // follows it as the form now occupying the group.
    EXPECT_EQ(Bar().curHighlightUIFormId, UIFormId::Undefined);
    EXPECT_EQ(Bar().curUIFormId, UIFormId::Undefined);
    EXPECT_EQ(Bar().curUIForm.Get(), Form(UIFormId::UIRoomHall));

    // One of the six opened by a jump lights its own button; its close, the hall button.
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIWar);
    Frames(10);
    EXPECT_EQ(Bar().curUIFormId, UIFormId::UIWar);
    EXPECT_EQ(Bar().curHighlightUIFormId, UIFormId::UIWar);
    Moru::GameUIMgr::Instance()->CloseUI(Form(UIFormId::UIWar));
    Frames(10);
    EXPECT_EQ(Bar().curHighlightUIFormId, UIFormId::Undefined);
    // Closing also empties the handle, so the bar no longer refers to the closed form.
    EXPECT_EQ(Bar().curUIForm.Get(), nullptr);
}

TEST_F(SidePanelTest, TheFoldMenuIsCellAndSpacingPerButtonPlusAHalfOpenAndAHundredShut) {
    Start();
    Unlock({Moru::SystemType::War, Moru::SystemType::ExpandMenu});
    auto* right = Low()->rightPanel.Get();
    auto* grid = UiDriver::Find(Low(), "RightPanel/Menu/BtnGrid");
    auto* layout = grid->Get<engine::GridLayout>();
    ASSERT_NE(layout, nullptr);
    // The height expected further down is worked out for four buttons, so another count must stop
    // the test here.
    ASSERT_EQ(grid->ChildCount(), 4u);
    // One button takes 100 + 20 = 120, so four of them and a half come to 480 + 60 = 540 when
    // open.
    layout->cellSize = {100.f, 100.f};
    layout->spacing = {0.f, 20.f};
    // Called after the layout is changed, so the menu is set up with the new cell and spacing.
    right->SetExpandMenu();
    Frames(2);
    auto* background = UiDriver::Find(Low(), "RightPanel/Menu/Expand")->Get<engine::RectTransform>();
    auto* fold = UiDriver::Find(Low(), "RightPanel/Menu/Expand/Button");
    // Kept to show that unfolding changes the height and leaves the width alone.
    const float wide = background->sizeOffset().x;
    EXPECT_FLOAT_EQ(background->sizeOffset().y, 100.f);
    EXPECT_FALSE(UiDriver::Shown(grid));
    driver->Click(fold);
    EXPECT_TRUE(right->isExpand);
    EXPECT_FLOAT_EQ(background->sizeOffset().y, 540.f);
    EXPECT_FLOAT_EQ(background->sizeOffset().x, wide);
    EXPECT_TRUE(UiDriver::Shown(grid));
    EXPECT_NEAR(fold->transform()->localEuler().z, 180.f, 1e-3f);
    driver->Click(fold);
    EXPECT_FLOAT_EQ(background->sizeOffset().y, 100.f);
    EXPECT_FALSE(UiDriver::Shown(grid));
    // Binding again never stacks the fold button's action.
    right->SetExpandMenu();
    right->SetExpandMenu();
    driver->Click(fold);
    EXPECT_TRUE(right->isExpand);
    // The guide sets the state outright.
    right->SetExpandMenu(false);
    // The last click left the menu open, so the shut height here comes from the explicit false.
    EXPECT_FLOAT_EQ(background->sizeOffset().y, 100.f);
}

TEST_F(SidePanelTest, AtStartTheMenuWaitsForTheWarFeatureAndTheForestButtonForItsOwn) {
    Start();
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Low(), "RightPanel/Menu")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Low(), "RightPanel/Menu/BtnGrid/ForestButton")));
    // The ant count: every ant the save counts, over the queen's limits.
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(Low(), "RightPanel/AntButton/Text")),
              std::to_string(Moru::SaveWorldMgr::Instance().GetTotalAntNum()) + "/" +
                  std::to_string(World().roomQueen.workAntLimit + World().roomQueen.shortLimit +
                                 World().roomQueen.remoteLimit));

    // Restarting after the unlock tests what the menu shows from start-up, rather than its
    // reaction to a live unlock.
    Unlock({Moru::SystemType::War, Moru::SystemType::ExpandMenu, Moru::SystemType::ForestMap});
    Restart();
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(Low(), "RightPanel/Menu")));
    auto* forest = UiDriver::Find(Low(), "RightPanel/Menu/BtnGrid/ForestButton");
    // Reads the button's own flag, so a folded grid around it does not affect the answer.
    EXPECT_TRUE(forest->IsActiveSelf());
    // Badges wait for the red points.
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Main(), "BottomPanel/LeftGrid/Hatch/RedPoint")));
}

TEST_F(SidePanelTest, OpenFeaturesFillTheBottomSlotsFromTheLeftAndTheRestSayWhatOpensThem) {
    Start();
    // Slots 0 to 2 hang under LeftBg and the higher ones under RightBg; the result is whether the
    // slot's lock is visible.
    auto lock = [](int slot) {
        const std::string bg = slot <= 2 ? "LeftBg" : "RightBg";
        return UiDriver::Shown(
            UiDriver::Find(Main(), "BottomPanel/" + bg + "/Slot" + std::to_string(slot) + "/Lock"));
    };
    // Sampled before the unlock: if none of these locks had been showing, finding them hidden
    // later would prove nothing.
    const bool before[] = {lock(0), lock(1), lock(3)};
    // Two features of the left group and one of the right.
    Unlock({Moru::SystemType::Shop, Moru::SystemType::Food, Moru::SystemType::War});
    Frames(2);
    // The two left features fill slots 0 and 1 and leave 2 locked; the right one fills slot 3 and
    // leaves 4 locked.
    EXPECT_FALSE(lock(0));
    EXPECT_FALSE(lock(1));
    EXPECT_TRUE(lock(2));
    EXPECT_FALSE(lock(3));
    EXPECT_TRUE(lock(4));
    EXPECT_TRUE(before[0] || before[1] || before[2]) << "a new player's slots start locked";
    // A slot still waiting for its feature says why the feature is locked.
    driver->Click(Main(), "BottomPanel/LeftBg/Slot2");
    EXPECT_TRUE(TipShows("47202"));
}

// The combat-power box opens the combat-power pass.
TEST_F(SidePanelTest, TheCombatPowerBoxOpensThePass) {
    Start();
    // Establishes that the form has a template, so a form missing after the click points to the
    // box itself.
    ASSERT_TRUE(Moru::UIExtension::HasFormTemplate(int(Moru::UIFormId::UINumerical)));
    driver->Click(Main(), "TopPanel/CE");
    Frames(5);
    EXPECT_NE(Form(Moru::UIFormId::UINumerical), nullptr);
    EXPECT_FALSE(TipShows("25150"));
}

} // namespace
} // namespace uitest
