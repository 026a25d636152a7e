/*
 * Checks time-limited offers, sign-in rewards and the bags of insect pieces through their save
 * managers, with small tables built in code and a clock the tests move by hand. Each fixture fills
 * its tables in SetUp, before a test asks for a manager. The restart tests change a record, call
 * SaveNow and RestartGame, and then fetch the root or manager again. The boss window's end is kept
 * in engine::Prefs, which is why Welfare clears those before and after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTablesFixture.h"
#include "engine/Prefs.h"
#include "save/archive/SaveClock.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveInsectDebrisMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWelfareMgrs.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/StoreRows.h"

namespace {
using Moru::InsectType;
using Moru::SaveBossBattleMgr;

class Welfare : public savetest::SaveRecords {
protected:
    void SetUp() override {
        SaveRecords::SetUp();
        engine::Prefs::DeleteAll();
        Fill<Moru::Rows::DRItem>(savetest::BagItems());
        std::string awards;
        // One row per day with the day as its amount: every seventh day gives item 412, the others
        // item 430. Days 1 to 3 thus give 6 of item 430, and day 7 gives 7 of item 412.
        for (int day = 1; day <= 28; ++day)
            awards += savetest::Row(
                {std::to_string(day), "day", day % 7 == 0 ? "412" : "430", std::to_string(day)});
        Fill<Moru::Rows::DRSignInAward>(awards);
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        SaveRecords::TearDown();
    }
    void Advance(int64_t seconds) { engine::WallClock::Advance(double(seconds)); }
};

TEST_F(Welfare, TheBossWindowOpensForADayAndMovesOnWhenItEnds) {
    auto* boss = SaveBossBattleMgr::Instance();
    auto& d = *boss->saveBossBattleData;
    EXPECT_FALSE(d.isOpen) << "the feature is locked";
    EXPECT_FALSE(engine::Prefs::HasKey(SaveBossBattleMgr::EndKey));

    Moru::SaveSystemMgr::Instance().UnlockSystem(Moru::SystemType::BossActivity);
    // Read right before the call, with no Advance between, so the expected end can be given to the
    // second.
    const int64_t opened = Moru::SaveClock::Seconds();
    boss->BossBattleDataInit();
    EXPECT_TRUE(d.isOpen);
    EXPECT_EQ(d.freeChallengeNum, 2);
    EXPECT_EQ(d.buyNum, 1);
    // Whole seconds: a float of these clock values would be off by up to 2048 seconds.
    EXPECT_EQ(SaveBossBattleMgr::WindowEnd(), opened + 86400);
    // A float has 24 significant bits. Between 2^35 and 2^36 its values lie 4096 apart, so
    // rounding can move a time by up to 2048 seconds.
    EXPECT_NE(int64_t(float(opened + 86400)), opened + 86400) << "the clock is too large for a float";
    EXPECT_EQ(SaveBossBattleMgr::WindowStart(), 0);
    // With isFirst off and both quotas at 0, ActiveBossCheck has to say no although the window is
    // open.
    d.isFirst = false; // the player went in
    d.freeChallengeNum = 0;
    d.buyNum = 0;
    EXPECT_FALSE(boss->ActiveBossCheck()) << "open, but nothing left";

    Advance(86399);
    // Calling it again inside the window must not refill the quota the player has used up.
    boss->BossBattleDataInit();
    EXPECT_TRUE(d.isOpen) << "one second before the end";
    EXPECT_EQ(d.freeChallengeNum, 0);

    // Now exactly 86400 seconds after opening: the end itself no longer belongs to the window.
    Advance(1);
    boss->BossBattleDataInit();
    EXPECT_FALSE(d.isOpen);
    EXPECT_FALSE(boss->ActiveBossCheck()) << "closed even with challenges left";
    EXPECT_EQ(d.freeChallengeNum, 2) << "the quota is reset";
    EXPECT_EQ(SaveBossBattleMgr::WindowStart(), opened + 86400);
    EXPECT_EQ(SaveBossBattleMgr::WindowEnd(), opened + 2 * 86400);
    // Moving on takes two calls. The one above closed the old window and set the next to start at
    // this same second; this one finds the start reached and opens it.
    boss->BossBattleDataInit();
    EXPECT_TRUE(d.isOpen);
    EXPECT_TRUE(boss->ActiveBossCheck());
}

TEST_F(Welfare, ABossWindowKeptAsAFloatByAnOlderVersionIsStillRead) {
    // 1.5e9 is 5859375 x 256 and fits a float exactly, so the whole number can be compared without
    // a tolerance.
    engine::Prefs::SetFloat(SaveBossBattleMgr::EndKey, 1.5e9f);
    EXPECT_EQ(SaveBossBattleMgr::WindowEnd(), 1500000000);
    // The same key now holds text, and WindowEnd has to read that form too. The value is too large
    // for a 32-bit integer.
    engine::Prefs::SetString(SaveBossBattleMgr::EndKey, "63839750400");
    EXPECT_EQ(SaveBossBattleMgr::WindowEnd(), 63839750400);
}

TEST_F(Welfare, BossDamageSurvivesARestart) {
    SaveBossBattleMgr::Instance()->saveBossBattleData->totalDamage = Moru::IdleNum("4.25_12");
    SaveNow();
    RestartGame();
    EXPECT_EQ(Root().saveBossBattleData.totalDamage, Moru::IdleNum("4.25_12"));
}

TEST_F(Welfare, SignInTakesEveryMissedDayAndANewCycleCanBeTakenAgain) {
    auto& signIn = Moru::SaveSignInMgr::Instance();
    auto& bag = Moru::SaveBagMgr::Instance();
    signIn.InitSignInData();
    ASSERT_EQ(Root().signInData.size(), 28u);
    // Returns the days newly taken, not all days up to 3, which is why the same call gives an
    // empty list two lines later.
    EXPECT_EQ(signIn.GetSignInReward(3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(bag.GetItem(430, false)->Num, 6) << "1 + 2 + 3";
    EXPECT_TRUE(signIn.GetSignInReward(3).empty()) << "taken once";
    EXPECT_EQ(signIn.GetSignInReward(7), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(bag.GetDiamond(), 7);

    // Takes all remaining days, so the loop below can show that a new cycle clears every one of
    // the 28 flags.
    signIn.GetSignInReward(28);
    Root().signInNum = 28;
    signIn.AddSignInDay();
    signIn.CheckSignInCycle();
    // The day added after 28 closes the cycle and leaves 0; the next one counts as day 1.
    EXPECT_EQ(Root().signInNum, 0);
    for (auto& day : Root().signInData)
        EXPECT_FALSE(day->isGet) << "a new cycle starts untaken";
    signIn.AddSignInDay();
    signIn.CheckSignInCycle();
    EXPECT_EQ(Root().signInNum, 1);
    EXPECT_EQ(signIn.GetSignInReward(1), (std::vector<int>{1}));
    SaveNow();
    RestartGame();
    EXPECT_TRUE(Root().signInData[0]->isGet);
    EXPECT_FALSE(Root().signInData[1]->isGet);
}

TEST_F(Welfare, GiftPacksAndTheBlindBoxWindow) {
    auto& gifts = *Moru::SaveNetGiftMgr::Instance().saveData;
    gifts.SetStates(2);
    // Marking the same pack twice must leave one entry in the list.
    gifts.SetStates(2);
    EXPECT_EQ(gifts.giftIDLst, std::vector<int>{2});
    EXPECT_FALSE(gifts.GetStates(3));

    auto& box = *Moru::SaveBlindBoxMgr::Instance().saveData;
    const int64_t now = Moru::SaveClock::Seconds();
    // More than a query: the call also sets the times of the activity, two days open (172800) and
    // then one day closed (86400).
    EXPECT_TRUE(box.IsOPenDigBtn());
    EXPECT_EQ(box.activityCutofTime, now + 172800);
    EXPECT_EQ(box.activityNextStartTime, now + 172800 + 86400);
    Advance(172800);
    EXPECT_FALSE(box.IsOPenDigBtn());
    // The call at the cut-off plans anew from the current time, so the next start moves from now +
    // 259200 to now + 432000.
    EXPECT_EQ(box.activityNextStartTime, now + 2 * 172800 + 86400);
}

class Debris : public savetest::SaveRecords {
protected:
    void SetUp() override {
        SaveRecords::SetUp();
        std::string rows;
        // Thirty rows give kinds 1 to 6 with parts 0 to 4 each. Id 25 becomes kind 24 / 5 + 1 = 5
        // and part 24 % 5 = 4, the row behind icon25_3 below.
        for (int id = 1; id <= 30; ++id)
            rows += savetest::Row({std::to_string(id), "piece", std::to_string((id - 1) / 5 + 1),
                                   std::to_string((id - 1) % 5), "1", "icon" + std::to_string(id) + "_1", "2",
                                   "icon" + std::to_string(id) + "_2", "3",
                                   "icon" + std::to_string(id) + "_3", "0", "1"});
        Fill<Moru::Rows::DRInsectDebris>(rows);
    }
};

TEST_F(Debris, BagsStackEqualPiecesAndDrawThemOut) {
    auto& debris = Moru::SaveInsectDebrisMgr::Instance();
    debris.DebrisEnterBag(InsectType::Spider, 2, true, 7, 3);
    debris.DebrisEnterBag(InsectType::Spider, 2, true, 7, 2);
    debris.DebrisEnterBag(InsectType::Spider, 2, false, 7, 1); // a finished insect: its own entry
    auto* spiders = debris.GetDebrisListInfo(false, InsectType::Spider);
    ASSERT_EQ(spiders->size(), 2u);
    // The first two calls differ in the amount alone and stack to 3 + 2 = 5; the third differs in
    // the flag and gets its own entry, for 6 in all.
    EXPECT_EQ((*spiders)[0]->count, 5);
    EXPECT_EQ(debris.GetNumForBag(InsectType::Spider), 6);
    EXPECT_EQ(debris.GetNumForBag(InsectType::Butterfly), 0) << "no debris for that kind";
    // A kind without debris has no list at all, whereas an emptied bag, as with Locust below,
    // gives an empty list.
    EXPECT_EQ(debris.GetDebrisListInfo(false, InsectType::Butterfly), nullptr);

    debris.DebrisEnterBag(InsectType::Locust, 1, true, 1, 1);
    auto drawn = debris.GetDebrisForBag(InsectType::Locust);
    ASSERT_NE(drawn, nullptr);
    // Drawing the last piece lowers its count to 0 and removes the entry from the bag.
    EXPECT_EQ(drawn->count, 0);
    EXPECT_TRUE(debris.GetDebrisListInfo(false, InsectType::Locust)->empty());
    EXPECT_EQ(debris.GetDebrisForBag(InsectType::Locust), nullptr);

    EXPECT_EQ(debris.GetDebrisLvIcon(InsectType::Mantis, Moru::PartsType::Other, 3), "icon25_3");

    (*debris.GetInsectSlotInfo(InsectType::Wasp))[2] = true;
    (*debris.GetInsectSlotInfo(InsectType::Beatle))[0] = true;
    debris.SyntheticInsect(InsectType::Wasp);
    EXPECT_FALSE((*debris.GetInsectSlotInfo(InsectType::Wasp))[2]);
    EXPECT_TRUE((*debris.GetInsectSlotInfo(InsectType::Beatle))[0]) << "other kinds keep their slots";
}

TEST_F(Debris, BagsGridAndSlotsSurviveARestart) {
    auto& debris = Moru::SaveInsectDebrisMgr::Instance();
    debris.DebrisEnterBag(InsectType::Scorpion, 3, true, 12, 4);
    auto piece = std::make_shared<Moru::SaveDebrisInfo>(13, 1, true);
    piece->row = 2;
    debris.evolutionData->gridDebris.push_back(piece);
    (*debris.GetInsectSlotInfo(InsectType::Mantis))[4] = true;
    SaveNow();
    RestartGame();
    // Fetched again because debris was obtained before the restart.
    auto& again = Moru::SaveInsectDebrisMgr::Instance();
    EXPECT_EQ(again.GetNumForBag(InsectType::Scorpion), 4);
    ASSERT_EQ(again.evolutionData->gridDebris.size(), 1u);
    EXPECT_EQ(again.evolutionData->gridDebris[0]->row, 2);
    EXPECT_TRUE((*again.GetInsectSlotInfo(InsectType::Mantis))[4]);
}

} // namespace
