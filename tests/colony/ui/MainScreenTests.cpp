#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/MainForms.h"
#include "formulas/EquationUtility.h"
#include "colony/ui/MainScreenServices.h"
#include "events/FightEvents.h"
#include "events/MetaEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/UIForm.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveTaskData.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::MainUIAniStyle;

// The main tasks as the tasks subsystem will answer: a text and a bar per task.
struct FixtureTasks : Moru::ITaskMainMgr {
    std::string GetProgMsg(int id, Moru::TaskType, bool) override { return std::to_string(id) + "/10"; }
    // Task 3 reports more than a full bar, so the tracker test can check that the drawn width is
    // capped; other ids report half.
    float GetTaskBar(int id, Moru::TaskType) override { return id == 3 ? 1.5f : 0.5f; }
    std::string GetTaskMsg(int id, Moru::TaskType) override { return "task " + std::to_string(id); }
    // Only records the id. Nothing is paid out and the task's state stays as it was, so a test
    // sees exactly which claims the screen sent.
    void ReceiveMainTask(int id, Moru::TaskType, bool, bool) override { claimed.push_back(id); }
    int TaskJump(int id, Moru::TaskType) override {
        jumps.push_back(id);
        return 0;
    }
    std::vector<int> claimed, jumps;
};

// Adds access to the two main forms and a way to open features without playing up to them.
class MainScreenTest : public ColonyUiTest {
protected:
    // For tests that need no content changes after the copy. Tests that edit or remove files call
    // Prepare and StartColony themselves, with their edits in between.
    void StartRealColony() {
        Prepare(false);
        StartColony();
        ASSERT_NE(Main(), nullptr);
        ASSERT_NE(Low(), nullptr);
    }
    // The cast gives null when no form is held or when it is of another class, which
    // StartRealColony turns into a failed assertion.
    static Moru::UIMain* Main() {
        return dynamic_cast<Moru::UIMain*>(Moru::GameUIMgr::Instance()->uiMain.Get());
    }
    static Moru::UIMainLow* Low() {
        return dynamic_cast<Moru::UIMainLow*>(Moru::GameUIMgr::Instance()->uiMainLow.Get());
    }
    static void Unlock(std::initializer_list<Moru::SystemType> types) {
        for (auto t : types)
            Moru::SystemMgr::Instance()->UnlockSystem(t, false);
    }
};

// Which panels each style moves: the side panels of the lower form, the top and bottom
// panels of the upper form, and the gift glow.
TEST_F(MainScreenTest, EachStyleMovesItsOwnPanels) {
    StartRealColony();
    struct Case {
        MainUIAniStyle style;
        bool sidesOut, topOut;
        int glow; // -1 untouched, 0 hidden, 1 shown
    };
    // The glow column is compared only where it is 0 or 1. OutLeftRight, for example, expects the
    // sides out, the top at its place and makes no check on the glow.
    const Case cases[] = {
        {MainUIAniStyle::OutAll, true, true, -1},        {MainUIAniStyle::BackAll, false, false, 1},
        {MainUIAniStyle::OutLeftRight, true, false, -1}, {MainUIAniStyle::HideUIEff, false, false, 0},
        {MainUIAniStyle::None, false, false, -1},
    };
    engine::GameObject* glow = UiDriver::Find(Low(), "LeftPanel/NetGift/ui_libao1");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.style)));
        // Every case starts from panels that are back in place; the 1.2 s let that movement end,
        // so one case's offset can't leak into the next.
        Moru::UIMainHelper::SetUIAniStyle(MainUIAniStyle::BackAll);
        GameSeconds(1.2f);
        // The glow starts in the state opposite to the expected one: off where the style must show
        // it, on where the style must hide it. Otherwise a style that did nothing would pass.
        glow->SetActive(true);
        if (c.glow == 1) glow->SetActive(false);
        Moru::UIMainHelper::SetUIAniStyle(c.style);
        GameSeconds(1.2f);
        const float left = Low()->leftPanel->transform()->localPosition().x;
        const float top = Main()->topPanel->transform()->localPosition().y;
        // Out means 300 units from the place the form remembered: to the left for the lower form's
        // side panel, upwards for the top panel. The half unit of tolerance absorbs the end of the
        // animation.
        EXPECT_NEAR(left, Low()->leftOriPos.x - (c.sidesOut ? 300.f : 0.f), 0.5f);
        EXPECT_NEAR(top, Main()->topOriPos.y + (c.topOut ? 300.f : 0.f), 0.5f);
        if (c.glow >= 0) {
            EXPECT_EQ(glow->IsActiveSelf(), c.glow == 1);
        }
    }
}

TEST_F(MainScreenTest, TheTrackerShowsTheFirstCompleteTaskElseTheFirstAndTheHintWithNone) {
    auto tasks = std::make_shared<FixtureTasks>();
    Moru::Port<Moru::ITaskMainMgr>::Install(tasks);
    StartRealColony();
    auto& data = *Low()->taskData;
    auto task = [](int id, Moru::TaskState state) {
        auto t = std::make_shared<Moru::UserTaskInfo>();
        t->Id = id;
        t->taskState = state;
        return t;
    };
    engine::GameObject* text = UiDriver::Find(Low(), "TaskMgr/taskTips/Text");
    engine::GameObject* finish = UiDriver::Find(Low(), "TaskMgr/taskTips/finishImg");
    struct Case {
        std::vector<std::shared_ptr<Moru::UserTaskInfo>> tasks;
        std::string shown;
        bool finished;
    };
    // In the first case task 3 wins over task 1, which is listed earlier but not complete, and
    // over task 4, which is complete but listed later; its text is coloured. With none complete
    // the first task shows plain, and an empty list gives the hint text.
    const Case cases[] = {
        {{task(1, Moru::TaskState::Show), task(3, Moru::TaskState::Complete),
          task(4, Moru::TaskState::Complete)},
         "<color=#e2ff8a>task 3</color>",
         true},
        {{task(5, Moru::TaskState::Show), task(6, Moru::TaskState::Show)}, "task 5", false},
        {{}, Moru::FormTips::Text("39022"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        data.unFinishTaskLst = c.tasks;
        // The list was replaced directly, so the tracker has to be told to choose again.
        Low()->SetNextTipTask();
        EXPECT_EQ(UiDriver::TextOf(text), c.shown);
        EXPECT_EQ(finish->IsActiveSelf(), c.finished);
    }
    // A full bar never grows wider than the bar.
    data.unFinishTaskLst = {task(3, Moru::TaskState::Complete)};
    Low()->SetNextTipTask();
    auto* bar = UiDriver::Find(Low(), "TaskMgr/BarBg/Bar")->Get<engine::RectTransform>();
    EXPECT_FLOAT_EQ(bar->sizeOffset().x, Low()->taskBarOriWidth);
    // Tapping a complete task claims it.
    Unlock({Moru::SystemType::Task});
    driver->Click(Low(), "TaskMgr/taskTips");
    EXPECT_EQ(tasks->claimed, std::vector<int>{3});
}

TEST_F(MainScreenTest, APlantChangeAsksForTheUpgradeHintEvenWhenItFellAndMeatNever) {
    StartRealColony();
    int hints = 0;
    // Subscribed after the colony has started, so hints raised during the boot aren't counted.
    framework::Svc<framework::EventPool>()->Subscribe<Moru::GameTipsEventArgs>(
        [&](Moru::GameTipsEventArgs& a) {
            if (a.tipType == Moru::GameTipsType::Upgrade) ++hints;
        });
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddPlant(Moru::IdleNum("50"), true);
    Frames(2);
    EXPECT_EQ(hints, 1);
    // Spending 20 of the 50 counts as a change just as the gain did, which brings the count to 2.
    bag.UsePlant(Moru::IdleNum("20"), true);
    Frames(2);
    EXPECT_EQ(hints, 2);
    // Both directions of a meat change are made before the count is read; it must still be 2 from
    // the two plant changes. The meat label is checked too, which shows that the changes did reach
    // the screen.
    bag.AddMeat(Moru::IdleNum("50"), true);
    bag.UseMeat(Moru::IdleNum("10"), true);
    Frames(2);
    EXPECT_EQ(hints, 2);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(Main(), "TopPanel/Meat/MeatText (TMP)")),
              bag.GetMeat().ToString());
}

TEST_F(MainScreenTest, WithPacksOneAndThreeBoughtPackTwoComesBackEverySevenSecondsAfterTwoSkips) {
    Prepare(false);
    StartColony();
    Unlock({Moru::SystemType::Gift});
    auto& gifts = Moru::SaveNetGiftMgr::Instance().saveData;
    ASSERT_NE(gifts, nullptr);
    // With 1 and 3 owned, pack 2 is the only one of the three left to offer, so the rotation has
    // to pass over both others to return to it.
    gifts->giftIDLst = {1, 3};
    auto* left = Low()->leftPanel.Get();
    // Puts the panel at the start of a full wait on pack 2, whatever the boot had left there.
    left->GiftID = 2;
    left->oldGiftId = 2;
    left->waitGiftTime = 7.f;
    GameSeconds(7.05f); // 3 is bought: tried again after a tenth
    EXPECT_EQ(left->GiftID, 3);
    GameSeconds(0.1f); // so is 1
    EXPECT_EQ(left->GiftID, 1);
    GameSeconds(0.1f);
    EXPECT_EQ(left->GiftID, 2);
    // Arriving at a pack that can be offered starts a new 7 s wait and clears the count of tries.
    EXPECT_NEAR(left->waitGiftTime, 7.f, 0.1f);
    EXPECT_EQ(left->findNetGiftTime, 0);
    // One more full round: 7 s on pack 2, then a tenth each for 3 and 1, so 7.2 s end on 2 again.
    GameSeconds(7.2f);
    EXPECT_EQ(left->GiftID, 2);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(Low(), "LeftPanel/NetGift")));
}

// A form of the tab bar's that journals its opening and closing.
class TabForm : public engine::ComponentT<TabForm, framework::UIFormLogic> {
public:
    // Opening is journaled after the base class has handled it and closing before, so each entry
    // is written while the form is open.
    void OnOpen(const framework::UserData& u) override {
        framework::UIFormLogic::OnOpen(u);
        harness::Journal().push_back("open " + gameObject()->name());
    }
    void OnClose(bool shutdown, const framework::UserData& u) override {
        harness::Journal().push_back("close " + gameObject()->name());
        framework::UIFormLogic::OnClose(shutdown, u);
    }
};

TEST_F(MainScreenTest, TheTabBarIgnoresItsOwnTabClosesTheFirstFormBeforeTheNextAndSurvivesAFailedOpen) {
    Prepare(false);
    // The class must be registered before the templates that name it are loaded. The two small
    // templates take the place of the real forms, so the journal shows just the order in which the
    // bar opens and closes them.
    framework::RegisterUIFormLogic<TabForm>("Test.TabForm");
    for (const char* asset : {"UIPlantCollection", "UIWar"})
        content->WriteJson(
            std::string("Assets/GameMain/Prefabs/UI/") + asset + ".prefab",
            {{"name", asset}, {"components", {{{"type", "RectTransform"}}, {{"type", "Test.TabForm"}}}}});
    // Done after Prepare has copied the content and before the boot, so the shop's form has no
    // template to load.
    std::filesystem::remove(content->Root() + "/Assets/GameMain/Prefabs/UI/UIStore.prefab");
    StartColony();
    Unlock({Moru::SystemType::Food, Moru::SystemType::War, Moru::SystemType::Shop});
    Frames(2);
    auto* bar = Main()->bottomPanel.Get();
    // Keeps only the entries of forms whose names begin with UI and leaves out whatever else the
    // journal holds.
    auto opened = [] {
        std::vector<std::string> out;
        for (const auto& j : harness::Journal())
            if (j.starts_with("open UI") || j.starts_with("close UI")) out.push_back(j);
        return out;
    };
    driver->Click(Main(), "BottomPanel/LeftGrid/FoodButton/Button");
    Frames(10);
    EXPECT_EQ(bar->curUIFormId, Moru::UIFormId::UIPlantCollection);
    // A second press on the tab that is already open must add neither a close nor an open to the
    // journal.
    driver->Click(Main(), "BottomPanel/LeftGrid/FoodButton/Button");
    Frames(10);
    driver->Click(Main(), "BottomPanel/RightGrid/War/Button");
    Frames(10);
    // The plant form closes before the war form opens, and there is one entry for each step
    // although the food tab was pressed twice.
    EXPECT_EQ(opened(), (std::vector<std::string>{"open UIPlantCollection(Clone)",
                                                  "close UIPlantCollection(Clone)", "open UIWar(Clone)"}));
    EXPECT_EQ(bar->curUIFormId, Moru::UIFormId::UIWar);

    // The shop's template is gone: its open fails, and the bar still switches afterwards.
    driver->Click(Main(), "BottomPanel/LeftGrid/Shop/Button");
    Frames(10);
    // The flag must drop after a failed open too; the press on the food tab that follows shows
    // that the bar still takes requests.
    EXPECT_FALSE(bar->opening);
    driver->Click(Main(), "BottomPanel/LeftGrid/FoodButton/Button");
    Frames(10);
    EXPECT_EQ(bar->curUIFormId, Moru::UIFormId::UIPlantCollection);
}

// A locked slot of the bottom bar names the feature that will fill it and a press on it
// says why that feature is locked; the locked features of a group take its locked slots in
// their bar order, whatever order they open in.
TEST_F(MainScreenTest, ALockedSlotNamesTheFeatureThatWillFillItAndAPressSaysWhyItIsLocked) {
    using Moru::SystemType;
    StartRealColony();
    Unlock({SystemType::Shop, SystemType::Food, SystemType::Colony}); // the welcome's
    Frames(2);
    struct Slot {
        const char* path;
        std::optional<SystemType> awaited;
        const char* nameOf; // the feature button whose label the lock shows
    };
    auto check = [&](std::initializer_list<Slot> slots) {
        for (const Slot& s : slots) {
            engine::GameObject* slot = UiDriver::Find(Main(), s.path);
            ASSERT_NE(slot, nullptr) << s.path;
            auto* button = slot->Get<Moru::BottomButton>();
            ASSERT_NE(button, nullptr) << s.path;
            // An empty value means that the slot waits for no feature, in which case its lock, the
            // slot's first child, must be hidden.
            EXPECT_EQ(button->Awaited(), s.awaited) << s.path;
            EXPECT_EQ(slot->Child(0)->IsActiveSelf(), s.awaited.has_value()) << s.path << ": its lock";
            if (!s.awaited) continue;
            // The lock's label is compared with the label on the feature's own button, so the test
            // holds in whatever language the texts are.
            EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(slot, "Lock/Label_47118")),
                      UiDriver::TextOf(UiDriver::Find(Main(), s.nameOf)))
                << s.path;
        }
    };
    check({{"BottomPanel/LeftBg/Slot1", std::nullopt, ""},
           {"BottomPanel/LeftBg/Slot2", SystemType::SpecialHatch,
            "BottomPanel/LeftGrid/Hatch/Button/Label_47102"},
           {"BottomPanel/RightBg/Slot3", std::nullopt, ""},
           {"BottomPanel/RightBg/Slot4", SystemType::War, "BottomPanel/RightGrid/War/Button/Label_47103"},
           {"BottomPanel/RightBg/Slot5", SystemType::SpecialAnt,
            "BottomPanel/RightGrid/SpecialAnt/Button/Label_47105"}});
    // A press on the war's slot says what opens the war.
    driver->Click(Main(), "BottomPanel/RightBg/Slot4");
    Frames(2);
    EXPECT_TRUE(TipShows("47225"));
    // Ties the key to its meaning: the tip has to name the plant store, not merely be the text of
    // some key.
    EXPECT_NE(Moru::FormTips::Text("47225").find("plant store"), std::string::npos)
        << Moru::FormTips::Text("47225");

    // The heroes open before the war: they take slot 4 and the war's lock moves to slot 5.
    Unlock({SystemType::SpecialAnt});
    Frames(3);
    check({{"BottomPanel/RightBg/Slot4", std::nullopt, ""},
           {"BottomPanel/RightBg/Slot5", SystemType::War, "BottomPanel/RightGrid/War/Button/Label_47103"}});
    // Both presses give the same tip, so the first must be gone before the second press; otherwise
    // the old one would satisfy the last check.
    ASSERT_TRUE(RunUntil([] { return Tips().empty(); }, 400)) << "the first tip never went";
    driver->Click(Main(), "BottomPanel/RightBg/Slot5");
    Frames(2);
    EXPECT_TRUE(TipShows("47225"));
}

// The top bar's food rate is what the workers bring to the hall: an early colony's
// offline rate is below one a second, which a big number keeps nothing of.
TEST_F(MainScreenTest, TheFoodRateIsWhatTheWorkersBringToTheHallOverTheLastMinute) {
    Prepare(false);
    StartColony();
    auto& plants = World().savePlantCollectionData;
    // Gives the workers something to carry: one plant at level 1, chosen for collection, with two
    // ants assigned to it.
    auto first = std::make_shared<Moru::SavePlantInfo>();
    first->id = 1;
    first->lv = 1;
    plants.plantList.push_back(first);
    plants.collectId = 1;
    plants.SetAntAssignNum(2);
    World().roomHall.firstRoomLock = false;
    // Saves and boots again, so the colony starts with this setup already in its save.
    Restart();
    // The offline rate is zero here, so a figure above zero on the bar can't have come from it.
    ASSERT_EQ(Moru::EquationUtility::GetOfflineFoodNum(), Moru::IdleNum());
    Moru::UITopPanel* bar = Main()->topPanel.Get();
    ASSERT_NE(bar, nullptr);
    auto shown = [] { return UiDriver::TextOf(UiDriver::Find(Main(), "TopPanel/Food/RateText (TMP)")); };
    auto pile = [] { return World().roomHall.allCollectsNumDic[Moru::HallFoodType::plant]; };
    EXPECT_EQ(shown(), "+0/s") << "nothing brought in yet";
    const Moru::IdleNum before = pile();
    // 50 s stay inside the one-minute window, so no delivery has dropped out and the window's sum
    // must equal the growth of the hall's pile.
    Seconds(50);
    const Moru::IdleNum brought = pile() - before;
    ASSERT_GT(brought, Moru::IdleNum()) << "the workers brought nothing in 50 s";
    EXPECT_EQ(bar->DeliveredInWindow(), brought);
    // Refreshed once a second, to one decimal.
    const std::string text = shown();
    ASSERT_TRUE(text.starts_with("+") && text.ends_with("/s")) << text;
    EXPECT_GT(std::stof(text.substr(1)), 0.f) << text;
    // The number is read after the plus sign and stops at the slash. It must be the delivered
    // amount divided by the bar's span: 30 over a span of 50 would read +0.6/s. Rounding to one
    // decimal can shift it by 0.05, hence the tolerance of 0.06.
    EXPECT_NEAR(std::stof(text.substr(1)), brought.Value() / bar->RateSpan(), 0.06f) << text;
}

} // namespace
} // namespace uitest
