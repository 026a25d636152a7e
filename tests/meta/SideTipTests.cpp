// The side-tip strip of the left panel and the tip form 207, on the real content: what a
// request shows, what the throttle skips, the mandatory hint, the room rule, the boost
// rows, and a done hint's reward and the soldiers' return through the form.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "colony/ui/ColonyUiTest.h"
#include "colony/ui/MainForms.h"
#include "combat/ui/UIBuffInfo.h"
#include "engine/Scene.h"
#include "engine/Rng.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/EggEvents.h"
#include "events/RecordEvents.h"
#include "framework/DataTable.h"
#include "tables/rows/RoomLevelRows.h"
#include "meta/shop/SideTips.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveWelfareData.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/GameMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/SystemMgr.h"

namespace metatest {
namespace {

using Moru::GameTipsType;
using uitest::UiDriver;

// Hint rows of the content by kind: 9 the queen (LayEgg), 11 the insects (KillMonster),
// 10 training (TrainAnt), 13 the soldiers' return (SoldierAntCollect), 1 the hatchery.
constexpr int LayEgg = 9, KillMonster = 11, TrainAnt = 10, Soldiers = 13, Hatchery = 1;

// The tests work from both ends of one path: a request event goes in, and the strip's answer is
// read from its own lists and from the saved hint record behind Memory(). A test calls Start
// first, because strip is null until then. The random source is scripted, so a draw can be fixed
// with random->Push.
class SideTips : public uitest::ColonyUiTest {
protected:
    // The scripted source goes in after the base set-up and is taken out before the base teardown.
    // The fixture keeps a pointer to it so that a test can push the next value into the source the
    // game code draws from.
    void SetUp() override {
        uitest::ColonyUiTest::SetUp();
        random = std::make_shared<engine::ScriptedRandom>();
        engine::Rng::SetSource(random);
    }
    // The source is set through a static call and would outlast the fixture, so it is cleared
    // here. Otherwise a later test could draw from this test's script.
    void TearDown() override {
        engine::Rng::SetSource(nullptr);
        uitest::ColonyUiTest::TearDown();
    }
    // Brings the colony up, unlocks the three systems, lets two frames pass and only then looks
    // for the strip. The last check compares the installed ISideTips port with the strip found, so
    // the tests and the game code talk to the same object. A failed ASSERT leaves Start alone, not
    // the calling test.
    void Start() {
        Prepare(false);
        StartColony();
        for (auto type : {Moru::SystemType::Gift, Moru::SystemType::Ads, Moru::SystemType::BoostGift})
            Moru::SystemMgr::Instance()->UnlockSystem(type, false);
        Frames(2);
        auto strips = engine::Query::FindAllComponents<Moru::UISideTip>();
        ASSERT_EQ(strips.size(), 1u) << "the left panel holds one strip";
        strip = strips[0];
        ASSERT_EQ(Moru::Port<Moru::ISideTips>::Installed(), static_cast<Moru::ISideTips*>(strip));
    }
    // The record is fetched through the manager on each call, so no reference to it has to be kept
    // from one step of a test to the next.
    static Moru::SaveGameTipsData& Memory() { return *Moru::SaveGameTipsMgr::Instance().saveData; }
    // Both main forms ask on the same frame, as they do in play; the arrangement follows 1 s later.
    void Ask(GameTipsType type) {
        // The event is handled at once, but the choice of a hint waits for the arrangement. 1.1 s
        // leaves a tenth of a second to spare, so a caller may check the result on its next line.
        // A test that wants two requests in one arrangement fires the first without this wait.
        Moru::FireEventNow<Moru::GameTipsEventArgs>(this, type, false);
        GameSeconds(1.1f);
    }
    // Plants a hint's history without playing it: shown so many times, passed over so many times.
    // An existing entry for the id is replaced. The returned pointer shares the stored record, so
    // a test can change a counter later and the strip sees the change.
    std::shared_ptr<Moru::SaveGameTipsInfo> Shown(int id, int times, int passedOver = 0) {
        auto info = std::make_shared<Moru::SaveGameTipsInfo>();
        info->areadyNum = times;
        info->canNum = passedOver;
        Memory().areadyDic.insert_or_assign(id, info);
        return info;
    }
    // Ends the cool-down of the last hint shown, as 45 s would.
    static void CoolDownOver() { Memory().isCD = false; }
    // Set by Start and not owned here: the object belongs to the scene. Nothing may use it once
    // the game has been restarted.
    Moru::UISideTip* strip = nullptr;
    std::shared_ptr<engine::ScriptedRandom> random;
};

TEST_F(SideTips, RequestsAreDroppedInTheCoolDownInAFightAndWithTwoShownAndOneFrameArrangesOnce) {
    Start();
    Ask(GameTipsType::LayEgg);
    EXPECT_TRUE(Memory().IdList.empty()) << "the first minute is a cool-down";
    // The wait inside Ask and these 60 s make 61.1 s, which is past the opening minute. The
    // assertion below makes sure the cool-down is really over, so that the next refusal can be due
    // to the fight alone.
    GameSeconds(60.f);
    ASSERT_FALSE(Memory().isCD);

    Moru::GameMgr::Instance()->isFighting = true;
    Ask(GameTipsType::LayEgg);
    EXPECT_TRUE(Memory().IdList.empty()) << "no hints during a fight";
    Moru::GameMgr::Instance()->isFighting = false;

    // This request has no wait after it, so the one in the next line joins the same arrangement.
    // Were each arranged by itself, the shown count would not stay at 1.
    Moru::FireEventNow<Moru::GameTipsEventArgs>(this, GameTipsType::LayEgg, false);
    Ask(GameTipsType::LayEgg); // a second request of the frame's kind changes nothing
    EXPECT_EQ(Memory().IdList, std::vector<int>{LayEgg});
    EXPECT_EQ(strip->btnList.size(), 1u);
    EXPECT_EQ(Memory().areadyNum, 1);
    EXPECT_TRUE(Memory().isCD);
    Ask(GameTipsType::KillMonster);
    EXPECT_EQ(Memory().IdList, std::vector<int>{LayEgg}) << "the cool-down of a shown hint";
    // 45 s on top of the 1.1 s in Ask outlast the cool-down that the first hint began, so the same
    // request that was refused above now takes the second place.
    GameSeconds(45.f);
    Ask(GameTipsType::KillMonster);
    // The second hint has just begun a new cool-down. It is lifted here so that the limit of two,
    // and not the cool-down, is what turns the third request away.
    CoolDownOver();
    Ask(GameTipsType::TrainAnt);
    EXPECT_EQ(Memory().IdList, (std::vector<int>{LayEgg, KillMonster})) << "two hints are the most";
    EXPECT_EQ(strip->gameTipsNum, 2);
}

TEST_F(SideTips, TheThrottleSkipsThreeArrangementsAndTheFreshAndLongPassedOverHintsWin) {
    Start();
    GameSeconds(60.f);
    // With three hints shown so far and none skipped, the throttle is at its start. The skip
    // counter then goes 1, 2, 3 over the loop while the list stays empty, although a candidate is
    // there each time.
    Memory().areadyNum = 3;
    Memory().canNum = 0;
    Shown(LayEgg, 2);
    for (int skipped = 1; skipped <= 3; ++skipped) {
        Ask(GameTipsType::LayEgg);
        EXPECT_EQ(Memory().canNum, skipped);
        EXPECT_TRUE(Memory().IdList.empty());
    }
    // The fourth with a candidate goes on; a never-shown hint beats the shown-before one,
    // which counts as passed over.
    random->Push(0.0);
    // Both kinds are put into one arrangement so that they compete. The queen's hint has been
    // shown twice and the insects' hint never, so the insects win. The loser's passed-over count
    // goes from 0 to 1, and the skip counter falls from 3 back to 0.
    Moru::FireEventNow<Moru::GameTipsEventArgs>(this, GameTipsType::LayEgg, false);
    Ask(GameTipsType::KillMonster);
    EXPECT_EQ(Memory().IdList, std::vector<int>{KillMonster});
    EXPECT_EQ(Memory().areadyDic.TryGet(LayEgg)->get()->canNum, 1);
    EXPECT_EQ(Memory().canNum, 0);

    // Shown 7 to 10 times: eligible only once passed over ten times.
    Memory().IdList.clear();
    // A skip counter of 3 stands for three arrangements already skipped, so the next one goes on
    // to choose. Without it the empty list below would prove nothing about the rule for hints
    // shown often.
    Memory().canNum = 3;
    CoolDownOver();
    // Eight times shown and nine times passed over is one short of the ten needed, so the hint is
    // refused. With the count at 10 it is shown: the shown count goes from 8 to 9 and the
    // passed-over count starts again at 0.
    auto often = Shown(TrainAnt, 8, 9);
    Ask(GameTipsType::TrainAnt);
    EXPECT_TRUE(Memory().IdList.empty());
    often->canNum = 10;
    Memory().canNum = 3;
    Ask(GameTipsType::TrainAnt);
    EXPECT_EQ(Memory().IdList, std::vector<int>{TrainAnt});
    EXPECT_EQ(often->areadyNum, 9);
    EXPECT_EQ(often->canNum, 0);
}

TEST_F(SideTips, TheSoldiersHintWithdrawsTheNewerOfTwoAndTakesTheSecondSlot) {
    Start();
    GameSeconds(60.f);
    Ask(GameTipsType::LayEgg);
    CoolDownOver();
    Ask(GameTipsType::KillMonster);
    ASSERT_EQ(Memory().IdList, (std::vector<int>{LayEgg, KillMonster}));
    engine::GameObject* older = strip->btnList[0].Get();
    // The newer button is held by a Ref because it is going to be destroyed: a Ref then tests
    // false, where a raw pointer would dangle. The older button stays, so a plain pointer is
    // enough to check that it is the same object.
    engine::Ref<engine::GameObject> newer = strip->btnList[1];
    // The list is full and the cool-down is running, and still this request gets through. It is
    // checked after two frames, well under the one second an arrangement takes, so this kind does
    // not wait for one. The ids go from 9, 11 to 9, 13.
    Moru::FireEventNow<Moru::GameTipsEventArgs>(this, GameTipsType::SoldierAntCollect,
                                                false); // in the cool-down
    Frames(2);
    EXPECT_EQ(Memory().IdList, (std::vector<int>{LayEgg, Soldiers}));
    ASSERT_EQ(strip->btnList.size(), 2u);
    EXPECT_EQ(strip->btnList[0].Get(), older);
    EXPECT_FALSE(newer) << "the withdrawn button is gone";
    EXPECT_EQ(strip->gameTipsNum, 2);
    // The buttons travel to their places, so positions are compared only after a second and within
    // half a unit.
    GameSeconds(1.f);
    EXPECT_NEAR(strip->btnList[1]->transform()->localPosition().y, strip->secondPos->localPosition().y, 0.5f);
    EXPECT_NEAR(older->transform()->localPosition().y, strip->firstPos->localPosition().y, 0.5f);
}

TEST_F(SideTips, ARoomHintNeedsItsRoomAtRestAndANextLevel) {
    Start();
    // A hall two levels up and plant food enough for the hatchery's next two levels.
    World().roomHall.firstRoomLock = false;
    World().roomHall.SetLevelNum(3);
    Moru::SaveBagMgr::Instance().AddItem(410, "1_1", false);
    auto& hatch = World().roomHatch;
    hatch.roomState = Moru::RoomState::UpgradeFinish;
    hatch.SetLevelNum(1);
    // This is the case that holds. Each refusal below changes one thing from it, and the room
    // state is put back before the level is raised, so that a false answer has a single cause.
    ASSERT_TRUE(strip->TwoCondition(Hatchery, Moru::RoomType::Hatch)) << "the hatchery at level 1 can grow";
    hatch.roomState = Moru::RoomState::Upgrading;
    EXPECT_FALSE(strip->TwoCondition(Hatchery, Moru::RoomType::Hatch));
    hatch.roomState = Moru::RoomState::UpgradeFinish;
    // The last level is taken as the highest row id in the table rather than written as a number,
    // so the test still holds when the content gains levels.
    int top = 0;
    for (const auto* row :
         framework::Svc<framework::DataTableService>()->GetDataTable<Moru::Rows::DRRoomHatch>()->AllRows())
        top = std::max(top, row->Id());
    hatch.SetLevelNum(top);
    EXPECT_FALSE(strip->TwoCondition(Hatchery, Moru::RoomType::Hatch)) << "the last level has no next row";
    EXPECT_FALSE(strip->TwoCondition(Hatchery, Moru::RoomType::Queen)) << "rooms without a rule never";
}

TEST_F(SideTips, BoostRowsSkipTheAdvertBoostAndARepeatedKindOnlyMovesItsEnd) {
    Start();
    Moru::FireEventNow<Moru::AddBuffEventArgs>(this, Moru::BuffType::AdsDoubleReward, 600, 1, std::string());
    EXPECT_TRUE(strip->buffDic.empty());
    Moru::FireEventNow<Moru::AddBuffEventArgs>(this, Moru::BuffType::WorkAntMoveAccelerate, 600, 2,
                                               std::string());
    ASSERT_EQ(strip->buffDic.size(), 1u);
    Moru::UIBuffInfo* row = strip->buffDic.begin()->second.Get();
    ASSERT_NE(row, nullptr);
    // The second boost lasts 1200 s against the first one's 600 s, and no time passes between the
    // two events. An end counted from now therefore moves by 600. Adding the durations up would
    // move it by 1200. The pointer check shows that the row itself was kept.
    const int64_t end = row->finishTime;
    Moru::FireEventNow<Moru::AddBuffEventArgs>(this, Moru::BuffType::WorkAntMoveAccelerate, 1200, 3,
                                               std::string());
    EXPECT_EQ(strip->buffDic.size(), 1u);
    EXPECT_EQ(strip->buffDic.begin()->second.Get(), row);
    EXPECT_EQ(row->finishTime, end + 600);
    EXPECT_EQ(strip->buffNum, 1);
}

TEST_F(SideTips, ADoneHintOffersItsRewardEachTimeAndTheFlightPaysIt) {
    Start();
    GameSeconds(60.f);
    Ask(GameTipsType::LayEgg);
    ASSERT_EQ(strip->btnList.size(), 1u);
    Moru::FireEventNow<Moru::QueenLayEggsEventAgrs>(this, Moru::AntType::WorkAnt, 1);
    EXPECT_TRUE(Memory().areadyDic.TryGet(LayEgg)->get()->isFinsih) << "the queen laid: done";
    // The button appeared about a tenth of a second ago, at the end of Ask's wait, so this tap
    // falls into its dead time. The same tap after two more seconds opens the form.
    driver->Click(strip->btnList[0].Get());
    EXPECT_EQ(Form(Moru::UIFormId::UIGameTips), nullptr) << "a new button takes no tap in its first 2 s";
    GameSeconds(2.f);
    driver->Click(strip->btnList[0].Get());
    framework::UIFormLogic* form = nullptr;
    // The condition also stores the form it finds, so the pointer is ready for use as soon as the
    // wait succeeds.
    ASSERT_TRUE(RunUntil([&] { return (form = Form(Moru::UIFormId::UIGameTips)) != nullptr; }, 200));
    GameSeconds(0.6f);
    EXPECT_TRUE(Memory().IdList.empty());
    EXPECT_EQ(strip->gameTipsNum, 0);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "Panel/Button01")));
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Panel/Button02")));
    // The holding is read before the press because the reward is paid when the flying icon lands,
    // not at the click. The 3 s below cover the flight and the closing of the form.
    const Moru::IdleNum before = Moru::SaveBagMgr::Instance().GetPlant();
    driver->Click(form, "Panel/Button02");
    GameSeconds(3.f);
    EXPECT_EQ(Form(Moru::UIFormId::UIGameTips), nullptr);
    EXPECT_GT(Moru::SaveBagMgr::Instance().GetPlant(), before) << "the landed icon paid the plant reward";
    EXPECT_TRUE(Memory().areadyDic.TryGet(LayEgg)->get()->isFinsih) << "the form leaves the record as it was";
}

TEST_F(SideTips, TheSoldiersFormBringsBackFourFifthsOfTheFreePlaces) {
    Start();
    auto& soldiers = Moru::SavePlayerMgr::Instance().GetSholdierData();
    auto& queen = World().roomQueen;
    // All six lists are emptied so that the counts at the end come from this test's soldiers
    // alone.
    soldiers.remoteAntLst.clear();
    soldiers.remoteInjuredAntLst.clear();
    soldiers.deathRemoteLst.clear();
    soldiers.shortAntLst.clear();
    soldiers.shortInjuredAntLst.clear();
    soldiers.deathShortLst.clear();
    for (int i = 0; i < 6; ++i)
        soldiers.deathRemoteLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
    soldiers.deathShortLst.push_back(std::make_shared<Moru::SaveShortAntData>());
    queen.remoteLimit = 5; // 5 free places of 6 dead: 4 come back
    queen.shortLimit = 1;  // 1 free place: trunc(0.8) is none
    Moru::FormTips::Open(Moru::UIFormId::UIGameTips, Moru::GameTipsData{Soldiers, false});
    framework::UIFormLogic* form = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (form = Form(Moru::UIFormId::UIGameTips)) != nullptr; }, 200));
    GameSeconds(1.f);
    auto* tips = dynamic_cast<Moru::UIGameTips*>(form);
    ASSERT_NE(tips, nullptr);
    // The first kind gives trunc(5 * 0.8) = 4 and the second trunc(1 * 0.8) = 0, so four are
    // picked and the label reads x4. After the press four of the six dead are alive, two stay
    // dead, and the single one of the other kind is untouched.
    EXPECT_EQ(tips->Picked().size(), 4u);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Panel/Button03/NumTxt")), "x4");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "Panel/Button02")));
    driver->Click(form, "Panel/Button03");
    GameSeconds(1.f);
    EXPECT_EQ(soldiers.remoteAntLst.size(), 4u);
    EXPECT_EQ(soldiers.deathRemoteLst.size(), 2u);
    EXPECT_EQ(soldiers.deathShortLst.size(), 1u);
}

// The player's road: a minute in, the plant figure changes while the hatchery can grow; a
// hint of it comes up on the left, its tap explains it, and a later run remembers it.
TEST_F(SideTips, APlantChangeBringsUpARoomHintWhoseTapOpensTheTipForm) {
    Start();
    World().roomHall.firstRoomLock = false;
    World().roomHall.SetLevelNum(3);
    World().roomHatch.roomState = Moru::RoomState::UpgradeFinish;
    World().roomHatch.SetLevelNum(1);
    GameSeconds(60.f);
    // No request is fired by hand here: adding the item is what makes the game ask for the hint.
    // The minute before it has to pass first, or the opening cool-down would swallow the request.
    Moru::SaveBagMgr::Instance().AddItem(410, "1_1", true);
    GameSeconds(1.5f);
    ASSERT_EQ(Memory().IdList, std::vector<int>{Hatchery});
    GameSeconds(2.f);
    driver->Click(strip->btnList[0].Get());
    framework::UIFormLogic* form = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (form = Form(Moru::UIFormId::UIGameTips)) != nullptr; }, 200));
    GameSeconds(0.6f);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "Panel/Button01")))
        << "not done yet: only the close button";
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "Panel/Button02")));
    EXPECT_FALSE(UiDriver::TextOf(UiDriver::Find(form, "Panel/NameTxt")).empty());
    driver->Click(form, "Panel/Button01");
    GameSeconds(1.f);
    EXPECT_EQ(Form(Moru::UIFormId::UIGameTips), nullptr);

    // The restart replaces the running game, so strip and form are not used after it. The shown
    // counts, the hint's own and the total, are read again through the manager and must both be 1.
    Restart();
    ASSERT_NE(Moru::SaveGameTipsMgr::Instance().saveData->areadyDic.TryGet(Hatchery), nullptr);
    EXPECT_EQ(Moru::SaveGameTipsMgr::Instance().saveData->areadyDic.TryGet(Hatchery)->get()->areadyNum, 1);
    EXPECT_EQ(Moru::SaveGameTipsMgr::Instance().saveData->areadyNum, 1);
}

} // namespace
} // namespace metatest
