/*
 * Checks the buff manager against a loaded save: adding, extending and removing buffs, the
 * countdown, summed strengths, guard-post buffs drawn from hero skills, and a save and restart.
 * The fixture fills the skill table first, then each test calls the manager singleton and reads
 * back its buff list or the events caught by an EventLog. Those events are queued, so frames must
 * run before a test looks at what was logged.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTablesFixture.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "events/RecordEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveSpecialAntMgr.h"

namespace {
using Moru::BuffType;
using Moru::GuardPosType;
using Moru::RemoveBuffEventArgs;
using Moru::SaveBuffMgr;

// Has no behaviour of its own; it gives StartBuffCountdown a component on a live game object to
// run on.
class ColonyClock : public engine::ComponentT<ColonyClock> {};

class Buffs : public savetest::SaveRecords {
protected:
    void SetUp() override {
        SaveRecords::SetUp();
        // The cells split by '|' go by skill level: skill 7 gives 20, 30 or 40 at levels 1 to 3,
        // and guards plants 3 and 5 at level 1 and plant 7 at level 2. Skill 9 has no guard buff,
        // which makes it the one a guard post must pass over.
        Fill<Moru::Rows::DRSpecialAntSkill>(savetest::SkillRow(7, "20|30|40", BuffType::Plant, "3-5|7") +
                                            savetest::SkillRow(8, "15|25|35", BuffType::Meat) +
                                            savetest::SkillRow(9, "90", BuffType::None));
    }
    // Fetched on each call because Fill resets the singletons; a reference taken before a Fill
    // must not be used after it.
    SaveBuffMgr& Mgr() { return SaveBuffMgr::Instance(); }
};

TEST_F(Buffs, ATenSecondBuffEndsAfterTenScaledSecondsAndHoldsAtTimeScaleZero) {
    savetest::EventLog<RemoveBuffEventArgs> removed(*events);
    auto& buffs = Mgr();
    auto* clock = engine::GameObject::Create("colony")->AddComponent<ColonyClock>();
    buffs.StartBuffCountdown(clock);
    buffs.AddBuff(BuffType::AdsDoubleReward, 10, "100", false);
    // The id is kept now, since the buff can no longer be looked up once it has run out.
    const int id = buffs.GetBuff(BuffType::AdsDoubleReward)->Id;

    // Four whole seconds have passed, so 10 - 4 = 6. The extra half second keeps each check clear
    // of the moment a tick falls.
    runtime->RunGameSeconds(4.5f);
    EXPECT_EQ(buffs.GetBuff(BuffType::AdsDoubleReward)->CD, 6);

    engine::Time::timeScale = 0.f;
    runtime->RunFrames(600); // ten real seconds paused
    EXPECT_EQ(buffs.GetBuff(BuffType::AdsDoubleReward)->CD, 6) << "time scale 0 holds the countdown";
    engine::Time::timeScale = 1.f;

    // Scaled time is now 4.5 + 5 = 9.5 seconds, nine ticks, so CD is 1. The next second reaches
    // 10.5 and the tenth tick removes the buff.
    runtime->RunGameSeconds(5.f);
    ASSERT_NE(buffs.GetBuff(BuffType::AdsDoubleReward), nullptr) << "one second left";
    EXPECT_TRUE(removed.seen.empty());
    runtime->RunGameSeconds(1.f);
    EXPECT_EQ(buffs.GetBuff(BuffType::AdsDoubleReward), nullptr);
    ASSERT_EQ(removed.seen.size(), 1u);
    EXPECT_EQ(removed.seen[0].buffId, id);
    EXPECT_EQ(removed.seen[0].m_BuffType, BuffType::AdsDoubleReward);
}

TEST_F(Buffs, CountdownRemovesRunOutTimedBuffsAndKeepsPermanentOnes) {
    savetest::EventLog<RemoveBuffEventArgs> removed(*events);
    auto& buffs = Mgr();
    buffs.AddBuff(BuffType::WorkAntMoveAccelerate, 1, "10", true);
    const int b = buffs.AddBuff(BuffType::WorkAntCarryCapacity, "20");
    buffs.AddBuff(BuffType::WorkAntMoveAccelerate, 1, "30", true);
    // The ids are read by position, which relies on new buffs being appended. The last argument
    // true made two separate buffs of one type instead of extending the first.
    const int a = buffs.BuffLst()[0]->Id, c = buffs.BuffLst()[2]->Id;
    // One direct call stands for one second: both timed buffs go from 1 to 0, while b, added
    // without a duration, is not counted down.
    buffs.BuffUpdate();
    ASSERT_EQ(buffs.BuffLst().size(), 1u);
    EXPECT_EQ(buffs.BuffLst()[0]->Id, b);
    NextFrame();
    ASSERT_EQ(removed.seen.size(), 2u);
    // Going backwards, c at index 2 is removed before a at index 0, so no removal shifts an entry
    // still to be visited.
    EXPECT_EQ(removed.seen[0].buffId, c) << "walked from the last";
    EXPECT_EQ(removed.seen[1].buffId, a);
}

// Strengths are given as percent text: "20" and "30" add up to 0.2 + 0.3 = 0.5, and a type without
// buffs adds 0.
TEST_F(Buffs, AdditionsSumTheStrengthsOfAType) {
    auto& buffs = Mgr();
    const int first = buffs.AddBuff(BuffType::RemoteSoldierCE, "20");
    buffs.AddBuff(BuffType::RemoteSoldierCE, "30");
    EXPECT_FLOAT_EQ(buffs.GetBuffAddition(BuffType::RemoteSoldierCE), 0.5f);
    buffs.RemoveBuff(first);
    EXPECT_FLOAT_EQ(buffs.GetBuffAddition(BuffType::RemoteSoldierCE), 0.3f);
    EXPECT_FLOAT_EQ(buffs.GetBuffAddition(BuffType::ShortSoldierCE), 0.f);

    // A timed add onto a permanent buff of the type extends that buff.
    buffs.AddBuff(BuffType::RemoteSoldierCE, 60, "40", false);
    // The new strength replaces the old one instead of adding to it: 0.3 becomes 0.4, not 0.7.
    ASSERT_EQ(buffs.GetAllBuffByType(BuffType::RemoteSoldierCE).size(), 1u);
    EXPECT_EQ(buffs.GetBuff(BuffType::RemoteSoldierCE)->CD, 60);
    EXPECT_FLOAT_EQ(buffs.GetBuffAddition(BuffType::RemoteSoldierCE), 0.4f);

    // A plant buff is reused per plant.
    const int plant = buffs.AddBuff(12, "5", false);
    // An int as first argument is a plant id, not a buff type. With false the buff of plant 12 is
    // found again and its 5 overwritten by 8; with true a second buff is made.
    EXPECT_EQ(buffs.AddBuff(12, "8", false), plant);
    EXPECT_EQ(buffs.GetBuff(BuffType::Plant, 12)->dataInt, 8);
    EXPECT_NE(buffs.AddBuff(12, "8", true), plant);
}

// The whole text must be a number, so "1x" fails as "lots" and the empty text do. An id of 0 tells
// the caller that no buff was made.
TEST_F(Buffs, AStrengthThatIsNoNumberMakesNoBuff) {
    auto& buffs = Mgr();
    buffs.AddBuff(BuffType::Meat, 30, "lots", false);
    EXPECT_EQ(buffs.AddBuff(BuffType::Meat, "1x"), 0);
    EXPECT_EQ(buffs.AddBuff(3, "", false), 0);
    EXPECT_TRUE(buffs.BuffLst().empty());
    EXPECT_EQ(Root().newId, 0) << "no id was taken";
}

TEST_F(Buffs, GuardPostsTakeTheirBuffFromTheHerosFirstGuardSkill) {
    auto& buffs = Mgr();
    auto& root = Root();
    auto planter = savetest::AddHero(root, 100, 7, 1);
    auto meatHero = savetest::AddHero(root, 200, 9, 1); // a skill without guard buff first
    // The post must skip skill 9 and use this one: level 3 of "15|25|35" gives the 0.35 expected
    // below.
    auto guard = std::make_shared<Moru::SaveSkillInfo>();
    guard->Id = 8;
    guard->lv = 3;
    meatHero->skillList.push_back(guard);
    savetest::AddHero(root, 300, 9, 1);

    struct Case {
        int level;
        std::vector<int> plants;
    };
    // Level 3 has a strength but no plant group of its own in "3-5|7", and the last group, plant
    // 7, still applies.
    for (const Case& c : std::vector<Case>{{1, {3, 5}}, {2, {7}}, {3, {7}}}) {
        SCOPED_TRACE(c.level);
        planter->skillList[0]->lv = c.level;
        buffs.AddGuardBuff(GuardPosType::plant, 100);
        std::vector<int> plants;
        for (const auto& b : buffs.BuffLst())
            if (b->guardPosType == GuardPosType::plant) plants.push_back(b->plantId);
        EXPECT_EQ(plants, c.plants) << "the post's old buffs are replaced";
    }
    EXPECT_FLOAT_EQ(buffs.GetGuardBuffAddition(GuardPosType::plant, 7), 0.4f);
    planter->skillList[0]->lv = 4; // past the values: no strength, no buff
    buffs.AddGuardBuff(GuardPosType::plant, 100);
    EXPECT_FLOAT_EQ(buffs.GetGuardBuffAddition(GuardPosType::plant, 7), 0.f);

    buffs.AddGuardBuff(GuardPosType::nest1, 200);
    EXPECT_FLOAT_EQ(buffs.GetGuardBuffAddition(GuardPosType::nest1), 0.35f);
    ASSERT_EQ(buffs.BuffLst().size(), 1u);
    EXPECT_EQ(buffs.BuffLst()[0]->buffType, BuffType::None) << "guard buffs keep type None";
    EXPECT_FLOAT_EQ(buffs.GetGuardBuffAddition(GuardPosType::none), 0.f);

    buffs.AddGuardBuff(GuardPosType::nest1, 300); // no guard skill: the post is left without
    EXPECT_FLOAT_EQ(buffs.GetGuardBuffAddition(GuardPosType::nest1), 0.f);
    // Back at level 1 the post gets buffs for plants 3 and 5 again, so the call for the unknown
    // hero has something to remove.
    planter->skillList[0]->lv = 1;
    buffs.AddGuardBuff(GuardPosType::plant, 100);
    buffs.AddGuardBuff(GuardPosType::plant, 999); // no such hero: the old buffs go all the same
    EXPECT_FLOAT_EQ(buffs.GetGuardBuffAddition(GuardPosType::plant, 3), 0.f);
    EXPECT_TRUE(buffs.BuffLst().empty());
}

TEST_F(Buffs, AGarrisonsBuffsAreWithdrawnThroughTheRoster) {
    auto& buffs = Mgr();
    savetest::AddHero(Root(), 100);
    const int a = buffs.AddBuff(BuffType::ShortSoldierCE, "10");
    const int b = buffs.AddBuff(BuffType::RemoteSoldierCE, "10");
    auto& roster = Moru::SaveSpecialAntMgr::Instance();
    // The roster files the two buff ids under hero 100; withdrawing them must also take the buffs
    // out of the buff manager's list.
    roster.RecordGarrisonBuffs(100, {a, b});
    roster.WithdrawGarrisonBuffs(100);
    EXPECT_TRUE(buffs.BuffLst().empty());
}

TEST_F(Buffs, RunningBuffsSurviveARestartAndAreAnnouncedAgain) {
    Mgr().AddBuff(BuffType::AdsDoubleReward, 600, "100", false);
    // One tick makes the saved value 599, so the checks after the restart can tell the remaining
    // time from the starting 600.
    Mgr().BuffUpdate();
    SaveNow();
    RestartGame();
    savetest::EventLog<Moru::AddBuffEventArgs> added(*events);
    auto& buffs = Mgr();
    ASSERT_EQ(buffs.BuffLst().size(), 1u);
    EXPECT_EQ(buffs.GetBuff(BuffType::AdsDoubleReward)->CD, 599);
    // The log was opened after the restart because each run has its own event pool. Init queues
    // the add event for the loaded buff, with the time it has left.
    buffs.Init();
    NextFrame();
    ASSERT_EQ(added.seen.size(), 1u);
    EXPECT_EQ(added.seen[0].CD, 599);
}

} // namespace
