// The form manager on a headless frame loop: the "Middle" rule, the camera pause and
// focus records and their undoing, close-while-loading, the room and feature jumps, the
// start-popup queue and the rewards paid at start.
#include "core/GameDataUtils.h"
#include "engine/ui/Graphic.h"
#include "events/GameEvents.h"
#include "framework/SceneService.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/AwaitableExtensions.h"
#include "shell/ShellPorts.h"
#include "shell/forms/FormTestSupport.h"
#include "shell/forms/GameStartPopupMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/RewardRows.h"

namespace formtest {
namespace {

using Moru::ConditionType;
using Moru::GameUIMgr;
using Moru::RoomType;
using Moru::SystemType;
using Moru::UIFormId;

// Builds the full asset path that the UI service uses as its key: AssetOf("UITask") gives
// "Assets/GameMain/Prefabs/UI/UITask.prefab". Lookups by bare form name would not match.
std::string AssetOf(const std::string& name) {
    return "Assets/GameMain/Prefabs/UI/" + name + ".prefab";
}

// Keeps the event names in call order, so a test can check the sequence as well as the set.
struct RecordedAnalytics : Moru::IGameRecord {
    std::vector<std::string> names;
    void NormalRecord(const std::string& eventName) override { names.push_back(eventName); }
};

// The main screen, as far as the form manager moves its panels.
struct StyleJournal : Moru::IUIMainHelper {
    // Writes to the same journal as the form open and close entries, which lets a test check the
    // order of panel moves against form changes.
    void SetUIAniStyle(Moru::MainUIAniStyle s) override {
        Journal().push_back("style " + std::string(Moru::EnumName(s)));
    }
};

// The rooms that take a tap on their button before their form opens.
struct RoomClicks : Moru::IRoomClicks {
    // While both flags are false a tap is not used up by the room, so the form opens. A test sets
    // one to true to make the tap collect something instead.
    bool queenEgg = false;
    bool hallFood = false;
    bool ClickQueenEgg() override { return queenEgg; }
    bool CollectHallFood() override { return hallFood; }
};

// Base fixture for the form manager tests. It puts a camera rig, a live GameUIMgr and the popup
// queue on the frame loop, and counts the events that report custom UI as closed. The helpers read
// the real UI service and save data, so a test sees the same state the manager works on.
class FormManagerTest : public FormTest {
protected:
    void SetUp() override {
        // Has to come first: the event service used a few lines below is set up by the base
        // fixture.
        FormTest::SetUp();
        rig = BuildCameraRig();
        mgr = engine::GameObject::Create("Managers")->AddComponent<GameUIMgr>();
        popups = Moru::GameStartPopupMgr::Instance();
        Moru::Port<Moru::IUIMainHelper>::Install(std::make_shared<StyleJournal>());
        // Counts the closing half of the event. Tests read this as the moment the camera is given
        // back, and expect it once per release however many forms were open.
        events->Subscribe<Moru::CustomUIOpenCloseEventAgrs>([this](Moru::CustomUIOpenCloseEventAgrs& e) {
            if (!e.isOpen) ++released;
        });
        Frame(); // the managers subscribe on their first frame
        Journal().clear();
    }
    void TearDown() override { FormTest::TearDown(); }
    // Goes from id to table row to asset path. The row is dereferenced without a check, so pass an
    // id that has a row; UIRoomMedical, for example, has none here.
    bool Open(UIFormId id) const {
        return ui->HasUIForm(AssetOf(std::string(Moru::UIExtension::GetUIFormRow(int(id))->AssetName())));
    }
    // Returns a reference into the live save, so whatever a test assigns through it is what the
    // manager reads next.
    Moru::SavePlayerData& Player() const { return *Moru::SavePlayerMgr::Instance().SaveData(); }
    int BagCount(int id) const { return Moru::SaveBagMgr::Instance().GetItem(id, false)->Num; }
    // Copies the queue, front first, into a vector that can be compared in one go. Index i here
    // belongs to the payload at popups->dataQueue[i].
    std::vector<UIFormId> Queued() const { return {popups->idQueue.begin(), popups->idQueue.end()}; }

    Moru::AntCameraRangeControl* rig = nullptr;
    GameUIMgr* mgr = nullptr;
    Moru::GameStartPopupMgr* popups = nullptr;
    int released = 0;
};

// ---- the "Middle" rule and the camera ----

TEST_F(FormManagerTest, OpeningASecondMiddleFormClosesTheFirstAtOnceAndUndoesItsStyle) {
    // The returned optional holds the serial id of the requested form. The panel style moves with
    // the request and the form itself opens during the next frame, hence "style" before "open" in
    // the journal.
    auto hall = mgr->OpenUI(UIFormId::UIRoomHall);
    ASSERT_TRUE(hall.has_value());
    Frame();
    EXPECT_TRUE(rig->pause());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"style OutAll", "open UIRoomHall(Clone)"}));
    Journal().clear();

    ASSERT_TRUE(mgr->OpenUI(UIFormId::UITask).has_value());
    // Closed within the call, style back before the new form exists.
    EXPECT_FALSE(Open(UIFormId::UIRoomHall));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"style BackAll", "close UIRoomHall(Clone)"}));
    Frame();
    EXPECT_TRUE(Open(UIFormId::UITask));
    EXPECT_EQ(ui->GetUIGroup("Middle")->FormCount(), 1);
    // The hall's pause went with its close; the task form pauses nothing.
    EXPECT_FALSE(rig->pause());
    // One release for the whole switch: closing the hall freed the camera, and the task form never
    // held it.
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(mgr->openUIAniDic.empty());

    // The open form itself again: closed and opened anew.
    Journal().clear();
    // Reopening the same id must yield a new instance. Comparing serial ids proves that, since the
    // asset path is the same for both.
    auto again = mgr->OpenUI(UIFormId::UITask);
    ASSERT_TRUE(again.has_value());
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"close UITask(Clone)", "open UITask(Clone)"}));
    EXPECT_EQ(ui->GetUIForm(AssetOf("UITask"))->SerialId(), *again);

    // A form that is not in "Middle" leaves the middle one alone; an id without a row
    // opens nothing and closes nothing.
    mgr->OpenUI(UIFormId::UIReward);
    EXPECT_FALSE(mgr->OpenUI(UIFormId::UIRoomMedical).has_value());
    Frame();
    EXPECT_TRUE(Open(UIFormId::UITask));
    EXPECT_TRUE(Open(UIFormId::UIReward));
}

TEST_F(FormManagerTest, APausingAndAFocusingFormClosedInEitherOrderLeaveTheCameraFree) {
    struct Case {
        const char* name;
        bool focusFirst;  // the focusing form closes first
        bool focusByFade; // it closes itself instead of through CloseUI
    };
    // The three cases share one fixture, so the release counter is reset at the start of each and
    // the camera focus is cleared at the end.
    for (const Case& c : {Case{"pause first", false, false}, Case{"focus first", true, false},
                          Case{"focus fades out first", true, true}}) {
        SCOPED_TRACE(c.name);
        released = 0;
        // The two forms sit in different groups, so the second does not push out the first. Each
        // leaves its own record, one in openUIFocusDic and one in openUIPauseDic, and the camera
        // may move again when both are gone.
        mgr->OpenUI(UIFormId::UIRoomHatch);    // Middle, focuses, no pause flag
        mgr->OpenUI(UIFormId::UIQueenLayEggs); // Popup, pauses
        Frame();
        EXPECT_TRUE(rig->pause());
        EXPECT_TRUE(rig->isFocus());
        EXPECT_EQ(rig->toRoomPosition, glm::vec3(3.f, 4.f, -18.f));
        auto* focus = ui->GetUIForm(AssetOf("UIRoomHatch"))->Logic();
        auto* pause = ui->GetUIForm(AssetOf("UIQueenLayEggs"))->LogicAs<Moru::UGuiForm>();

        // Two ways to close the focusing form. Calling Close() on the form bypasses CloseUI, so
        // the records must still be cleared when the form reports its own closing.
        auto closeFocus = [&] {
            if (c.focusByFade)
                static_cast<Moru::UGuiForm*>(focus)->Close();
            else
                mgr->CloseUI(focus);
        };
        if (c.focusFirst) {
            closeFocus();
            // Gives the first close time to finish. Checked straight away, the camera would still
            // be paused simply because nothing had closed yet.
            Seconds(0.5f);
            EXPECT_TRUE(rig->pause()) << "the pausing form is still open";
            EXPECT_EQ(released, 0);
            pause->Close();
        } else {
            pause->Close();
            Seconds(0.5f);
            EXPECT_TRUE(rig->pause()) << "the focusing form is still open";
            EXPECT_EQ(released, 0);
            closeFocus();
        }
        Seconds(1.f);
        EXPECT_FALSE(rig->pause());
        EXPECT_EQ(released, 1);
        EXPECT_TRUE(mgr->openUIPauseDic.empty());
        EXPECT_TRUE(mgr->openUIFocusDic.empty());
        // Only CloseUI moves a focused camera back.
        EXPECT_EQ(rig->isFocus(), c.focusByFade);
        // The case that bypasses CloseUI leaves the camera focused, so the state is dropped by
        // hand.
        rig->ClearFocusState(false);
    }
}

TEST_F(FormManagerTest, TheLastOfTwoPausingFormsReleasesTheCameraButNotWhileAGuideRuns) {
    // Both forms pause the camera and lie in different groups, so two pause records exist at once.
    // Closing the reward removes one, and the hall's record keeps the camera held with no release
    // event.
    mgr->OpenUI(UIFormId::UIRoomHall);
    mgr->OpenUI(UIFormId::UIReward);
    Frame();
    mgr->CloseUI(ui->GetUIForm(AssetOf("UIReward"))->Logic());
    Frame();
    EXPECT_TRUE(rig->pause());
    EXPECT_EQ(released, 0);

    // With a guide running, closing the last pausing form must not free the camera. The release is
    // put off until the guide's end event and then happens once.
    guide->isGuide = true;
    mgr->CloseUI(ui->GetUIForm(AssetOf("UIRoomHall"))->Logic());
    Frame();
    EXPECT_TRUE(rig->pause());
    EXPECT_EQ(released, 0);
    // The flag is cleared before the event fires, so the handler already finds no guide running.
    guide->isGuide = false;
    events->Fire(this, Moru::GuideEndEventArgs::Create());
    Frame();
    EXPECT_FALSE(rig->pause());
    EXPECT_EQ(released, 1);
}

TEST_F(FormManagerTest, AFormClosedBeforeItsAssetLoadedGivesTheCameraAndThePanelsBack) {
    // Pause and style are applied with the request, before any form exists. The undo therefore has
    // to work from the serial id alone, as there is no form logic yet to pass to CloseUI. That is
    // also why the journal shows no open or close entry.
    auto serial = mgr->OpenUI(UIFormId::UIRoomHall);
    ASSERT_TRUE(serial.has_value());
    EXPECT_TRUE(rig->pause());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"style OutAll"}));
    ui->CloseUIForm(*serial); // still loading
    Frame(2);
    EXPECT_FALSE(Open(UIFormId::UIRoomHall));
    EXPECT_TRUE(mgr->openUIPauseDic.empty());
    EXPECT_TRUE(mgr->openUIAniDic.empty());
    EXPECT_FALSE(rig->pause());
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"style OutAll", "style BackAll"}));

    // The same for a form whose asset never arrives.
    fw->Get<framework::ResourceService>()->FailNext(AssetOf("UIReward"));
    mgr->OpenUI(UIFormId::UIReward);
    EXPECT_TRUE(rig->pause());
    Frame(2);
    EXPECT_TRUE(mgr->openUIPauseDic.empty());
    EXPECT_FALSE(rig->pause());
}

TEST_F(FormManagerTest, TheGuardViewFocusesThePresetOfItsPost) {
    mgr->OpenUI(UIFormId::UIGuardView, Moru::GuardPosType::nest1);
    // Checked before a frame has run: like the pause, the focus target is set inside the OpenUI
    // call.
    EXPECT_EQ(rig->toRoomPosition, glm::vec3(20.f, 27.f, 2.f));
    Frame();
    mgr->CloseUI(ui->GetUIForm(AssetOf("UIGuardView"))->Logic());
    Seconds(1.f);
    rig->ClearFocusState(false);

    // No post: the whole text goes to the camera, which cannot read it.
    mgr->OpenUI(UIFormId::UIGuardView, 4);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "not data"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "bad focus text"));
}

TEST_F(FormManagerTest, OpenUIAsyncAppliesTheRowOnceTheFormIsOpen) {
    Moru::AwaitableExtensions::SubscribeEvent();
    framework::UIFormLogic* opened = nullptr;
    auto task = mgr->OpenUIAsync(UIFormId::UIRoomWorkAnt, std::string("data"));
    // The result arrives through a callback. If the form did not open within the two frames, the
    // pointer stays null and the assertion below stops the test.
    task.OnDone([&] { opened = task.Result(); });
    // Unlike OpenUI, the async variant does not touch the camera when called; the pause appears
    // once the form is open, recorded under the form's serial id.
    EXPECT_FALSE(rig->pause());
    Frame(2);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(rig->pause());
    EXPECT_TRUE(mgr->openUIPauseDic.count(opened->Form()->SerialId()));
    EXPECT_EQ(std::any_cast<std::string>(static_cast<ProbeForm*>(opened)->data), "data");
}

TEST_F(FormManagerTest, CloseAllOfGroupClosesEveryFormButTheExcludedOne) {
    mgr->OpenUI(UIFormId::UIReward);
    mgr->OpenUI(UIFormId::UIBag);
    mgr->OpenUI(UIFormId::TestForm);
    mgr->OpenUI(UIFormId::UIRoomHall);
    Frame();
    mgr->CloseAllOfGroup("Popup", UIFormId::UIBag);
    // An unknown group name must be harmless. Undefined as the excluded id spares no form, which
    // the later call on "Popup" shows by bringing the count down to 0.
    mgr->CloseAllOfGroup("NoSuchGroup", UIFormId::Undefined);
    EXPECT_EQ(ui->GetUIGroup("Popup")->FormCount(), 1);
    EXPECT_TRUE(Open(UIFormId::UIBag));
    EXPECT_TRUE(Open(UIFormId::UIRoomHall));
    mgr->CloseAllOfGroup("Popup", UIFormId::Undefined);
    EXPECT_EQ(ui->GetUIGroup("Popup")->FormCount(), 0);
    // The hall still pauses the camera after the popups' records went.
    Frame();
    EXPECT_TRUE(rig->pause());
    EXPECT_EQ(mgr->openUIPauseDic.size(), 1u);
}

// ---- jumps ----

class FormJumpTest : public FormManagerTest {
protected:
    // Adds a dig table with two rows, 11 for the medical room and 12 for the work ants' room. The
    // current world is fetched after the base setup and shared with the manager, so changes to it
    // take effect at once.
    void SetUp() override {
        FormManagerTest::SetUp();
        FillTable<Moru::Rows::DRDigSequence>("#\tId\n"
                                             "\t11\tmedical\tMedical\t0\t\t0\t\t0\t\t\t\n"
                                             "\t12\twork ants\tWorkAnt\t0\t\t0\t\t0\t\t\t\n");
        world = Moru::SavePlayerMgr::Instance().GetCurWorldData();
    }
    std::shared_ptr<Moru::SaveWorldData> world;
};

TEST_F(FormJumpTest, RoomsOpenOnceDugAndThePlantFieldWhileItsFeatureIsLocked) {
    struct Case {
        RoomType room;
        bool firstRoomLock;
        bool plantCollectUnlocked;
        bool expected;
    };
    // Only dig position 12 is done. WorkAnt, row 12, may therefore be opened and Medical, row 11,
    // may not. Hatch has no row in this table and is expected to open all the same.
    world->digData.areadyDigPosLst = {12};
    const Case cases[] = {
        {RoomType::PlantCollect, true, false, true}, {RoomType::PlantCollect, false, true, false},
        {RoomType::Hall, true, false, false},        {RoomType::Hatch, false, false, true},
        {RoomType::WorkAnt, false, false, true},     {RoomType::Medical, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Moru::EnumName(c.room)) + (c.firstRoomLock ? " locked" : ""));
        world->roomHall.firstRoomLock = c.firstRoomLock;
        Player().systemUnlockStateDic[SystemType::UIPlantCollect] = c.plantCollectUnlocked;
        EXPECT_EQ(mgr->JudgeJumpOfRoom(c.room), c.expected);
    }
    world->roomHall.firstRoomLock = false;
    // Conditions tied to a room give the room's answer: WorkAntRoomLv follows dig row 12 and
    // MedicalLv row 11. FoodNum is a plain amount with no room to jump to, so the answer is false.
    EXPECT_TRUE(mgr->JudgeJump(ConditionType::RoomQueenLv));
    EXPECT_TRUE(mgr->JudgeJump(ConditionType::WorkAntRoomLv));
    EXPECT_FALSE(mgr->JudgeJump(ConditionType::MedicalLv));
    EXPECT_FALSE(mgr->JudgeJump(ConditionType::FoodNum));
}

TEST_F(FormJumpTest, RoomAndConditionOpensPickTheirFormsAndEggTapsComeFirst) {
    world->roomHall.firstRoomLock = false;
    auto rooms = std::make_shared<RoomClicks>();
    Moru::Port<Moru::IRoomClicks>::Install(rooms);
    rooms->queenEgg = true;
    mgr->OpenUI(RoomType::Queen);
    // The frame gives a requested form time to open, so finding none means that the tap was spent
    // on the egg.
    Frame();
    EXPECT_FALSE(Open(UIFormId::UIQueenLayEggs));
    rooms->queenEgg = false;
    mgr->OpenUI(RoomType::Queen);
    Frame();
    EXPECT_TRUE(Open(UIFormId::UIQueenLayEggs));

    mgr->OpenUI(ConditionType::MeatStoreLv);
    mgr->OpenUI(ConditionType::FoodNum);
    Frame();
    EXPECT_TRUE(Open(UIFormId::UIMeatWarehouse));
    EXPECT_EQ(GameUIMgr::GetUIIdByRoomType(RoomType::Mine3_Poison), UIFormId::UIRoomMine03);
    EXPECT_EQ(GameUIMgr::GetUIIdByCondition(ConditionType::VariationCentreLv), UIFormId::UIVariationCenter);

    // The hall's pile is banked first; only an empty pile opens the hall.
    rooms->hallFood = true;
    mgr->OpenHallUIOnClick();
    Frame();
    EXPECT_FALSE(Open(UIFormId::UIRoomHall));
    rooms->hallFood = false;
    mgr->OpenHallUIOnClick();
    Frame();
    EXPECT_TRUE(Open(UIFormId::UIRoomHall));

    // A jump waits a frame, drops the focus and opens the room's form.
    mgr->OpenUI(UIFormId::UIPlantCollection);
    Frame();
    ASSERT_TRUE(rig->isFocus());
    mgr->RoomJumpTo(ConditionType::MeatStoreLv);
    EXPECT_TRUE(rig->isFocus());
    EXPECT_TRUE(Open(UIFormId::UIPlantCollection));
    // One frame for the wait inside the jump and one for the new form to load.
    Frame(2);
    EXPECT_FALSE(rig->isFocus());
    EXPECT_FALSE(Open(UIFormId::UIPlantCollection));
    EXPECT_TRUE(Open(UIFormId::UIMeatWarehouse));
}

TEST_F(FormJumpTest, FeatureChecksFollowTheUnlockStatesAndTipWhenAsked) {
    dictionary->AddText("25146", "Hall level {0} needed");
    dictionary->AddText("25138", "Locked");
    auto& states = Player().systemUnlockStateDic;
    states[SystemType::ForestMap] = true;
    // One level below the limit. The tip fills {0} with the level needed, 15, not the current 14;
    // at exactly 15 the check passes.
    world->roomHall.SetLevelNum(14);
    EXPECT_FALSE(mgr->JudgeJump(SystemType::ForestMap, true));
    Frame();
    auto* tip = FormOf<Moru::UGuiForm>(UIFormId::UILittleTips);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->gameObject()->FindChild("Background/MessageText")->Get<engine::RichText>()->text(),
              "Hall level 15 needed");
    world->roomHall.SetLevelNum(15);
    EXPECT_TRUE(mgr->JudgeJump(SystemType::ForestMap, true));

    states[SystemType::SpecialAnt] = false;
    states[SystemType::Shop] = false;
    states[SystemType::Occupy] = false;
    EXPECT_FALSE(mgr->JudgeJump(SystemType::SpecialAnt, false));
    EXPECT_FALSE(mgr->JudgeJump(SystemType::Shop, true));
    // Occupy passes although its state is false and fails once the entry is erased, so for this
    // feature the presence of the key decides, not its value.
    EXPECT_TRUE(mgr->JudgeJump(SystemType::Occupy, true));
    states.erase(SystemType::Occupy);
    EXPECT_FALSE(mgr->JudgeJump(SystemType::Occupy, true));
    Frame();
    // Three refused checks asked for a tip, yet a single tip form may be on screen.
    EXPECT_EQ(ui->FormsOf(AssetOf("UILittleTips")).size(), 1u);
}

// ---- start popups ----

class StartPopupTest : public FormManagerTest {
protected:
    void SetUp() override {
        FormManagerTest::SetUp();
        // Item ids and amounts are lists paired by position: row 7 gives 100 of item 412 and 20 of
        // item 401. In row 9 the second id is not a number, for the malformed case.
        FillTable<Moru::Rows::DRGift>(
            "#\tId\n"
            "\t7\tmonthly\tMonthlyCard\tDollar\tm\t412|401\t100|20\t4.99\t1\tFalse\t\t\t\t\t\t\tFalse\n"
            "\t8\tultra\tUltraMonthlyCard\tDollar\tu\t412\t300\t14.99\t1\tFalse\t\t\t\t\t\t\tFalse\n"
            "\t9\tbroken\tMonthlyCard\tDollar\tb\t412|x\t1|2\t1\t1\tFalse\t\t\t\t\t\t\tFalse\n");
        // Adds the "closed ..." entries to the journal, next to the "close ..." ones written by
        // the forms.
        RecordCloses();
    }
    static int64_t Now() { return Moru::GameDataUtils::GetCurDayTotalSeconds(); }
    // A card whose last reward day lies `daysAgo` days back.
    void OwnCard(int product, const std::string& key, int daysAgo) {
        Player().monthlyCardIsGet.at(product) = true;
        engine::Prefs::SetString(key, "20000101");
        Moru::GameDataUtils::SetSecondsStamp(key + "Time", Now() - int64_t(daysAgo) * 86400);
    }
    void CloseForm(UIFormId id) {
        auto* form =
            ui->GetUIForm(AssetOf(std::string(Moru::UIExtension::GetUIFormRow(int(id))->AssetName())));
        // A failed ASSERT leaves this helper alone; the calling test carries on.
        ASSERT_NE(form, nullptr) << Moru::EnumName(id);
        Moru::UIExtension::CloseUIForm(*ui, form->Logic());
    }
};

TEST_F(StartPopupTest, AFirstStartOnANewDayQueuesGiftOfflineSignInAndBothCards) {
    Player().offlineExitTime = Now() - 600;
    OwnCard(423, "MonthlyCard", 1);
    OwnCard(424, "UltraMonthlyCard", 1);
    mgr->GameStartPopupEnqueue();
    EXPECT_EQ(Queued(), (std::vector<UIFormId>{UIFormId::UIBuyNetGift, UIFormId::UIOffline,
                                               UIFormId::UISignIn, UIFormId::UIReward, UIFormId::UIReward}));
    EXPECT_EQ(std::any_cast<int>(popups->dataQueue[0]), 2);
    EXPECT_FLOAT_EQ(std::any_cast<float>(popups->dataQueue[1]), 600.f);
    EXPECT_FALSE(popups->dataQueue[2].has_value());
    auto monthly = std::any_cast<std::shared_ptr<Moru::UIRewardData>>(popups->dataQueue[3]);
    EXPECT_EQ(monthly->itemDic.at(412), "100");
    EXPECT_EQ(monthly->itemDic.at(401), "20");
    // The card items are paid when queued.
    EXPECT_EQ(BagCount(412), 400);
    EXPECT_EQ(BagCount(401), 20);
    EXPECT_EQ(Player().signInNum, 1);
    EXPECT_EQ(Player().monthlyCardDays, 29);

    // The same day again: the offline form (still 600 s away) but no sign-in, no cards.
    popups->ClearQueue();
    mgr->GameStartPopupEnqueue();
    EXPECT_EQ(Queued(), (std::vector<UIFormId>{UIFormId::UIBuyNetGift, UIFormId::UIOffline}));
    EXPECT_EQ(Player().signInNum, 1);

    // Pack 2 bought and back within three minutes: nothing.
    popups->ClearQueue();
    Player().netGiftData.SetStates(2);
    // The limit is 180 seconds and includes 180: 179 queues nothing, 180 queues the offline form.
    // The queue is still empty after the first call, so it needs no clearing in between.
    Player().offlineExitTime = Now() - 179;
    mgr->GameStartPopupEnqueue();
    EXPECT_TRUE(Queued().empty());
    Player().offlineExitTime = Now() - 180;
    mgr->GameStartPopupEnqueue();
    EXPECT_EQ(Queued(), (std::vector<UIFormId>{UIFormId::UIOffline}));
    EXPECT_FLOAT_EQ(std::any_cast<float>(popups->dataQueue[0]), 180.f);
}

TEST_F(StartPopupTest, TheQueueOpensItsFormsOneAfterAnotherEachAFrameAfterTheLastCloses) {
    Player().offlineExitTime = Now() - 600;
    // A form outside the queue is open first. Its closing is what sets the series going.
    mgr->OpenUI(UIFormId::UIMainBoostPopup);
    mgr->GameStartPopupEnqueue();
    ASSERT_EQ(Queued().size(), 3u); // gift, offline, sign-in
    Frame();
    ASSERT_TRUE(Open(UIFormId::UIMainBoostPopup));
    Journal().clear();

    // Closing the boost popup opens the head without dropping it.
    CloseForm(UIFormId::UIMainBoostPopup);
    Frame(); // the close event, the open waits a frame
    EXPECT_FALSE(ui->IsLoadingUIForm(AssetOf("UIBuyNetGift")));
    Frame(); // requested now
    EXPECT_TRUE(ui->IsLoadingUIForm(AssetOf("UIBuyNetGift")));
    Frame();
    EXPECT_TRUE(Open(UIFormId::UIBuyNetGift));
    EXPECT_EQ(std::any_cast<int>(Probe(UIFormId::UIBuyNetGift)->data), 2);
    // The head stays in the queue while its form is shown and is removed when that form closes.
    // Here the gift is open and the count is still 3.
    EXPECT_EQ(Queued().size(), 3u);

    for (auto [closing, next] : {std::pair{UIFormId::UIBuyNetGift, UIFormId::UIOffline},
                                 std::pair{UIFormId::UIOffline, UIFormId::UISignIn}}) {
        SCOPED_TRACE(Moru::EnumName(closing));
        CloseForm(closing);
        // Three frames per step: the close event is handled, the next form is requested, then it
        // opens.
        Frame(3);
        ASSERT_TRUE(Open(next));
        if (next == UIFormId::UIOffline) {
            EXPECT_FLOAT_EQ(std::any_cast<float>(Probe(next)->data), 600.f);
        }
        EXPECT_FALSE(Moru::ArchiveMgr::Instance()->isGameStartPopupFinish);
    }
    CloseForm(UIFormId::UISignIn);
    Frame(3);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(Moru::ArchiveMgr::Instance()->isGameStartPopupFinish);
    // Each "closed" entry stands before the next "open", so two forms of the series never overlap.
    const std::vector<std::string> expected = {
        "close UIMainBoostPopup(Clone)", "closed UIMainBoostPopup", "open UIBuyNetGift(Clone)",
        "close UIBuyNetGift(Clone)",     "closed UIBuyNetGift",     "open UIOffline(Clone)",
        "close UIOffline(Clone)",        "closed UIOffline",        "open UISignIn(Clone)",
        "close UISignIn(Clone)",         "closed UISignIn"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(StartPopupTest, TheQueueWaitsWhileAGuideRunsAndIgnoresUnrelatedForms) {
    popups->Enqueue(UIFormId::UIReward, {});
    popups->Enqueue(UIFormId::UIReward, {});
    mgr->OpenUI(UIFormId::UIBag);
    mgr->OpenUI(UIFormId::UIReward); // a reward opened by other means still counts
    Frame();
    CloseForm(UIFormId::UIBag);
    Frame(3);
    // Closing the bag must not advance the queue, since its id does not match the head.
    EXPECT_EQ(Queued().size(), 2u);
    CloseForm(UIFormId::UIReward);
    Frame(3);
    // The queue matches by form id, not by instance. Closing the reward opened by hand drops the
    // head, 2 to 1, and the remaining entry opens.
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_TRUE(Open(UIFormId::UIReward));

    guide->isGuide = true;
    CloseForm(UIFormId::UIReward);
    Frame(3);
    // The entry whose form just closed is kept while the guide runs, and nothing new opens.
    EXPECT_EQ(Queued().size(), 1u);
    EXPECT_FALSE(Open(UIFormId::UIReward));
}

TEST_F(StartPopupTest, OfflineEarningsOnResumeOpenAtOnceUnlessTheSeriesIsRunning) {
    // Before any series: no queue would ever open it.
    Player().offlineExitTime = Now() - 3600;
    // Passing false means the application has resumed. The queue stays empty because the form is
    // opened directly, with the full 3600 seconds as its data.
    mgr->OnApplicationPause(false);
    EXPECT_TRUE(Queued().empty());
    Frame();
    ASSERT_TRUE(Open(UIFormId::UIOffline));
    EXPECT_FLOAT_EQ(std::any_cast<float>(Probe(UIFormId::UIOffline)->data), 3600.f);
    CloseForm(UIFormId::UIOffline);
    Frame();

    // While the series runs it takes its turn.
    Player().netGiftData.SetStates(2);
    Player().offlineExitTime = Now();
    mgr->OpenUI(UIFormId::UIMainBoostPopup);
    mgr->GameStartPopupEnqueue(); // the sign-in only
    Frame();
    // Puts 500 seconds between the exit time set above and the resume, well over the 180 that
    // count. The offline form must then line up behind the sign-in.
    engine::WallClock::Advance(500);
    mgr->OnApplicationPause(true);
    mgr->OnApplicationPause(false);
    EXPECT_EQ(Queued(), (std::vector<UIFormId>{UIFormId::UISignIn, UIFormId::UIOffline}));
    Frame();
    EXPECT_FALSE(Open(UIFormId::UIOffline));

    // After it ended, at once again.
    CloseForm(UIFormId::UIMainBoostPopup);
    Frame(3);
    CloseForm(UIFormId::UISignIn);
    Frame(3);
    CloseForm(UIFormId::UIOffline);
    Frame(3);
    ASSERT_TRUE(Moru::ArchiveMgr::Instance()->isGameStartPopupFinish);
    Player().offlineExitTime = Now() - 200;
    mgr->OnApplicationPause(false);
    Frame();
    EXPECT_TRUE(Open(UIFormId::UIOffline));

    // A guide keeps it back.
    CloseForm(UIFormId::UIOffline);
    guide->isGuide = true;
    mgr->OnApplicationPause(false);
    Frame();
    EXPECT_FALSE(Open(UIFormId::UIOffline));
}

TEST_F(StartPopupTest, AMonthlyCardRunsOutAfterItsLastDaysAndAMalformedGiftPaysNothing) {
    // One paid day is left but three days have passed. The card pays a single day, 100 of item
    // 412, then ownership ends and the day count goes back to 30.
    Player().monthlyCardDays = 1;
    OwnCard(423, "MonthlyCard", 3);
    mgr->OpenMonthlyCardAward();
    EXPECT_EQ(Queued(), (std::vector<UIFormId>{UIFormId::UIReward}));
    EXPECT_FALSE(Player().monthlyCardIsGet.at(423));
    EXPECT_EQ(Player().monthlyCardDays, 30);
    EXPECT_EQ(BagCount(412), 100);

    // The result is an empty reward, not null. The valid first half of the row is not paid either,
    // so item 412 stays at 100.
    auto broken = mgr->GetMonthlyCardAward(9);
    EXPECT_EQ(broken->itemDic.size(), 0u);
    EXPECT_EQ(BagCount(412), 100);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "gift row 9"));
}

// ---- rewards at start and after the adventure ----

TEST_F(StartPopupTest, TheRebornRewardIsPaidHalfASecondIntoTheFirstEntryOfALaterWorld) {
    FillTable<Moru::Rows::DRRebornReward>("#\tId\n\t1\tafter world 1\t412|50\t401|7\t\t\t\t\n");
    auto& world = *Moru::SaveWorldMgr::Instance().SaveData();
    struct Case {
        int worldId, entries;
        bool pays;
    };
    // The reward needs a world after the first and the first entry into it. The paying case must
    // come last: its form stays open, which would fail the "nothing open yet" check of a following
    // case and is needed by the lines after the loop.
    for (const Case& c : {Case{1, 1, false}, Case{2, 2, false}, Case{2, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.worldId) + "/" + std::to_string(c.entries));
        world.Id = c.worldId;
        world.enterWorldTimes = c.entries;
        // The payment is timed from a manager's start, so each case sets the world data first and
        // then creates a fresh manager.
        auto* other = engine::GameObject::Create("again")->AddComponent<GameUIMgr>();
        // 0.45 s is just short of the delay and 0.55 s in total just past it, which pins the half
        // second from both sides.
        Seconds(0.45f);
        EXPECT_FALSE(Open(UIFormId::UIReward));
        Seconds(0.1f);
        EXPECT_EQ(Open(UIFormId::UIReward), c.pays);
        // Removes the extra manager so that it does not react alongside the one of the next case.
        engine::Destroy(other->gameObject());
    }
    auto reward = std::any_cast<std::shared_ptr<Moru::UIRewardData>>(Probe(UIFormId::UIReward)->data);
    EXPECT_EQ(reward->titleKey, "98101");
    EXPECT_EQ(reward->itemDic.at(412), "50");
    EXPECT_EQ(BagCount(412), 50);
    EXPECT_EQ(BagCount(401), 7);
}

TEST_F(StartPopupTest, UnloadingTheAdventurePaysItsItemsOnceWithTheirAnalytics) {
    auto analytics = std::make_shared<RecordedAnalytics>();
    Moru::Port<Moru::IGameRecord>::Install(analytics);
    auto& adventure = Player().adventureData;
    adventure.canRewards = true;
    adventure.rewardItemDic[3] = std::string("5");
    adventure.rewardItemDic[998] = std::string("2");
    auto unload = [&](const std::string& scene) {
        auto* e = framework::UnloadSceneSuccessEventArgs::Acquire();
        e->assetName = "Assets/GameMain/Scenes/" + scene + ".scene";
        events->Fire(this, e);
        Frame();
    };
    // Leaving another scene must neither pay nor clear canRewards. The adventure scene then pays
    // and clears the flag, which keeps the same items from being paid twice.
    unload("Level05-Boss");
    EXPECT_TRUE(adventure.canRewards);
    unload("Level04-Adventure");
    EXPECT_FALSE(adventure.canRewards);
    EXPECT_EQ(BagCount(3), 5);
    EXPECT_EQ(BagCount(998), 2);
    // Two events per item, in item order: item 3 reports under its own id, item 998 under a
    // separate name, and each is followed by the common one.
    EXPECT_EQ(analytics->names, (std::vector<std::string>{"Map_Explore_ReT_3", "Map_Explore_GET",
                                                          "Map_Explore_ReM", "Map_Explore_GET"}));
    Frame();
    ASSERT_TRUE(Open(UIFormId::UIReward));
    // Opened without the row's camera effects.
    EXPECT_TRUE(mgr->openUIPauseDic.empty());
    CloseForm(UIFormId::UIReward);

    // Won heroes only: the form opens with no items.
    adventure.canRewards = true;
    adventure.rewardItemDic.clear();
    adventure.rewardSpecialDic[10101] = 1;
    unload("Level04-Adventure");
    Frame();
    ASSERT_TRUE(Open(UIFormId::UIReward));
    EXPECT_EQ(
        std::any_cast<std::shared_ptr<Moru::UIRewardData>>(Probe(UIFormId::UIReward)->data)->itemDic.size(),
        0u);
    // Still 5 from the first payment: the second unload added no items.
    EXPECT_EQ(BagCount(3), 5);
}

} // namespace
} // namespace formtest
