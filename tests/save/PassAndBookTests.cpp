/*
 * Checks that two reward passes and the hero book move their steps forward together and keep their
 * claims over a restart. The fixture fills three small tables. Tests then add kinds to the book,
 * or change a hero's line-up flag, and read the pass states that result. A step goes from Start to
 * Complete when progress reaches its condition, and to Finish when it is claimed. The singletons
 * share the save behind Root(), so a change made through one shows up in another.
 */
#include <string>

#include <gtest/gtest.h>

#include "SaveTablesFixture.h"
#include "save/records/SaveIllustratedMgr.h"
#include "save/records/SaveNumericalMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"

namespace {
using Moru::IdleNum;
using Moru::SaveAntCollectNumericalMgr;
using Moru::SaveIllustratedMgr;
using Moru::SaveNumericalMgr;
using Moru::TaskState;

// The condition is text in the game's number form, where the part after the underscore is a power
// of 1000: "0.2_1" is 0.2 x 1000 = 200, while "100" is plain 100.
std::string StepRow(int id, const std::string& condition) {
    return savetest::Row({std::to_string(id), "step", condition, "412", "10", "412", "20"});
}

class PassAndBook : public savetest::SaveRecords {
protected:
    void SetUp() override {
        SaveRecords::SetUp();
        Fill<Moru::Rows::DRAntCollect>(StepRow(1, "1") + StepRow(2, "2") + StepRow(3, "3"));
        Fill<Moru::Rows::DRNumerical>(StepRow(11, "100") + StepRow(12, "0.2_1"));
        Fill<Moru::Rows::DRSpecialAnt>(savetest::HeroRow(100, "") + savetest::HeroRow(200, ""));
    }
};

// The pass is fetched while the book is empty, so the later states show that it follows the book
// without a refresh from the test. Two kinds reach steps 1 and 2 and leave step 3 at Start.
TEST_F(PassAndBook, ReachedStepsBecomeClaimableAndPremiumOnesOnlyAfterThePurchase) {
    auto& pass = SaveAntCollectNumericalMgr::Instance();
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(pass.CommonState(id), TaskState::Start);
        EXPECT_EQ(pass.SuperState(id), TaskState::Start);
    }
    auto& book = SaveIllustratedMgr::Instance();
    book.GetSpecialAnt(100);
    book.GetSpecialAnt(200);
    book.GetSpecialAnt(100); // the same kind again: still two entries
    EXPECT_EQ(book.saveData->collectNum(), 2);
    EXPECT_EQ(pass.CommonState(2), TaskState::Complete) << "progress equal to the step";
    EXPECT_EQ(pass.CommonState(3), TaskState::Start);
    EXPECT_EQ(pass.SuperState(1), TaskState::Start) << "premium not bought";
    EXPECT_TRUE(pass.IsHaveReward());

    pass.ChangeCommonState(1, TaskState::Finish);
    pass.ChangeCommonState(2, TaskState::Finish);
    EXPECT_FALSE(pass.IsHaveReward());
    // The flag is written straight into the data, so the refresh has to follow it before premium
    // states are recomputed.
    pass.antCollectNumericalData->isUnlockSR = true;
    pass.RefreshRewardState();
    EXPECT_EQ(pass.SuperState(1), TaskState::Complete);
    EXPECT_EQ(pass.SuperState(2), TaskState::Complete);
    EXPECT_EQ(pass.SuperState(3), TaskState::Start);
    EXPECT_EQ(pass.CommonState(1), TaskState::Finish) << "a claimed step stays claimed";
    EXPECT_TRUE(pass.IsHaveReward()) << "only premium states are claimable";
}

// A lower state set after a higher one is ignored, which stops a later Start from reopening a
// claimed reward. Ids without an entry read as None.
TEST_F(PassAndBook, BookStatesOnlyRise) {
    auto& book = SaveIllustratedMgr::Instance();
    EXPECT_EQ(book.GetAntCollectStates(7), TaskState::None);
    book.SetAntCollectStates(7, TaskState::Finish);
    book.SetAntCollectStates(7, TaskState::Start);
    EXPECT_EQ(book.GetAntCollectStates(7), TaskState::Finish);
    auto& stars = Root().starCollectData;
    stars.SetStarStates(5, 0, TaskState::Complete);
    stars.SetStarStates(5, 0, TaskState::Start);
    EXPECT_EQ(stars.GetStarStates(5, 0), TaskState::Complete);
    EXPECT_EQ(stars.GetStarStates(6, 0), TaskState::None);
}

TEST_F(PassAndBook, TheCombatPowerPassClimbsWithTheLineUp) {
    auto& pass = SaveNumericalMgr::Instance();
    auto hero = savetest::AddHero(Root(), 100);
    // With 20 in each field the sum is 100 + 20 + 60 = 180, which lies between the conditions 100
    // and 200 of steps 11 and 12.
    hero->ATK = hero->DEF = hero->HP = IdleNum(20, 0, 0, 0); // 5 ATK + HP + 3 DEF = 180
    pass.RefreshRewardState();
    EXPECT_EQ(pass.CommonState(11), TaskState::Start) << "not in the line-up";
    hero->isFightLst = true;
    pass.RefreshRewardState();
    EXPECT_EQ(pass.CommonState(11), TaskState::Complete);
    EXPECT_EQ(pass.CommonState(12), TaskState::Start) << "180 is below 200";
}

// The test makes no call that enters the hero in the book; creating it through the roster must do
// that, and the pass must count it.
TEST_F(PassAndBook, HeroesGainedByTheRosterEnterTheBook) {
    auto& roster = Moru::SaveSpecialAntMgr::Instance();
    ASSERT_NE(roster.CreateNewSpecialAnt(100, 1, false), nullptr);
    EXPECT_EQ(SaveIllustratedMgr::Instance().GetAntCollectStates(100), TaskState::Start);
    EXPECT_EQ(SaveAntCollectNumericalMgr::Instance().CommonState(1), TaskState::Complete);
}

TEST_F(PassAndBook, ClaimsAndPurchasesSurviveARestart) {
    savetest::AddHero(Root(), 100);
    auto& book = SaveIllustratedMgr::Instance();
    // Hero 100 is also in the roster, so loading enters it again; Finish has to outlast that
    // second entry.
    book.SetAntCollectStates(100, TaskState::Finish); // its reward was taken
    book.GetSpecialAnt(200);
    auto& pass = SaveAntCollectNumericalMgr::Instance();
    pass.antCollectNumericalData->isUnlockSR = true;
    pass.RefreshRewardState();
    pass.ChangeCommonState(1, TaskState::Finish);
    pass.ChangeSuperState(1, TaskState::Finish);
    Root().starCollectData.StarNum = 9;
    Root().starCollectData.SetStarStates(2, 1, TaskState::Finish);
    Root().trialData.integral = 40;
    Root().trialData.gameDay = 3;
    SaveNow();

    RestartGame();
    auto& bookAgain = SaveIllustratedMgr::Instance(); // re-enters the roster's heroes
    EXPECT_EQ(bookAgain.GetAntCollectStates(100), TaskState::Finish)
        << "a claimed reward cannot be claimed again";
    EXPECT_EQ(bookAgain.saveData->collectNum(), 2);
    auto& passAgain = SaveAntCollectNumericalMgr::Instance();
    EXPECT_TRUE(passAgain.antCollectNumericalData->isUnlockSR) << "the bought premium track is kept";
    EXPECT_EQ(passAgain.CommonState(1), TaskState::Finish);
    EXPECT_EQ(passAgain.SuperState(1), TaskState::Finish);
    // Step 2 was reached by the two kinds but not claimed, so it must come back claimable, not
    // finished.
    EXPECT_EQ(passAgain.CommonState(2), TaskState::Complete);
    EXPECT_EQ(Root().starCollectData.StarNum, 9);
    EXPECT_EQ(Root().starCollectData.GetStarStates(2, 1), TaskState::Finish);
    EXPECT_EQ(Root().trialData.integral, 40);
    EXPECT_EQ(Root().trialData.gameDay, 3);
}

} // namespace
