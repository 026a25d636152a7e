// A won level's pay-out: the boxes, the items kept for the end of the run, the
// offers and the end of the run after level 20.
#include <gtest/gtest.h>

#include <algorithm>

#include "battles/adventure/AdventureTestSupport.h"
#include "battles/adventure/UIAdventureReward.h"
#include "engine/ui/Controls.h"
#include "engine/Log.h"
#include "events/FightEvents.h"
#include "formulas/EquationUtility.h"
#include "meta/rewards/UIReward.h"
#include "platform/Task.h"
#include "shell/forms/UIExtension.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/RewardRows.h"

namespace adventuretest {
namespace {

using Moru::LevelCardAwardType;

// The table rows below repeat these ids as text, as in 500|2|2, so a changed constant needs its
// cells changed with it.
constexpr int PlainItem = 500, DirectPlant = 501, BigItem = 600, Plant = 410;

// The cells are read by position, so their order must stay. award is the id of the goods a direct
// reward pays, 410 for DirectPlant; idle marks an item whose amounts are summed as big numbers.
std::string AwardItemRow(int id, Moru::ItemType type, const std::string& award, bool idle) {
    return combattest::Row(id, {"item", "msg", "0", std::to_string(int(type)), "0", "False", "0", award, "0",
                                "0", "", "0", "False", "", "0", idle ? "True" : "False"});
}

// Runs a pay-out on the test clock. PayOut starts the task, Seconds and Frames carry it through
// its waits, and forms and exits record what it opened and how the run ended.
class AdventureAward : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        // The box form and the reward form as the game has them.
        folders.UseContent(
            harness::FixtureWithGameContent("combat", {"Assets/GameMain/Prefabs/UI/UIAdventureReward.prefab",
                                                       "Assets/GameMain/Prefabs/UI/UIReward.prefab"}));
        Fill<Moru::Rows::DRUIForm>({combattest::Row(
            502, {"UIAdventureReward", "Popup", "False", "False", "True", "None", "", "None"})});
        Fill<Moru::Rows::DRItem>({AwardItemRow(PlainItem, Moru::ItemType::SmallChicken, "0", false),
                                  AwardItemRow(DirectPlant, Moru::ItemType::DirectReward, "410", false),
                                  AwardItemRow(BigItem, Moru::ItemType::SmallChicken, "0", true),
                                  AwardItemRow(Plant, Moru::ItemType::SmallChicken, "0", true)});
        // The row id is the level. Both numbers after an item id are equal, so the amounts are
        // exact: 500|2|2 pays 2 and 500|0|0 pays nothing. The cell bad|1 and the unknown item 7
        // are there to be skipped and logged.
        Fill<Moru::Rows::DRAdventureReward>({
            combattest::Row(1, {"500|2|2", "501|2|2", "600|1|1", "bad|1"}),
            combattest::Row(2, {"500|3|3", "600|2|2", "500|1|1", "7|1|1"}),
            combattest::Row(3, {"500|0|0", "", "", ""}),
            combattest::Row(20, {"500|1|1", "", "", ""}),
        });
        // Exactly two Legend cards, one boss and one soldiers card. The offer test counts on both
        // facts.
        Cards({CardRow(900, "", "None", "Legend", "1", "10", "card", "bossInsect"),
               CardRow(901, "", "None", "Epic", "1", "10", "card", "bossInsect"),
               CardRow(902, "", "None", "Legend", "1", "10", "card", "soldiers"),
               CardRow(903, "", "None", "Rare", "1", "10", "card", "soldiers")});
        Roster(RareShort, 100);
        adventure->playerSpecialInfoLst.push_back(RunRecord(RareShort, 100, InsectGroupType::None));
        events->Subscribe<Moru::ExitFightSceneEventArgs>(
            [this](Moru::ExitFightSceneEventArgs& e) { exits.push_back(e.winCampType); });
    }
    // The tasks go before the scheduler they ran on.
    void TearDown() override {
        awards.clear();
        forms.clear();
        AdventureTest::TearDown();
    }
    // The level is set first because the pay-out takes its row and box from it. The call returns
    // while the task still waits, so the test has to move time on.
    void PayOut(int level) {
        run->saveData->level = level;
        awards.push_back(run->PopPassLevelAward());
        platform::Tasks::Run(awards.back(), "test.PopPassLevelAward");
    }
    // The pointers lead into forms and are no longer valid once TearDown clears it.
    std::vector<const framework::UserData*> Opened(const std::string& name) const {
        std::vector<const framework::UserData*> out;
        for (const auto& f : forms)
            if (f.first == name) out.push_back(&f.second);
        return out;
    }
    // Null while no such form is open or when it is of another type, which lets RunUntil poll with
    // it.
    template <class T> T* Form(Moru::UIFormId id) const {
        return dynamic_cast<T*>(Moru::UIExtension::GetUIForm(*ui, id));
    }
    // Calls the click handler directly, so whether a tap counts is up to the form.
    static void Tap(engine::GameObject* form, const char* path) {
        form->FindChild(path)->Get<engine::Button>()->OnClick().Invoke();
    }
    // The box form's moment, then the reward form tapped away once taps count.
    void BoxesThenRewardTapped() {
        Seconds(Moru::UIAdventureReward::ShowTime + 0.05f);
        ASSERT_TRUE(
            runtime->RunUntil([this] { return Form<Moru::UIReward>(Moru::UIFormId::UIReward); }, 30, kStep));
        Seconds(Moru::UIReward::TouchDelay + 0.05f);
        Tap(Form<Moru::UIReward>(Moru::UIFormId::UIReward)->gameObject(), "BG");
    }
    // Kept so that a test can ask afterwards how the task ended.
    std::vector<platform::Task<void>> awards;
    std::vector<CampType> exits;
};

TEST_F(AdventureAward, ItemsMergeByIdBadCellsPayNothingAndDirectRewardsPayTheirGoods) {
    engine::LogCapture captured;
    StartRun();
    run->saveData->level = 1;
    // Cells 500, 501 and 600 give three entries: 500, 410 in place of 501, and 600. The call also
    // adds them to the run's kept items, which the sums further down rely on.
    const Moru::UIRewardData first = run->SetPassLevelRewardData(1);
    EXPECT_EQ(*first.itemDic.TryGet(PlainItem), "2");
    EXPECT_TRUE(first.itemDic.TryGet(Plant)) << "a direct reward is kept under the goods it pays";
    EXPECT_FALSE(first.itemDic.TryGet(DirectPlant));
    EXPECT_EQ(first.itemDic.size(), 3u) << "the bad cell pays nothing";
    EXPECT_TRUE(captured.Contains("Award04")) << "the bad cell's row and column are logged";

    run->saveData->level = 2;
    const Moru::UIRewardData second = run->SetPassLevelRewardData(1);
    // Cells of 3 and 1 make 4.
    EXPECT_EQ(*second.itemDic.TryGet(PlainItem), "4") << "two cells of one id in a row add up";
    EXPECT_TRUE(captured.Contains("no item 7"));
    const auto& kept = run->saveData->rewardItemDic;
    // 2 from level 1 and 4 from level 2. The big item adds 1 and 2 and is compared as a number,
    // not by its text.
    EXPECT_EQ(kept.TryGet(PlainItem)->value(), "6");
    EXPECT_EQ(IdleNum(kept.TryGet(BigItem)->value()), IdleNum(3.f, 0)) << "a big-number sum";

    run->saveData->level = 7;
    // A level without a row is no failure: it pays an empty set and logs the level.
    EXPECT_EQ(run->SetPassLevelRewardData(1).itemDic.size(), 0u);
    EXPECT_TRUE(captured.Contains("no AdventureReward row for level 7"));
}

// reward tells whether the level's row draws anything, and so whether the reward form opens
// between the boxes and the offers.
struct BoxCase {
    int level;
    int boxes;
    bool reward;
};

class AdventureAwardBoxes : public AdventureAward, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(AdventureAwardBoxes, TheBoxesForAMomentThenTheItemsUntilTappedThenTheOffersOneAndAHalfSecondsLater) {
    const BoxCase c = GetParam();
    StartRun();
    PayOut(c.level);
    Frames(2);
    auto* boxes = Form<Moru::UIAdventureReward>(Moru::UIFormId::UIAdventureReward);
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->boxType, c.boxes);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(
            boxes->gameObject()->FindChild("TreasureBoxAni/TreasureBox0" + std::to_string(n))->IsActiveSelf(),
            n == c.boxes);
    // Taken while the boxes still show, so the same task can be seen before and after it
    // completes.
    const platform::Task<void> shown = boxes->Completion();
    // Checks both sides of the limit: 0.1 s short of ShowTime the task is pending, 0.05 s past it
    // the task is done.
    Seconds(Moru::UIAdventureReward::ShowTime - 0.1f);
    EXPECT_FALSE(shown.IsCompleted());
    Seconds(0.15f);
    EXPECT_TRUE(shown.IsSucceeded());
    if (c.reward) {
        ASSERT_TRUE(
            runtime->RunUntil([this] { return Form<Moru::UIReward>(Moru::UIFormId::UIReward); }, 30, kStep));
        auto* reward = Form<Moru::UIReward>(Moru::UIFormId::UIReward);
        EXPECT_EQ(reward->itemLst.size(), 3u);
        Tap(reward->gameObject(), "BG");
        // Two frames are too short for the delay, so the first tap must leave the form open. The
        // second tap, after the full delay, closes it.
        Frames(2);
        EXPECT_FALSE(reward->isClose) << "taps wait half a second";
        Seconds(Moru::UIReward::TouchDelay);
        Tap(reward->gameObject(), "BG");
        EXPECT_TRUE(reward->isClose);
    }
    // The 1.5 s run from the closing tap, or from the end of the boxes if no reward form came. In
    // the latter case 0.05 s have already passed, so the checks fall at about 1.45 s and 1.65 s.
    Seconds(1.4f);
    EXPECT_TRUE(Opened("ProbeForm").empty()) << "the offers wait 1.5 s";
    Seconds(0.2f);
    ASSERT_EQ(Opened("ProbeForm").size(), 1u);
    EXPECT_EQ(Requested("UIReward"), c.reward) << "nothing drawn, no reward form";
    // The offers travel as the form's data, and any_cast throws if they are of another type.
    EXPECT_FALSE(std::any_cast<std::vector<Moru::LevelCardReward>>(*Opened("ProbeForm")[0]).empty());
    EXPECT_EQ(run->saveData->level, c.level) << "only the pick raises the level";
}

// Level 1 pays items. Level 3 has a row that draws zero, while 5 and 15 have no row; both kinds
// must skip the reward form and still reach the offers.
INSTANTIATE_TEST_SUITE_P(Levels, AdventureAwardBoxes,
                         ::testing::Values(BoxCase{1, 1, true}, BoxCase{3, 1, false}, BoxCase{5, 2, false},
                                           BoxCase{15, 2, false}));

// during names the form that must have been requested by the time of the clearing, after the
// seconds from the start of the pay-out.
struct ClearCase {
    const char* during;
    float after;
};

class AdventureAwardCleared : public AdventureAward, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(AdventureAwardCleared, AClearedSceneStopsThePayOutWhereItWaits) {
    const ClearCase c = GetParam();
    StartRun();
    PayOut(1);
    Seconds(c.after);
    ASSERT_TRUE(Requested(c.during));
    run->ClearScene();
    // Longer than the half second in which taps are ignored, so a reward form still open would
    // accept the tap that follows.
    Seconds(0.6f);
    if (auto* reward = Form<Moru::UIReward>(Moru::UIFormId::UIReward)) Tap(reward->gameObject(), "BG");
    // Well past the 1.5 s wait, so offers that were merely late would show up here.
    Seconds(4.f);
    EXPECT_TRUE(Opened("ProbeForm").empty());
    EXPECT_EQ(run->saveData->level, 1);
    // The task must end as canceled, not stay suspended or run to its end.
    EXPECT_TRUE(awards.back().IsCanceled());
}

INSTANTIATE_TEST_SUITE_P(Waits, AdventureAwardCleared,
                         ::testing::Values(ClearCase{"UIAdventureReward", 0.5f},
                                           ClearCase{"UIReward", 2.2f}));

TEST_F(AdventureAward, LevelTwentyEndsTheRunAndLeavesThreeSecondsLater) {
    StartRun();
    PayOut(20);
    Frames(2);
    EXPECT_EQ(Form<Moru::UIAdventureReward>(Moru::UIFormId::UIAdventureReward)->boxType, 3);
    BoxesThenRewardTapped();
    // Just past the 1.5 s after the tap. Here the level rises to 21 without a pick, unlike on the
    // earlier levels.
    Seconds(1.6f);
    EXPECT_EQ(run->saveData->level, 21);
    EXPECT_TRUE(run->saveData->canRewards);
    EXPECT_TRUE(Opened("ProbeForm").empty()) << "no offers after the last level";
    // The exit is due 3 s after that wait, 4.5 s after the tap. This check falls at 4.4 s and the
    // next at 4.8 s.
    Seconds(2.8f);
    EXPECT_TRUE(exits.empty());
    Seconds(0.4f);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0], CampType::Player);
}

TEST_F(AdventureAward, LegendLevelsOfferLegendRowsWithBossFactorsTripledSoldiersCarryNothing) {
    StartRun();
    run->saveData->level = 4;
    std::vector<Moru::LevelCardReward> offers;
    run->CreateSelectCard(offers);
    // Level 4 draws from Legend rows only, so the list comes out short rather than being filled
    // with Epic or Rare cards.
    ASSERT_EQ(offers.size(), 2u) << "only two Legend rows";
    for (const auto& offer : offers)
        EXPECT_EQ(offer.qualityType, Moru::QualityType::Legend);

    run->saveData->level = 3;
    // The draw is random and a single one may hold no soldiers card, so it is repeated.
    for (int tries = 0; tries < 50; ++tries) {
        offers.clear();
        run->CreateSelectCard(offers);
        for (const auto& offer : offers) {
            if (offer.awardType == LevelCardAwardType::soldiers) {
                EXPECT_EQ(offer.Id, 0);
                EXPECT_FALSE(offer.atk.has_value());
                EXPECT_EQ(offer.soldierAntCount, 1);
                EXPECT_EQ(offer.lv, 1);
            }
        }
    }
    // Back to level 4, where both Legend rows are offered and the boss card is therefore sure to
    // be found.
    run->saveData->level = 4;
    offers.clear();
    run->CreateSelectCard(offers);
    const auto legendBoss = std::find_if(offers.begin(), offers.end(), [](const auto& o) {
        return o.awardType == LevelCardAwardType::bossInsect;
    });
    ASSERT_NE(legendBoss, offers.end());
    const auto* nest = Moru::DTInsectNestMgr::Instance().GetDataById(legendBoss->Id);
    ASSERT_TRUE(nest);
    // The level is read from the offer itself, so the expected attack holds whatever level was
    // drawn.
    const int lv = legendBoss->lv;
    const int star = Moru::SaveSpecialAntMgr::Instance().CalculateAdventrueEnemyStarInit(0);
    // The expected attack repeats the formula with the nest's own factor times 3 for Legend: a
    // Parm1_Adv of 2 would give 6. Both sides are compared as formatted text, the form in which
    // the card stores it.
    EXPECT_EQ(*legendBoss->atk, Moru::EquationUtility::GetATK_SpecialAnt(IdleNum(15, 0, 0, 0), lv, star, 0,
                                                                         Moru::QualityType::Legend,
                                                                         3.f * nest->Parm1_Adv(), -1.f)
                                    .ToStringFormat());
}

} // namespace
} // namespace adventuretest
