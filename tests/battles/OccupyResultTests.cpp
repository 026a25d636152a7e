// The victory and defeat forms over a real occupy battle on the real content: the pass
// rewards, next within and across stages, replay, home and the go-to buttons.
#include "battles/OccupyFormTestSupport.h"
#include "battles/FightTestMode.h"
#include "battles/fight/UIOccupyFight.h"
#include "engine/Scene.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/scenes/FightScenes.h"

namespace herotest {
namespace {

// Fights an occupy battle to its end, then taps the buttons of the victory or defeat form and
// checks the save record, the events sent and the forms opened. A test enters through EnterBattle,
// ends the fight with Win or Lose and works on the form it gets back. The saved smallLevel counts
// from 0, so a battle entered at 2 fights levelId 3. Event recorders must exist before the tap
// whose event they wait for. The last test and the one without a war open the forms by hand
// instead.
class OccupyResult : public OccupyForms {
protected:
    // Into the battle of the saved stage and level with two heroes in the line-up.
    void EnterBattle(int stageId, int smallLevel) {
        // Skipped when the game is already up, so a test may call Start first to prepare the save,
        // or enter again in a loop on the same save. The empty-roster check likewise keeps a
        // second entry from adding the two heroes twice.
        if (!Moru::GameMgr::Existing()) Start();
        if (Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList.empty()) {
            Owned(10101)->isFightLst = true;
            Owned(10201)->isFightLst = true;
        }
        Occupy().stageId = stageId;
        // The record holds the stage before the one being fought: stage 1 gives 0, stage 10 gives
        // 9.
        Occupy().maxLevel = stageId - 1;
        Occupy().smallLevel = smallLevel;
        Moru::FightScenes::Enter(framework::EventMode::Now, nullptr, Moru::SceneType::Occupy);
        // A failed ASSERT returns from this helper alone and the calling test runs on, so callers
        // still have to check the form they get next.
        ASSERT_TRUE(RunUntil([&] { return Fighting(); }, 600)) << "the battle never started";
    }
    // Loses by taking away the player's units rather than by damage, then polls for the form, with
    // the assignment inside the condition. The result of the wait is dropped: on a timeout this
    // returns null, which the caller must test before tapping.
    Moru::UIOccupyDefeat* Lose() {
        Empty(War()->GetAnts());
        Moru::UIOccupyDefeat* form = nullptr;
        RunUntil([&] { return (form = dynamic_cast<Moru::UIOccupyDefeat*>(Form(UIFormId::UIOccupyDefeat))); },
                 400);
        Frames(3);
        return form;
    }
    bool BackOnTheWarForm() {
        return RunUntil([&] { return !War() && Form(UIFormId::UIWar) != nullptr; }, 600);
    }
};

TEST_F(OccupyResult, NextAfterLevelTwoRebuildsLevelThreeWithoutStamina) {
    EnterBattle(1, 1);
    auto* form = Win();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Occupy().smallLevel, 2);
    EXPECT_TRUE(ShownAt(form, "BG/Button02"));
    Tap(form, "BG/Button02");
    // The second tap must not count as another next: the battle that follows is still level 3 and
    // stamina stays at 10.
    Tap(form, "BG/Button02");
    ASSERT_TRUE(RunUntil([&] { return Fighting() && War()->GetCurLevelData()->levelId == 3; }, 600));
    EXPECT_EQ(Occupy().stamina, 10);
    EXPECT_EQ(Form(UIFormId::UIOccupyVictory), nullptr);
}

TEST_F(OccupyResult, APassRewardPaysMinutesOfOfflineMeatAndAMissingItemIsSkipped) {
    // The unknown id stands between two valid rewards, so the check on item 100 also proves that
    // skipping it does not end the payout.
    WriteLevel(101, {{"soldierDataLst", {Soldier(2, "1_0")}},
                     {"passRewardsLst",
                      {{{"itemId", 2011}, {"name", ""}, {"msg", ""}, {"count", 30}},
                       {{"itemId", 99999}, {"name", ""}, {"msg", ""}, {"count", 1}},
                       {{"itemId", 100}, {"name", ""}, {"msg", ""}, {"count", 1}}}}});
    Start();
    Moru::SaveMonsterMgr::Instance().saveData->bossFightSuccessCount = 1;
    auto& bag = Moru::SaveBagMgr::Instance();
    const Moru::IdleNum meat = bag.GetMeat();
    // The bag may hold no entry for the item yet, which counts as 0.
    const int speedUps = bag.GetItem(100, false) ? bag.GetItem(100, false)->Num : 0;
    const Moru::IdleNum rate = Moru::EquationUtility::GetOfflineMeatNum();
    // With a rate of zero the meat check below would pass even if nothing were paid.
    ASSERT_GT(rate, Moru::IdleNum::zero());
    EnterBattle(1, 0);
    auto* form = Win();
    ASSERT_NE(form, nullptr);
    // The count of 30 is in minutes and the rate is per second: a rate of 2 would pay 2 * 30 * 60
    // = 3600.
    EXPECT_EQ(bag.GetMeat(), meat + rate * 30 * 60);
    EXPECT_EQ(bag.GetItem(100, false)->Num - speedUps, 1);
    EXPECT_TRUE(log->Contains(">>>>>>>>>>>not hava itemID:99999"));
    EXPECT_TRUE(ShownAt(form, "BG/AwardTF/Grid/Award01"));
    EXPECT_EQ(TextAt(form, "BG/AwardTF/Grid/Award01/NumTxt"), "x" + (rate * 30 * 60).ToString());
}

TEST_F(OccupyResult, AStageEndGoesOnInTheSceneWhenTheNextStageHasItsKind) {
    // Index 4 is the fifth and last level, so the win moves the record to stage 2, level 0, whose
    // first node is 201.
    EnterBattle(1, 4);
    auto* form = Win();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Occupy().stageId, 2);
    EXPECT_EQ(Occupy().smallLevel, 0);
    Tap(form, "BG/Button02");
    ASSERT_TRUE(RunUntil([&] { return Fighting() && War()->GetCurLevelData()->nodeId == 201; }, 600));
    EXPECT_EQ(Occupy().stamina, 10);
}

TEST_F(OccupyResult, AStageEndLeavesTheSceneWhenTheNextStageHasAnotherKind) {
    // Stage 2 is rewritten with scene kind 12, so the loaded battle scene cannot serve it and next
    // has to end the battle as a player win.
    WriteStage(2, {201, 202, 203, 204, 205}, false, 12);
    EnterBattle(1, 4);
    auto* form = Win();
    ASSERT_NE(form, nullptr);
    Heard<Moru::ExitFightSceneEventArgs> left(*events());
    Tap(form, "BG/Button02");
    ASSERT_TRUE(RunUntil([&] { return !left.Events().empty(); }, 100));
    EXPECT_EQ(left.Events()[0].winCampType, Moru::CampType::Player);
    EXPECT_EQ(Form(UIFormId::UIOccupyFight), nullptr);
    EXPECT_TRUE(BackOnTheWarForm());
}

TEST_F(OccupyResult, PastTheLastAuthoredStageNextLeavesLikeBack) {
    EnterBattle(10, 4);
    auto* form = Win();
    ASSERT_NE(form, nullptr);
    Heard<Moru::ExitFightSceneEventArgs> left(*events());
    Tap(form, "BG/Button02");
    ASSERT_TRUE(RunUntil([&] { return !left.Events().empty(); }, 100));
    EXPECT_EQ(left.Events()[0].winCampType, Moru::CampType::Player);
    EXPECT_TRUE(BackOnTheWarForm());
    // The record moves on to 11 although next has no such stage to enter.
    EXPECT_EQ(Occupy().stageId, 11);
}

TEST_F(OccupyResult, NextWithNoWarRunningSpendsAPointAndEntersOnTheNextUpdate) {
    Start();
    Occupy().stageId = 2;
    Occupy().maxLevel = 1;
    Occupy().smallLevel = 0;
    auto stage = std::make_shared<Moru::StageData>();
    // The form is handed the finished stage 1 while the record already names stage 2, as it stands
    // after a stage's last level is won.
    stage->stageId = 1;
    auto* form = OpenForm<Moru::UIOccupyVictory>(UIFormId::UIOccupyVictory, stage);
    ASSERT_NE(form, nullptr);
    Frames(40);
    Heard<Moru::OccupyFightEventArgs> progress(*events());
    Heard<Moru::EnterFightEventArgs> entered(*events());
    Tap(form, "BG/Button02");
    ASSERT_TRUE(RunUntil([&] { return !entered.Events().empty(); }, 100));
    // Entering afresh costs a point, 10 to 9, unlike going on inside a running battle.
    EXPECT_EQ(Occupy().stamina, 9);
    ASSERT_EQ(progress.Events().size(), 1u);
    // The reported level equals maxLevel, 1, and not the stageId, 2.
    EXPECT_EQ(progress.Events()[0].level, 1);
    EXPECT_EQ(progress.Events()[0].smalllevel, 0);
    EXPECT_EQ(progress.Events()[0].fightState, 0);
    EXPECT_EQ(entered.Events()[0].sceneType, Moru::SceneType::Occupy);
}

TEST_F(OccupyResult, TheFirstDefeatThenHomeOffersTheGiftOnce) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EnterBattle(1, 0);
        auto* form = Lose();
        ASSERT_NE(form, nullptr);
        Tap(form, "BG/Button02");
        Tap(form, "BG/Button02");
        ASSERT_TRUE(BackOnTheWarForm());
        Frames(5);
    }
    auto gifts = OpeningsOf("UIBuyNetGift");
    // One opening over two defeats, with home tapped twice after each: neither the second tap nor
    // the second round may offer it again.
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(gifts[0].data), 3);
}

TEST_F(OccupyResult, ReplayAtNoStaminaIsRefusedAndTheLastPointFightsTheLevelAgain) {
    EnterBattle(1, 2);
    auto* form = Lose();
    ASSERT_NE(form, nullptr);
    Occupy().stamina = 0;
    Occupy().isCD = false;
    Tap(form, "BG/Button01");
    EXPECT_TRUE(ShownAt(form, "Tips"));
    EXPECT_EQ(TextAt(form, "Tips/BG/Strength/NumTxt"), "0/10");
    Tap(form, "Tips/BG/Button01");
    Frames(2);
    EXPECT_TRUE(TipShows("25155"));
    EXPECT_EQ(Occupy().stamina, 0);
    EXPECT_EQ(Form(UIFormId::UIOccupyDefeat), form) << "refused: the form stays";

    Occupy().stamina = 1;
    // Both buttons of the panel are tapped in a row, yet the one point is spent once and the count
    // ends at 0, not below.
    Tap(form, "Tips/BG/Button01");
    Tap(form, "Tips/BG/Button02");
    EXPECT_EQ(Occupy().stamina, 0);
    EXPECT_EQ(TextAt(form, "Tips/BG/Strength/NumTxt"), "0/10");
    // The defeat left smallLevel at 2, so the replay is levelId 3 again.
    ASSERT_TRUE(RunUntil([&] { return Fighting() && War()->GetCurLevelData()->levelId == 3; }, 600));
    EXPECT_EQ(Form(UIFormId::UIOccupyDefeat), nullptr);
}

TEST_F(OccupyResult, GoToButtonsOpenTheirFormOnceTheSceneIsGone) {
    struct Case {
        const char* button;
        bool heroFeature, hatchDug;
        const char* opens; // asset, or "" for none
        bool lockedTip;
    };
    // The dug case stands last because the dug position is never taken out of the save between
    // rounds; any case after it would run as dug too.
    const Case cases[] = {
        {"BG/Grid/GoTo01/Button", true, false, "UISpecialAntNew", false},
        {"BG/Grid/GoTo02/Button", false, false, "", true},
        {"BG/Grid/GoTo03/Button", true, false, "", false},
        {"BG/Grid/GoTo03/Button", true, true, "UISpecialAntHatch", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.hatchDug ? " dug" : ""));
        EnterBattle(1, 0);
        auto& states = Moru::SavePlayerMgr::Instance().SaveData()->systemUnlockStateDic;
        // Overwrites the entry left by the round before; a plain insert would keep the old value.
        states.insert_or_assign(Moru::SystemType::SpecialAnt, c.heroFeature);
        auto world = Moru::SavePlayerMgr::Instance().GetCurWorldData();
        world->roomHall.firstRoomLock = false;
        if (c.hatchDug) world->digData.areadyDigPosLst.push_back(7);
        auto* form = Lose();
        ASSERT_NE(form, nullptr);
        // Cleared once the defeat form is up, so that what is counted from here on comes from the
        // tap.
        ProbeForm::Openings().clear();
        Tap(form, c.button);
        Frames(1);
        EXPECT_TRUE(ProbeForm::Openings().empty()) << "nothing before the unload";
        ASSERT_TRUE(RunUntil([&] { return !War() && !SceneAsked("Level03-Occupy"); }, 600));
        Frames(10);
        const auto opened = Opened();
        if (*c.opens)
            EXPECT_EQ(opened, std::vector<std::string>{c.opens});
        else
            EXPECT_TRUE(opened.empty());
        EXPECT_EQ(TipShows("47207"), c.lockedTip); // why the heroes are locked
        Seconds(3.f);                              // the tip goes
    }
}

TEST_F(OccupyResult, NextAndReplayActOnTheOccupyModeRunning) {
    Start();
    auto* mode = engine::GameObject::Create("Mode")->AddComponent<battletest::OtherOccupyMode>();
    Frames(2);
    ASSERT_EQ(Moru::IOccupyMode::Running(), mode);
    Occupy().smallLevel = 2;
    auto* victory = OpenForm<Moru::UIOccupyVictory>(UIFormId::UIOccupyVictory);
    ASSERT_NE(victory, nullptr);
    Frames(40);
    Tap(victory, "BG/Button02");
    Frames(2);
    EXPECT_EQ(mode->nexts, 1);

    // The mode, not the war's level count, tells a stage's end: the next stage, of another
    // kind, is fought elsewhere.
    WriteStage(2, {201, 202, 203, 204, 205}, false, 12);
    // With the stage reported done, next must leave the scene instead of calling the mode, so
    // nexts stays at 1 below.
    mode->stageDone = true;
    Frames(30);
    auto stage = std::make_shared<Moru::StageData>();
    stage->stageId = 1;
    victory = OpenForm<Moru::UIOccupyVictory>(UIFormId::UIOccupyVictory, stage);
    ASSERT_NE(victory, nullptr);
    Frames(40);
    Heard<Moru::ExitFightSceneEventArgs> left(*events());
    Tap(victory, "BG/Button02");
    ASSERT_TRUE(RunUntil([&] { return !left.Events().empty(); }, 100));
    EXPECT_EQ(mode->nexts, 1);

    Occupy().stamina = 5;
    auto* defeat = OpenForm<Moru::UIOccupyDefeat>(UIFormId::UIOccupyDefeat);
    ASSERT_NE(defeat, nullptr);
    Tap(defeat, "BG/Button01");
    Tap(defeat, "Tips/BG/Button02");
    EXPECT_TRUE(RunUntil([&] { return mode->agains == 1; }, 300));
    // A replay through the mode is charged as well, 5 to 4.
    EXPECT_EQ(Occupy().stamina, 4);
}

} // namespace
} // namespace herotest
