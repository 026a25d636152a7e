/*
 * Exercises the item bag: adding, spending, saving, announcing and using items. Ordinary items
 * hold an integer count in Num, while plant food, meat and crystals hold a big number, written as
 * a value and a power of 1000. Changes made with the announce flag queue an event for the next
 * update, and some ids are passed on to other parts of the save instead of resting in the bag.
 * Tests reach the bag through its singleton and check the entries, the events or the written save.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTablesFixture.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace {
using Moru::AttachedpropertyType;
using Moru::IdleNum;
using Moru::ItemChangeEventArgs;
using Moru::SaveBagMgr;

// The item and reborn tables are filled before a test first asks for the bag. BagMgr() looks the
// singleton up on each call, so tests call it again after a restart instead of keeping the old
// reference.
class Bag : public savetest::SaveRecords {
protected:
    void SetUp() override {
        SaveRecords::SetUp();
        Fill<Moru::Rows::DRItem>(savetest::BagItems());
        Fill<Moru::Rows::DRRebornAddition>(savetest::RebornAdditions());
    }
    SaveBagMgr& BagMgr() { return SaveBagMgr::Instance(); }
};

using savetest::N;

TEST_F(Bag, EveryCurrencyAddsAndSpendsAndRefusesToSpendMoreThanOwned) {
    auto& bag = BagMgr();
    auto& player = Moru::SavePlayerMgr::Instance();
    // The three functions hide the different calls behind each currency, so one loop can put them
    // through the same sequence. The owned amount is compared as text because counts and big
    // numbers have different types.
    struct Case {
        const char* name;
        std::function<void(int)> add;
        std::function<bool(int)> spend; // false: refused
        std::function<std::string()> owned;
    };
    const std::vector<Case> cases = {
        {"plant food", [&](int n) { bag.AddPlant(N(n), true); },
         [&](int n) { return bag.UsePlant(N(n), true); }, [&] { return bag.GetPlant().ToStringFormat(); }},
        {"meat", [&](int n) { bag.AddMeat(N(n), true); }, [&](int n) { return bag.UseMeat(N(n), true); },
         [&] { return bag.GetMeat().ToStringFormat(); }},
        {"diamonds", [&](int n) { player.AddDiamond(n); }, [&](int n) { return bag.UseItem(412, n); },
         [&] { return std::to_string(bag.GetDiamond()); }},
        {"honeydew", [&](int n) { player.AddHoneydew(n); },
         [&](int n) {
             // Refusal is read from the balance: if the number of honeydew did not change, the
             // request was turned down.
             const int before = player.HoneydewNum();
             player.UseHoneydew(n);
             return player.HoneydewNum() != before;
         },
         [&] { return std::to_string(player.HoneydewNum()); }},
        {"score points", [&](int n) { bag.AddItem(430, n, true); },
         [&](int n) { return bag.UseItem(430, n); }, [&] { return bag.GetNum(430); }},
        {"crystal by text", [&](int n) { bag.AddItem(2003, std::to_string(n) + "_0", true); },
         [&](int n) {
             // RemoveItem takes away what there is and stops at zero instead of refusing, so this
             // case compares the amount first to be able to report a refusal.
             auto crystal = bag.GetItem(AttachedpropertyType::Poison);
             if (crystal->bigNum < N(n)) return false;
             bag.RemoveItem(2003, N(n), true);
             return true;
         },
         [&] { return bag.GetItem(AttachedpropertyType::Poison)->bigNum.ToStringFormat(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sequence is 70 + 30 = 100, then 101 is refused, 60 and 40 are spent down to zero,
        // and a further 1 is refused. The refused 101 must take nothing, or the later 60 and 40
        // would not both succeed.
        c.add(70);
        c.add(30);
        // The names are compared as std::string because comparing two char pointers would test
        // addresses, not text. Big numbers print their power too, so 100 appears as "100_0".
        EXPECT_EQ(c.owned(), c.name == std::string("plant food") || c.name == std::string("meat") ||
                                     c.name == std::string("crystal by text")
                                 ? "100_0"
                                 : "100");
        EXPECT_FALSE(c.spend(101)) << "more than owned";
        EXPECT_TRUE(c.spend(60));
        EXPECT_TRUE(c.spend(40)) << "exactly what is left";
        EXPECT_FALSE(c.spend(1));
        const std::string left = c.owned();
        EXPECT_TRUE(left == "0" || left == "0_0") << left;
    }
    // Item 412 is the diamond entry that the loop has just spent down to zero.
    EXPECT_TRUE(bag.SaveData()->AllItemDic.contains(412)) << "a used-up item keeps its entry";
}

// The power counts thousands, so "1.234_11" is 1.234 x 1000^11. Adding it twice as meat gives
// "2.468_11", which must appear unrounded in the save.
TEST_F(Bag, AmountsBeyondTenToTheThirtyAreWrittenAndReadBackExactly) {
    auto& bag = BagMgr();
    const IdleNum huge("1.234_11");   // 1.234e33
    const IdleNum larger("987.5_40"); // about 1e123
    bag.AddPlant(huge, false);
    bag.AddItem(2005, larger, false);
    bag.AddMeat(huge, false);
    bag.AddMeat(huge, false);
    SaveNow();
    const std::string text = SavedText();
    // The search covers a run of neighbouring fields, so it also fixes their order and spelling.
    // Num stays 0 here because the amount is kept in bigNum_S.
    EXPECT_NE(text.find(R"("Id":410,"Num":0,"isNew":true,"bigNum_S":"1.234_11")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("bigNum_S":"987.5_40")"), std::string::npos);
    EXPECT_NE(text.find(R"("bigNum_S":"2.468_11")"), std::string::npos);

    RestartGame();
    auto& again = BagMgr();
    EXPECT_EQ(again.GetPlant(), huge);
    EXPECT_EQ(again.GetMeat(), IdleNum("2.468_11"));
    EXPECT_EQ(again.GetItem(AttachedpropertyType::Electric)->bigNum, larger)
        << "2005 is the electric crystal";
    // Spending exactly the loaded amount must succeed and leave zero, so a value that came back
    // slightly smaller would be refused and a larger one would leave a rest.
    EXPECT_TRUE(again.UsePlant(huge, false));
    EXPECT_EQ(again.GetPlant(), IdleNum());
}

TEST_F(Bag, ChangesAreAnnouncedOnTheNextUpdateWithTheirAmounts) {
    savetest::EventLog<ItemChangeEventArgs> log(*events);
    auto& bag = BagMgr();
    NextFrame();
    log.seen.clear(); // the crystal entries made when the bag was bound

    bag.AddItem(430, 3, true);
    // Only 3 are owned, yet the event reports the 5 asked for; the same holds for the 9 crystals
    // taken from 7. A listener that needs the real balance has to read it from the bag.
    bag.RemoveItem(430, 5, true);
    bag.AddItem(2001, N(7), true);
    bag.RemoveItem(2001, N(9), true);
    bag.AddPlant(N(4), true);
    bag.UseMeat(N(1), true); // refused: nothing owned, nothing announced
    // Passing false changes the count without an event, so the list below has five entries and not
    // six.
    bag.AddItem(430, 1, false);
    EXPECT_TRUE(log.seen.empty()) << "queued, not delivered at once";
    NextFrame();

    struct Expect {
        int id, num, big;
        bool isAdd, isBigNum;
    };
    const std::vector<Expect> expected = {
        {430, 3, 0, true, false},  {430, 5, 0, false, false}, {2001, 0, 7, true, false},
        {2001, 0, 9, false, true}, {410, 0, 4, true, true},
    };
    ASSERT_EQ(log.seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.seen[i].itemId, expected[i].id);
        EXPECT_EQ(log.seen[i].num, expected[i].num);
        EXPECT_EQ(log.seen[i].bigNum, N(expected[i].big));
        EXPECT_EQ(log.seen[i].isAdd, expected[i].isAdd);
        EXPECT_EQ(log.seen[i].isBigNum, expected[i].isBigNum);
    }
    // Starting from 3, the removal of 5 stops at 0 and the silent add brings the count to 1.
    EXPECT_EQ(bag.GetItem(430, false)->Num, 1) << "removal stops at zero";
    EXPECT_EQ(bag.GetItem(2001, false)->bigNum, IdleNum());
}

// Eggs go to hatchInfo and tickets to the open map's own record, so neither may leave a count in
// the bag that could be spent a second time.
TEST_F(Bag, HeroEggsAndTicketsOfAnOpenMapNeverRestInTheBag) {
    savetest::EventLog<ItemChangeEventArgs> items(*events);
    savetest::EventLog<Moru::SpecialAntHatchEggChangeEvent> eggs(*events);
    auto& bag = BagMgr();
    auto& root = Root();
    NextFrame();
    items.seen.clear();

    bag.AddItem(402, 2, true); // the second id of the normal egg
    bag.AddItem(421, 1, true);
    EXPECT_EQ(root.hatchInfo.nums[0], 2);
    EXPECT_EQ(root.hatchInfo.nums[1], 1);
    EXPECT_FALSE(bag.SaveData()->AllItemDic.contains(420));
    EXPECT_FALSE(bag.SaveData()->AllItemDic.contains(402));

    bag.AddItem(406, 3, true); // map 2 not open yet: the tickets wait in the bag
    EXPECT_EQ(bag.GetItem(406, false)->Num, 3);
    auto map = std::make_shared<Moru::SaveForestAntMapInfo>();
    map->mapId = 2;
    root.forestMapData.forestInfoList.push_back(map);
    // The 4 new tickets go to the map, but the 3 already waiting in the bag are not moved over, so
    // the two counts stay separate.
    bag.AddItem(406, 4, true);
    EXPECT_EQ(map->ticket, 4);
    EXPECT_EQ(bag.GetItem(406, false)->Num, 3);

    NextFrame();
    // Two egg additions raise two egg events and no item event. The tickets given to the map raise
    // no item event either.
    EXPECT_EQ(eggs.seen.size(), 2u);
    ASSERT_EQ(items.seen.size(), 1u) << "only the ticket that stayed in the bag";
    EXPECT_EQ(items.seen[0].itemId, 406);

    // Asking for a routed id still leaves an empty entry.
    EXPECT_EQ(bag.GetItem(422, true)->Num, 0);
    EXPECT_TRUE(bag.SaveData()->AllItemDic.contains(422));
}

TEST_F(Bag, NewMarkAndGroupListing) {
    auto& bag = BagMgr();
    auto first = bag.GetItem(101, true);
    EXPECT_TRUE(first->isNew);
    EXPECT_EQ(first->Num, 0);
    // Clearing the mark through the returned pointer and then adding to the item shows that the
    // pointer still refers to the bag's own entry.
    first->isNew = false;
    bag.AddItem(101, 2, true);
    EXPECT_FALSE(first->isNew) << "adding to an entry keeps its mark";
    bag.AddItem(401, N(5), true);
    EXPECT_FALSE(bag.GetItem(401, false)->isNew) << "honeydew made with a big amount";
    bag.AddItem(2002, N(5), true);
    EXPECT_TRUE(bag.GetItem(2002, false)->isNew);

    bag.GetItem(103, true); // count 0: not listed
    bag.AddItem(401, 0, true);
    // Listing goes by the integer count, so the 5 honeydew added as a big number do not make the
    // entry appear, and neither does 103 with a count of 0.
    auto resources = bag.GetItemsByGroup(Moru::ItemGroupType::Resource);
    EXPECT_TRUE(resources.empty()) << "honeydew's count is 0: its amount went to the big number";
    bag.AddItem(103, 1, true);
    bag.AddItem(401, 6, true);
    resources = bag.GetItemsByGroupMoreOne(Moru::ItemGroupType::Resource);
    ASSERT_EQ(resources.size(), 2u);
    // The entry for 401 was made before the one for 103, so it comes first although its id is
    // higher and its count was raised later.
    EXPECT_EQ(resources[0]->Id, 401) << "bag order";
    EXPECT_EQ(resources[1]->Id, 103);
    EXPECT_EQ(bag.GetNum(410), "0") << "a big-number item prints its display text";
}

TEST_F(Bag, UsingItemsAppliesTheirGroupsEffect) {
    auto& bag = BagMgr();
    auto& buffs = Moru::SaveBuffMgr::Instance();
    bag.AddItem(101, 3, false);
    ASSERT_TRUE(bag.UseItem(101, 1));
    ASSERT_TRUE(bag.UseItem(101, 1));
    auto speedUps = buffs.GetAllBuffByType(Moru::BuffType::WorkAntMoveAccelerate);
    ASSERT_EQ(speedUps.size(), 1u) << "a running buff is extended";
    // Two uses yield one buff with a CD of 600, and its dataInt of 50 is read as a percentage,
    // giving the addition 0.5.
    EXPECT_EQ(speedUps[0]->CD, 600);
    EXPECT_EQ(speedUps[0]->dataInt, 50);
    EXPECT_FLOAT_EQ(buffs.GetBuffAddition(Moru::BuffType::WorkAntMoveAccelerate), 0.5f);
    EXPECT_FALSE(bag.GetItem(101, false)->isNew);
    // Asking for 2 with one left is refused as a whole; the remaining item is not used up.
    EXPECT_FALSE(bag.UseItem(101, 2)) << "one left";
    EXPECT_EQ(bag.GetItem(101, false)->Num, 1);

    bag.AddItem(102, 2, false);
    ASSERT_TRUE(bag.UseItem(102, 2));
    EXPECT_EQ(buffs.GetAllBuffByType(Moru::BuffType::TMPCarryEggAnt).size(), 2u) << "one carrier per item";

    bag.AddItem(103, 2, false);
    // Computed before UseItem, so changes made by that call cannot enter the expected value. The
    // final 2 is the number of items used. Plant food starts at zero here, so the balance must
    // equal the reward.
    const IdleNum expected = Moru::EquationUtility::CalculateRewardUsePlantResourceProp() * 3 * 2;
    ASSERT_TRUE(bag.UseItem(103, 2));
    EXPECT_EQ(bag.GetPlant(), expected);
    EXPECT_FALSE(bag.UseItem(410, 1)) << "a big-number item cannot be used by count";
}

TEST_F(Bag, ANewWorldStartsWithItsOwnPlantFoodAndNoMeatOrCrystals) {
    // The world has to be entered before plant food is read, since the 1500 checked below is world
    // 1's starting amount.
    auto& world = Moru::SaveWorldMgr::Instance(); // enters world 1
    auto& bag = BagMgr();
    EXPECT_EQ(bag.GetPlant(), N(1500));
    bag.AddMeat(N(40), false);
    bag.AddItem(2004, N(8), false);
    Moru::SavePlayerMgr::Instance().AddDiamond(12);

    // The world id is changed before the events, so their handlers already find world 2. FireNow
    // delivers at once, which is why the results are read without waiting for a frame.
    Root().curWorldId = 2;
    events->FireNow(this, Moru::RebornWorldStartEventArgs::Create());
    events->FireNow(this, Moru::RebornWorldOfSaveEventArgs::Create());
    EXPECT_EQ(world.SaveData()->Id, 2);
    EXPECT_EQ(bag.GetPlant(), N(3750)) << "1500 x the world's factor 2.5";
    EXPECT_EQ(bag.GetMeat(), IdleNum());
    EXPECT_EQ(bag.GetItem(AttachedpropertyType::Physical)->bigNum, IdleNum())
        << "the cache is the same entry";
    // Diamonds are not part of the world's own resources, so the 12 must survive the change that
    // empties meat and crystals.
    EXPECT_EQ(bag.GetDiamond(), 12);
}

// Text with a valid start is still refused as a whole: "12x" must not count as 12, nor "1.5_x" as
// 1.5. A correct "1.5_1" then adds 1.5 x 1000 = 1500, so the earlier refusals did not block the
// item.
TEST_F(Bag, AnAmountTextThatIsNoNumberChangesNothing) {
    auto& bag = BagMgr();
    bag.AddItem(430, std::string("12x"), true);
    bag.AddItem(410, std::string("1.5_x"), true);
    EXPECT_EQ(bag.GetItem(430, false)->Num, 0);
    EXPECT_EQ(bag.GetPlant(), IdleNum());
    bag.AddItem(410, std::string("1.5_1"), true);
    EXPECT_EQ(bag.GetPlant(), N(1500));
}

} // namespace
