// The hero badge rules over the save and the real tables.
#include <string>

#include "GrowthFormTestSupport.h"
#include "shell/forms/RedPointHelper.h"
#include "tables/managers/MergedTableMgrs.h"

namespace herotest {
namespace {

using Moru::IdleNum;
using Moru::RedPointHelper;

class HeroBadgeRules : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        StartGrowth();
    }
};

// Star rows: 3 stars cap level 25 and need 1 card of the hero; 10 stars need 3 cards
// of heroes at 3 stars or more (material star 3).
TEST_F(HeroBadgeRules, FeedNeedsTenLevelsBelowTheCapAndTheirMeat) {
    struct Case {
        int lv;
        int meatTo; // meat for the levels up to this one
        bool badge;
    } cases[] = {{5, 15, true}, {5, 14, false}, {15, 25, true}, {16, 26, false}};
    for (const auto& c : cases) {
        auto hero = Owned(10101, 3, c.lv);
        SetMeat(Price(c.lv, c.meatTo));
        EXPECT_EQ(RedPointHelper::CheckFeed(*hero), c.badge) << c.lv << " " << c.meatTo;
        HeroData().antInfoList.clear();
    }
}

TEST_F(HeroBadgeRules, StarUpCountsOwnCardsOrTheMaterialStarsCardsBelowTheQualityCap) {
    auto rare = Owned(10101, 3, 1); // Rare: capped at 3 stars
    rare->cardCount = 9;
    EXPECT_FALSE(RedPointHelper::CheckStarUp(*rare));
    auto epic = Owned(10201, 4, 1); // row 4: 2 own cards
    epic->cardCount = 1;
    EXPECT_FALSE(RedPointHelper::CheckStarUp(*epic));
    epic->cardCount = 2;
    EXPECT_TRUE(RedPointHelper::CheckStarUp(*epic));
    auto legend = Owned(10301, 10, 1); // row 10: 3 cards of heroes at 3 stars or more
    legend->cardCount = 0;
    epic->cardCount = 2;
    rare->cardCount = 0;
    EXPECT_FALSE(RedPointHelper::CheckStarUp(*legend));
    rare->cardCount = 1; // 2 + 1, both heroes at 3 stars or more
    EXPECT_TRUE(RedPointHelper::CheckStarUp(*legend));
    rare->starNum = 2;
    EXPECT_FALSE(RedPointHelper::CheckStarUp(*legend));
}

TEST_F(HeroBadgeRules, PropertyNeedsAnElementALevelLeftAndTheTablePriceInCrystals) {
    auto fire = Owned(10101, 3, 1);
    auto none = Owned(10202, 3, 1);
    auto& bag = Moru::SaveBagMgr::Instance();
    const IdleNum first = IdleNum(
        Moru::DTCrystalPropertyMgr::Instance().GetDataById(1, Moru::AttachedpropertyType::Fire)->MatNum());
    EXPECT_FALSE(RedPointHelper::CheckPropertype(*fire));
    bag.AddItem(2001, first, false);
    EXPECT_TRUE(RedPointHelper::CheckPropertype(*fire)); // never shown: the maximum is still 0
    bag.AddItem(2002, IdleNum(1.f, 3), false);
    EXPECT_FALSE(RedPointHelper::CheckPropertype(*none));
    fire->propertyMaxLevel = 20;
    fire->propertyLevel = 20;
    EXPECT_FALSE(RedPointHelper::CheckPropertype(*fire));
}

} // namespace
} // namespace herotest
