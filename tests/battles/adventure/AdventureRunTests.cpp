// The adventure run: its start values, a level's battle and result, the next level after a
// pick with the hold of the player's side, the units' state written at each level and the
// leave.
#include <gtest/gtest.h>

#include <any>

#include "battles/adventure/AdventureTestSupport.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/TimerTool.h"
#include "events/FightEvents.h"
#include "shell/scenes/FightScenes.h"
#include "platform/BehaviorTree.h"

namespace adventuretest {
namespace {

using Moru::LevelCardAwardType;

// Adds two helpers to the shared fixture: one opens a run in the middle of its levels with its
// line-up already recorded, the other counts the results reported to analytics.
class AdventureRun : public AdventureTest {
protected:
    // A level-5 run with one melee line-up hero and a living won soldier.
    void StartAtLevel(int level, int heroes = 1) {
        // Everything here must be in the save before StartRun, which reads it. A level above 0
        // continues a run, so the start level of 10 is kept. Each record is tied to its roster
        // hero by the instance id, 100 for the first, 101 for the second and so on.
        adventure->level = level;
        adventure->startLevel = 10;
        for (int i = 0; i < heroes; ++i) {
            auto hero = Roster(RareShort, 100 + i);
            adventure->playerSpecialInfoLst.push_back(
                RunRecord(RareShort, hero->InstanceId, InsectGroupType::None));
        }
        StartRun();
    }
    // Counts the events of one outcome at whatever level they carry, as the level number comes
    // after the prefix. Each comparison adds 0 or 1.
    int Finishes(bool won) const {
        int n = 0;
        for (const auto& name : analytics->names)
            n += name.rfind(won ? "Activity_AdventureWin_" : "Activity_AdventureLose_", 0) == 0;
        return n;
    }
};

// One roster and the start values expected from it.
struct StartCase {
    const char* what;
    std::vector<std::pair<int, Moru::QualityType>> heroes; // level and quality of each roster hero
    int levelAdd, startLevel;
    Moru::QualityType quality;
};

// The average takes the three highest levels, so the level-2 hero of the first case does not pull
// 40 down, yet its Myth quality still sets the start quality. The start level is half the average,
// 40 to 20 and 8 to 4, but not below 1. With a single hero that hero's level is the average.
TEST_F(AdventureRun, ANewRunTakesItsStartValuesFromTheBestHeroes) {
    const std::vector<StartCase> cases = {
        {"a top-3 average of 40",
         {{40, Moru::QualityType::Epic},
          {40, Moru::QualityType::Legend},
          {40, Moru::QualityType::Rare},
          {2, Moru::QualityType::Myth}},
         2,
         20,
         Moru::QualityType::Myth},
        {"an average of 8, all None", {{8, Moru::QualityType::None}}, 1, 4, Moru::QualityType::Rare},
        {"one level-1 hero", {{1, Moru::QualityType::Rare}}, 1, 1, Moru::QualityType::Rare},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already set the fixture up once, so each case tears it down
        // before building its own. Pointers such as adventure and run are renewed by this and must
        // not be carried from one case to the next.
        TearDown();
        SetUp();
        int instance = 1;
        for (auto [lv, quality] : c.heroes) {
            auto hero = Roster(RareShort, instance++, lv);
            hero->qualityType = quality;
        }
        // Level 0 asks for a new run. The count and the records filled in below are leftovers that
        // the start has to clear, even the one whose hero is still in the roster.
        adventure->level = 0;
        adventure->failCountToday = 3;
        adventure->playerSpecialInfoLst.push_back(RunRecord(RareShort, 1, InsectGroupType::None));
        adventure->cardLst.push_back(Offer(LevelCardAwardType::skillBuff, 1).CopyToSaveCardInfo());
        StartRun();
        EXPECT_EQ(adventure->level, 1);
        EXPECT_EQ(adventure->failCountToday, 0);
        EXPECT_TRUE(adventure->playerSpecialInfoLst.empty());
        EXPECT_TRUE(adventure->cardLst.empty());
        EXPECT_EQ(adventure->levelAdd, c.levelAdd);
        EXPECT_EQ(adventure->startLevel, c.startLevel);
        EXPECT_EQ(adventure->startQuality, c.quality);
        EXPECT_EQ(AdventureFightSystem::instance(), run);
        EXPECT_TRUE(run->isOccupyAutoBattle);
        EXPECT_EQ(camera->OwnerCtr, run);
    }
}

TEST_F(AdventureRun, LevelOneShowsTheSavedLineUpAndWaitsForTheButtonLevelFiveStartsAtOnce) {
    auto a = Roster(RareShort, 1);
    auto b = Roster(RareRemote, 2);
    // The garrison hero is owned but stands in no slot, so it must not appear on the field.
    Roster(RareGarrison, 3);
    adventure->level = 1;
    adventure->arrangeInfoDic[1] = RareShort;
    adventure->arrangeInfoDic[3] = RareRemote;
    StartRun();
    ASSERT_EQ(Heroes().size(), 2u);
    // Finds a hero by its instance id, because the order of the side is not what is tested. The
    // fallback matches no slot, so a missing hero fails the position check.
    auto at = [&](int instanceId) {
        for (auto* h : Heroes())
            if (h->Info()->InstanceId == instanceId) return h->transform()->position();
        return glm::vec3(-1.f);
    };
    // The slots stand at z = -2 + 2i for i from 0, so Pos1 is at -2 and Pos3 at 2; Pos2 between
    // them stays empty.
    EXPECT_EQ(at(1), glm::vec3(2.f, 0.f, -2.f)) << "Pos1";
    EXPECT_EQ(at(2), glm::vec3(2.f, 0.f, 2.f)) << "Pos3";
    EXPECT_EQ(run->arrangeCount, 2);
    EXPECT_EQ(adventure->arrangeInfoDic.size(), 2u) << "nothing new recorded";
    // The run had no records before; opening it writes one for each hero placed from the
    // arrangement.
    EXPECT_EQ(adventure->playerSpecialInfoLst.size(), 2u);
    EXPECT_EQ(run->fightState(), FightState::getingReady) << "the battle waits for the start button";
    EXPECT_EQ(run->EnemyLst->size(), 3u);

    run->StartFightByButton();
    EXPECT_EQ(run->fightState(), FightState::gotoFight);
    EXPECT_TRUE(Has(analytics->names, "Activity_Adventure_Start_Level_1"));
    for (auto* enemy : Side(run->EnemyLst)) {
        EXPECT_EQ(enemy->GetCampType(), CampType::Enemy);
        EXPECT_EQ(enemy->m_OwnerCtr, run);
        EXPECT_TRUE(enemy->isFighting);
    }
    (void)a;
    (void)b;

    // The second half needs a run of its own, so the fixture is rebuilt here and a and b no longer
    // belong to the current save.
    TearDown();
    SetUp();
    StartAtLevel(5);
    EXPECT_EQ(run->fightState(), FightState::gotoFight) << "past level 1 the battle starts by itself";
    EXPECT_TRUE(Has(analytics->names, "Activity_Adventure_Start_Level_5"));
}

TEST_F(AdventureRun, AnEmptySideAtTheStartLosesTheLevelAtOnce) {
    adventure->level = 3;
    // With no hero and no record the player's side stays empty. The scene is built without
    // StartRun, as the wait here is for the lost state and not for the cards.
    BuildScene();
    ASSERT_TRUE(runtime->RunUntil([this] { return run->fightState() == FightState::fail; }, 300, kStep));
    Frames(3);
    EXPECT_TRUE(Requested("UIForestDefeat"));
    EXPECT_EQ(adventure->failCountToday, 1);
}

// A case empties one side, optionally the other right after it, and looks at the state a given
// number of seconds later.
struct ResultCase {
    const char* what;
    bool enemiesFirst; // which side empties first
    bool bothEmpty;
    float checkAfter;
    FightState expected;
};

// A win is settled 0.5 s after the last enemy falls and a loss 2 s after the last player unit. The
// first two pairs of cases look just before and just after these moments; the last two wait 2.5 s,
// past both delays, so a result from the side emptied second would show.
TEST_F(AdventureRun, TheSideEmptiedFirstDecidesTheLevelAfterItsDelay) {
    const std::vector<ResultCase> cases = {
        {"the last enemy: not yet won 0.45 s later", true, false, 0.45f, FightState::willFinish},
        {"the last enemy: won 0.5 s later", true, false, 0.55f, FightState::success},
        {"the last player unit: not yet lost 1.9 s later", false, false, 1.9f, FightState::willFinish},
        {"the last player unit: lost 2 s later", false, false, 2.05f, FightState::fail},
        {"the enemies first, then the player's side", true, true, 2.5f, FightState::success},
        {"the player's side first, then the enemies", false, true, 2.5f, FightState::fail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        StartAtLevel(5);
        const auto& first = c.enemiesFirst ? run->EnemyLst : run->AntLst;
        const auto& second = c.enemiesFirst ? run->AntLst : run->EnemyLst;
        RemoveAll(*run, first);
        // The outcome is fixed here, before any time passes. Emptying the other side during the
        // wait does not change it.
        EXPECT_EQ(run->fightState(), FightState::willFinish);
        if (c.bothEmpty) RemoveAll(*run, second);
        Seconds(c.checkAfter);
        EXPECT_EQ(run->fightState(), c.expected);
        // The cases still waiting have reported no result, so the event counts are checked only
        // for the settled ones.
        if (c.expected == FightState::success || c.expected == FightState::fail) {
            EXPECT_EQ(Finishes(c.expected == FightState::success), 1);
            // A second result for the same level changes nothing.
            run->FinishFight(c.expected != FightState::success);
            EXPECT_EQ(run->fightState(), c.expected);
            EXPECT_EQ(Finishes(c.expected != FightState::success), 0);
        }
    }
}

TEST_F(AdventureRun, AWonLevelStopsTheUnitsAndAnnouncesItsEnd) {
    StartAtLevel(5);
    // Starts at -1 because the announced state is 0; otherwise an event that never came would pass
    // the check.
    int announced = -1;
    events->Subscribe<Moru::FightPauseContinueEventArgs>(
        [&](Moru::FightPauseContinueEventArgs& e) { announced = e.state; });
    auto* hero = Heroes().at(0);
    // Set to a value other than zero, so that the zero found after the win proves the variable was
    // reset.
    hero->m_BehaviourTree->SetVariable("OriPos", glm::vec3(3.f));
    WinLevel();
    Frames(2);
    EXPECT_EQ(run->fightState(), FightState::success);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(hero->isFighting);
    EXPECT_TRUE(hero->isStopMove);
    EXPECT_EQ(std::get<glm::vec3>(*hero->m_BehaviourTree->Variable("OriPos")), glm::vec3(0.f));
    EXPECT_TRUE(Has(analytics->names, "Activity_AdventureWin_5"));
    EXPECT_EQ(adventure->level, 5) << "the pick raises the level";
    EXPECT_FALSE(Requested("UIForestDefeat"));
}

TEST_F(AdventureRun, AUnitFallingInTheMomentsBeforeTheResultIsNotRecordedButGoesAway) {
    // Two heroes, so that the fall of one does not also empty the player's side.
    StartAtLevel(5, 2);
    auto heroes = Heroes();
    ASSERT_EQ(heroes.size(), 2u);
    RemoveAll(*run, run->EnemyLst);
    // Its fall comes while the win waits: the run no longer listens.
    heroes[1]->m_InsectBaseData->m_healthState = HealthState::Die;
    // During a fight the same call adds the hero's id to the list of the dead. With the win
    // already pending it must not, or a hero would be lost after the level was decided.
    run->RemoveEntity(heroes[1]->transform(), nullptr, false);
    EXPECT_TRUE(run->deathPlayerSpecialIDLst.empty());
    // Checked once the 0.5 s delay has passed, when the result has been applied and the fallen
    // unit has left the side.
    Seconds(0.6f);
    EXPECT_EQ(run->AntLst->size(), 1u) << "dropped from the side";
    EXPECT_FALSE(heroes[1]->Available()) << "and hidden";
    EXPECT_TRUE(heroes[0]->Available());
}

TEST_F(AdventureRun, ALostLevelEndsTheRunsRecordsButKeepsItsLevel) {
    StartAtLevel(7);
    // A won unit and a card are added so that the loss has something to clear in each of the run's
    // lists.
    adventure->cardInsectInfoLst.push_back(RunRecord(NestRow, 9, InsectGroupType::Boss));
    adventure->cardLst.push_back(Offer(LevelCardAwardType::bossInsect, NestRow).CopyToSaveCardInfo());
    RemoveAll(*run, run->AntLst);
    // The fall is recorded first; the same list is empty again after the loss, so it was cleared
    // and not just never filled.
    ASSERT_EQ(run->deathPlayerSpecialIDLst.size(), 1u);
    Seconds(2.1f);
    EXPECT_EQ(run->fightState(), FightState::fail);
    EXPECT_TRUE(adventure->playerSpecialInfoLst.empty());
    EXPECT_TRUE(adventure->cardInsectInfoLst.empty());
    EXPECT_TRUE(adventure->cardLst.empty());
    EXPECT_TRUE(run->deathPlayerSpecialIDLst.empty());
    EXPECT_TRUE(adventure->canRewards);
    EXPECT_EQ(adventure->failCountToday, 1);
    EXPECT_EQ(adventure->level, 7);
    EXPECT_TRUE(camera->isPause);
    ASSERT_TRUE(Requested("UIForestDefeat"));
    for (auto& [name, data] : forms)
        if (name == "UIForestDefeat") {
            // The pointer form of any_cast gives null instead of throwing when the type differs.
            // The match is exact: the data must be stored as an IFight pointer, as a pointer to
            // the concrete system would not be found.
            const auto* fight = std::any_cast<Moru::IFight*>(&data);
            ASSERT_NE(fight, nullptr) << "the system as its user data";
            EXPECT_EQ(*fight, static_cast<Moru::IFight*>(run));
        }
    EXPECT_TRUE(Has(analytics->names, "Activity_AdventureLose_7"));
}

TEST_F(AdventureRun, TheLeaveStopsEverythingDropsTheTimersAndUnloadsTheScene) {
    StartAtLevel(5);
    RemoveAll(*run, run->EnemyLst);
    ASSERT_FALSE(run->timeLst.empty()) << "the win waits on a timer";
    // Copied before the leave, because the leave empties the run's own list and the handles would
    // be gone with it.
    auto pending = run->timeLst;
    auto* hero = Heroes().at(0);
    Moru::FightScenes::Leave(framework::EventMode::Now, nullptr, CampType::Enemy);
    EXPECT_TRUE(run->timeLst.empty());
    Frames(2);
    for (auto& t : pending)
        EXPECT_FALSE(t.Get()) << "no run timer outlives the leave";
    // Longer than the 0.5 s the win was waiting for, so a timer still alive would have reported it
    // by now.
    Seconds(1.f);
    EXPECT_EQ(Finishes(true), 0) << "the pending win never comes";
    EXPECT_EQ(run->fightState(), FightState::getingReady);
    EXPECT_TRUE(run->AntLst->empty());
    EXPECT_TRUE(run->EnemyLst->empty());
    EXPECT_FALSE(hero->Available());
    EXPECT_EQ(redPoints->checkWar, 1);
    EXPECT_TRUE(Has(analytics->names, "Activity_Adventure_Exit_5"));
    EXPECT_EQ(adventure->level, 5);
}

TEST_F(AdventureRun, AHoldLastsTwoSecondsWhateverItAsksAndAnOpenOfferFormKeepsTheUnitsStill) {
    StartAtLevel(5);
    auto* hero = Heroes().at(0);
    Seconds(AdventureFightSystem::EntryHold); // past the entry's own hold
    // Asks for 10 s, but the hold ends after 2: still on at 1.9 s, over at 2.1 s.
    run->PauseAntList(10.f);
    EXPECT_TRUE(run->isStop);
    EXPECT_TRUE(hero->isStopMove);
    Seconds(1.9f);
    EXPECT_TRUE(run->isStop);
    Seconds(0.2f);
    EXPECT_FALSE(run->isStop);
    EXPECT_FALSE(hero->isStopMove);

    // The offer form is open when the hold ends: the units stay still.
    Moru::OccupyCommon::OpenForm(Moru::UIFormId::UIOccupyCardSelect);
    Frames(3);
    // The probe behind row 411 is enough here, since the form is looked up by its id.
    ASSERT_TRUE(Moru::OccupyCommon::IsOpen(Moru::UIFormId::UIOccupyCardSelect));
    run->PauseAntList(2.f);
    Seconds(2.1f);
    // The run's hold and the units' stop are separate states: the hold runs out on time, but the
    // units are not released while the form is open.
    EXPECT_FALSE(run->isStop);
    EXPECT_TRUE(hero->isStopMove);
}

// A kind of pick, how late the next group appears, and when the battle is then due.
struct PickCase {
    const char* what;
    LevelCardAwardType kind;
    float enemyDelay;  // seconds the next group takes to be shown
    float startsAfter; // seconds after the pick when the battle starts
};

TEST_F(AdventureRun, AfterAPickTheNextBattleStartsOnceTheGroupIsShownOrAfterTheHold) {
    const std::vector<PickCase> cases = {
        {"a buff card: as soon as the group is shown", LevelCardAwardType::skillBuff, 0.f, 0.f},
        {"a hero: shown in the hold, the battle 2 s after it is shown", LevelCardAwardType::specialAnt, 0.f,
         2.f},
        {"soldiers: shown after the hold, the battle at once", LevelCardAwardType::soldiers, 2.5f, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Cards({CardRow(3001, "OccupyCard", "None", "Rare", "1")});
        StartAtLevel(5);
        WinLevel();
        ASSERT_EQ(run->fightState(), FightState::success);
        // The delay is given in frames at 60 a second: 2.5 s become 150, and 0 is raised to 1 so
        // that loading still takes a frame.
        resources->SetDelay(framework::AssetType::Template, std::max(1, int(c.enemyDelay * 60.f)));
        const float picked = engine::Time::time;
        Pick(Offer(c.kind, c.kind == LevelCardAwardType::skillBuff ? 3001 : RareRemote, 2));
        EXPECT_EQ(adventure->level, 6);
        ASSERT_TRUE(
            runtime->RunUntil([&] { return run->fightState() == FightState::gotoFight; }, 600, kStep));
        // The buff card sets no hold, so the battle starts almost at once. The hero's group
        // appears within the hold and the battle waits about 2 s. The soldiers' group comes at 2.5
        // s, when the hold is over, and nothing more is waited for. The tolerance takes up the
        // frames spent on loading.
        EXPECT_NEAR(engine::Time::time - picked, c.startsAfter, 0.2f);
        EXPECT_EQ(run->EnemyLst->size(), 4u) << "level 6's group";
        EXPECT_TRUE(Has(analytics->names, "Activity_Adventure_Start_Level_6"));
    }
}

TEST_F(AdventureRun, EachLevelAfterTheFirstWritesTheUnitsShares) {
    StartAtLevel(5, 3);
    auto heroes = Heroes();
    ASSERT_EQ(heroes.size(), 3u);
    // A soldier won from a soldiers offer carries no stats.
    auto soldiers = Offer(LevelCardAwardType::soldiers, 0, 1);
    soldiers.hp = "";
    run->CreateCardInsect(soldiers);
    // The soldier does not join the side within the call, so the test waits until it stands beside
    // the three heroes.
    ASSERT_TRUE(runtime->RunUntil([&] { return run->AntLst->size() == 4; }, 300, kStep));
    heroes[0]->m_InsectBaseData->SetHP(heroes[0]->m_InsectBaseData->MaxHP() * 0.25f);
    heroes[2]->m_InsectBaseData->m_healthState = HealthState::Die;
    run->RemoveEntity(heroes[2]->transform(), nullptr, false);
    // The list holds instance ids: the third hero has 100 + 2 = 102.
    ASSERT_EQ(run->deathPlayerSpecialIDLst, std::vector<int>{102});
    run->SaveLastLevel();
    // The records follow the order in which the heroes were set up, so each index here is the hero
    // of the same index above: one at a quarter of its health, one untouched, one dead.
    auto& lineUp = adventure->playerSpecialInfoLst;
    EXPECT_FLOAT_EQ(lineUp[0]->ratio, 0.25f);
    EXPECT_FLOAT_EQ(lineUp[1]->ratio, 1.f);
    EXPECT_EQ(lineUp[2]->healthState, HealthState::Die);
    ASSERT_EQ(adventure->cardInsectInfoLst.size(), 1u);
    EXPECT_EQ(adventure->cardInsectInfoLst[0]->ratio, 0.f)
        << "no maximum health writes 0, not an undefined share";
}

} // namespace
} // namespace adventuretest
