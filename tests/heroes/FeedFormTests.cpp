// The feeding form (415) and the one feeding rule on the real content.
#include <cmath>
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "core/Format.h"
#include "engine/Time.h"
#include "events/HeroGrowthEvents.h"
#include "shell/forms/FormTips.h"
#include "heroes/growth/HeroGrowth.h"
#include "heroes/growth/UISpecialAntFeed.h"
#include "save/records/SaveSpecialAntMgr.h"

namespace herotest {
namespace {

using Moru::IdleNum;
using Moru::UISpecialAntFeed;
using uitest::UiDriver;

constexpr const char* FeedMaxText = "<color=#FF9F49>Max</color>";

class FeedForm : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        StartGrowth();
    }
    UISpecialAntFeed* OpenFeed(std::shared_ptr<Moru::SaveSpecialAntInfo> hero) {
        return Open<UISpecialAntFeed>(Moru::UIFormId::UISpecialAntFeed, std::move(hero));
    }
    // Press the feed button now and release it `frames` frames later.
    void Hold(UISpecialAntFeed* form, int frames) {
        driver->Hold(UiDriver::ScreenPoint(UiDriver::Find(form, "BG/Button01")), frames);
    }
    static IdleNum P(int lv) { return Moru::EquationUtility::UpSpecialAntPrice(lv); }
};

TEST(FeedingRule, CapsPricesAndPlans) {
    struct Case {
        int b, cap, price;
    };
    for (const Case c : {Case{0, 30, 10}, Case{1, 100, 150}, Case{28, 9300, 1500000}, Case{29, 100000, 0}}) {
        EXPECT_EQ(Moru::HeroGrowth::Cap(c.b), c.cap) << c.b;
        EXPECT_EQ(Moru::HeroGrowth::BreakthroughPrice(c.b), c.price) << c.b;
    }
    EXPECT_EQ(Moru::HeroGrowth::Ceiling(), 100000);
}

// A tap buys one level at P(L); at the cap the form turns to the breakthrough offer.
TEST_F(FeedForm, TapsFeedUpToTheCapThenOfferTheBreakthrough) {
    auto hero = Owned(10101, 1, 29);
    hero->isFightLst = true;
    HeroData().feedCount = 3;
    const IdleNum meat = P(29) + P(30) + IdleNum(5.f, 0);
    SetMeat(meat);
    UISpecialAntFeed* form = OpenFeed(hero);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(ShownAt(form, "BG/Button01"));
    EXPECT_FALSE(ShownAt(form, "BG/Button02"));
    EXPECT_EQ(TextAt(form, "BG/Button01/NumTxt"), P(29).ToString());
    EXPECT_EQ(TextAt(form, "BG/Info/Grid02/LvTxt"), "30");
    {
        Heard<Moru::SpecialAntFeedEventArgs> fed(*events());
        Hold(form, 6); // 0.1 s: a tap
        Frames(10);
        ASSERT_EQ(fed.Events().size(), 1u);
        EXPECT_EQ(fed.Events()[0].count, 1);
        EXPECT_EQ(fed.Events()[0].lv, 30);
    }
    EXPECT_EQ(hero->lv, 30);
    EXPECT_EQ(HeroData().feedCount, 4);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), meat - P(29));
    EXPECT_EQ(TextAt(form, "BG/Button01/NumTxt"), P(30).ToString());
    Moru::SaveSpecialAntInfo recomputed = *hero;
    Moru::SaveSpecialAntMgr::Instance().RecomputeStats(recomputed);
    EXPECT_EQ(TextAt(form, "BG/Info/Grid01/ATKTxt"), recomputed.ATK.ToString());
    EXPECT_EQ(Openings("UICEChange"), 1);

    Hold(form, 6);
    Frames(10);
    EXPECT_EQ(hero->lv, 30);
    EXPECT_FALSE(ShownAt(form, "BG/Button01"));
    EXPECT_TRUE(ShownAt(form, "BG/Button02"));
    EXPECT_EQ(TextAt(form, "BG/Button02/NumTxt"), "10");
    EXPECT_EQ(TextAt(form, "BG/Button02/MsgTxt"), Moru::FormTips::Text("28209") + " 1");
    EXPECT_EQ(TextAt(form, "BG/Info/Grid02/ATKTxt"), FeedMaxText);
    EXPECT_FALSE(TipShows("25111"));
    driver->Click(form, "BG/Button02");
    EXPECT_TRUE(RunUntil([&] { return Form(Moru::UIFormId::UISpecialAntDevelop) != nullptr; }, 200));
}

// Released within 0.4 s a press is a tap; between 0.4 and 0.7 s nothing; held longer it
// buys a level a frame until the meat runs out, and the release adds none.
TEST_F(FeedForm, TapAgainstHoldOnTheRealTimeClock) {
    auto hero = Owned(10101, 1, 40);
    hero->developNum = 1;
    UISpecialAntFeed* form = nullptr;
    SetMeat(P(40) + P(41) + P(42) + P(43) + P(44));
    form = OpenFeed(hero);
    const double frame = 1.0 / 30; // the test loop's real time per frame
    const int tapFrames = int(0.5 / frame), holdFrames = int(2.0 / frame);
    Hold(form, tapFrames);
    Frames(tapFrames + 5);
    EXPECT_EQ(hero->lv, 40);
    Heard<Moru::SpecialAntFeedEventArgs> fed(*events());
    const double pressed = engine::Time::realSinceStart + frame;
    Hold(form, holdFrames);
    RunUntil([&] { return engine::Time::realSinceStart - pressed >= 0.66; }, 100);
    EXPECT_EQ(hero->lv, 40);
    RunUntil([&] { return hero->lv > 40; }, 10);
    EXPECT_LE(engine::Time::realSinceStart - pressed, 0.8);
    EXPECT_EQ(hero->lv, 41);
    Frames(1);
    EXPECT_EQ(hero->lv, 42); // one level a frame
    RunUntil([&] { return hero->lv == 45; }, 10);
    EXPECT_TRUE(RunUntil([] { return TipShows("25111"); }, 30));
    Frames(holdFrames); // the release buys no extra level
    EXPECT_EQ(hero->lv, 45);
    // Not in the line-up: the levels stay, but nothing counts or announces them.
    EXPECT_EQ(HeroData().feedCount, 0);
    EXPECT_TRUE(fed.Events().empty());
    EXPECT_EQ(Openings("UICEChange"), 0);
}

// Each price piece ends at its last level: at 100, 200 and 1236 the old piece, one level
// on the next one. The form shows that price and a tap spends exactly it.
TEST_F(FeedForm, ThePricePiecesChangeAfterTheirLastLevels) {
    auto gOf = [](int lv) {
        if (lv <= 100) return std::pow(1.043, lv);
        if (lv <= 200) return 67.36435 * std::pow(1.011, lv - 100);
        if (lv <= 1236) return 201.16263 * std::pow(1.0014, lv - 200);
        return 857.04724 * std::pow(1.0005, lv - 1236);
    };
    auto load = [](int lv) {
        return Moru::EquationUtility::CalculateLoadMeatCapacity(1, lv, false, false,
                                                                Moru::GuardPosType::none);
    };
    // The world's meat cost w, from a level well inside the first piece.
    const double w = double(P(10) / load(10)) / (gOf(10) - 0.99);
    auto hero = Owned(10101, 1, 1);
    hero->developNum = 28;
    UISpecialAntFeed* form = OpenFeed(hero);
    ASSERT_NE(form, nullptr);
    for (int lv : {100, 101, 200, 201, 1236, 1237}) {
        const double g = double(P(lv) / load(lv)) / w + 0.99;
        EXPECT_NEAR(g / gOf(lv), 1.0, 1e-4) << "level " << lv;
        hero->lv = lv;
        SetMeat(P(lv) * IdleNum(2.f, 0));
        form->Refresh();
        EXPECT_EQ(TextAt(form, "BG/Button01/NumTxt"), P(lv).ToString()) << lv;
        Hold(form, 3);
        Frames(6);
        EXPECT_EQ(hero->lv, lv + 1);
        // Big amounts keep seven digits: what is left is P(L) to that precision.
        EXPECT_NEAR(Moru::SaveBagMgr::Instance().GetMeat() / P(lv), 1.f, 1e-5f) << lv;
    }
}

// With meat to spare the hold stops at the cap, and the release adds nothing.
TEST_F(FeedForm, AHoldStopsAtTheCap) {
    auto hero = Owned(10101, 1, 25);
    const IdleNum spare = P(30) * IdleNum(3.f, 0);
    SetMeat(P(25) + P(26) + P(27) + P(28) + P(29) + spare);
    UISpecialAntFeed* form = OpenFeed(hero);
    ASSERT_NE(form, nullptr);
    Hold(form, 60); // 2 s of the test loop's real time
    Frames(70);
    EXPECT_EQ(hero->lv, 30);
    EXPECT_NEAR(Moru::SaveBagMgr::Instance().GetMeat() / spare, 1.f, 1e-5f);
    EXPECT_TRUE(ShownAt(form, "BG/Button02"));
}

TEST_F(FeedForm, TheLastBreakthroughFeedsToTheCeiling) {
    auto hero = Owned(10101, 1, 99999);
    hero->developNum = 29;
    SetMeat(P(99999) * IdleNum(2.f, 0));
    UISpecialAntFeed* form = OpenFeed(hero);
    EXPECT_TRUE(ShownAt(form, "BG/Button01"));
    Hold(form, 3);
    Frames(6);
    EXPECT_EQ(hero->lv, 100000);
    EXPECT_TRUE(ShownAt(form, "BG/Button01"));
    Hold(form, 3);
    EXPECT_TRUE(RunUntil([] { return TipShows("25121"); }, 30));
    EXPECT_EQ(hero->lv, 100000);
}

} // namespace
} // namespace herotest
