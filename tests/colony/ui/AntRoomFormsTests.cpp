/*
 * Drives the work-ant and soldier room forms through their widgets and compares what they show
 * with the bag and the room's saved record. A form test calls Start first; then each case sets a
 * room's level and state through OpenAt, which opens the form on that prepared record. Clicks go
 * through the driver, and results are read back as texts, fills, tips and record fields. Bag and
 * records are shared by the cases of one test, so a case either sets the stock it needs or
 * compares with amounts read just before the click.
 */
#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RoomFormsTestSupport.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/ui/UIRoomAntForms.h"
#include "colony/ui/UISpeedUp.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "shell/forms/RewardFormData.h"
#include "core/GameDataUtils.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecial.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveSpecialAntData.h"
#include "tables/managers/HeroTableMgrs.h"

namespace uitest {
namespace {

using Moru::IdleNum;
using Moru::RoomState;
using Moru::RoomType;
using Moru::UIFormId;

// The bag item behind HoneydewNum: SetHoney spends and adds this id to change the count that Honey
// reads.
constexpr int kHoney = 401;
// Written into a level row's second condition column, it makes the level-up cost come out of the
// meat stock instead of plant food.
constexpr int kMeatCondition = 2;
// Written into the first condition column, it makes the level-up ask for honeydew, with the amount
// taken from the column after it.
constexpr int kHoneydewCondition = 28;

// Column numbers of a room level table row (0 is the row marker).
constexpr size_t kConditionId01 = 4, kConditionNum01 = 5, kConditionId02 = 6;

// Common ground for both rooms' forms. The stock setters replace an amount instead of adding to
// it, so a case does not depend on what an earlier one left over.
class AntRoomFormTest : public RoomFormFixture {
protected:
    // The room is set up before the form opens, because the opening form has to find the level and
    // state under test. DigFinish is the default since it is the state from which the tests start
    // a level-up.
    framework::UIFormLogic* OpenAt(UIFormId id, RoomType room, int level,
                                   RoomState state = RoomState::DigFinish) {
        SetUpRoom(room, level, state);
        return Open(id);
    }
    // Leaves exactly n: whatever is held is spent first, then n is added. With 30 held and n =
    // 1000 it uses 30 and adds 1000. Both steps are skipped for zero, so the bag is not asked to
    // move an empty amount.
    static void SetHoney(int n) {
        auto& bag = Moru::SaveBagMgr::Instance();
        const int have = Moru::SavePlayerMgr::Instance().HoneydewNum();
        if (have > 0) bag.UseItem(kHoney, have);
        if (n > 0) bag.AddItem(kHoney, n, true);
    }
    // Spends the whole stock and then adds n, so the result is n itself; a default IdleNum leaves
    // the stock empty.
    static void SetPlant(const IdleNum& n) {
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.UsePlant(bag.GetPlant(), true);
        bag.AddPlant(n, true);
    }
    static int Honey() { return Moru::SavePlayerMgr::Instance().HoneydewNum(); }
    float Fill(const std::string& path) const { return UiDriver::FillOf(W(path)); }
};

// ---- work-ant room -----------------------------------------------------------------------------------

class WorkAntFormTest : public AntRoomFormTest {
protected:
    // This overload hides the base class's function of the same name, so the call inside must be
    // qualified to reach it.
    framework::UIFormLogic* OpenAt(int level, RoomState state = RoomState::DigFinish) {
        return AntRoomFormTest::OpenAt(UIFormId::UIRoomWorkAnt, RoomType::WorkAnt, level, state);
    }
};

// The bar restarts at a reward level, and the button caption announces a reward one level ahead.
TEST_F(WorkAntFormTest, ProgressCountsTenLevelsToTheNextSuperRewardAndIsFullPastTheCounts) {
    Start();
    // Level 21 is reached with a super reward; past 501 there is nothing to count.
    struct Case {
        int level;
        const char* count;
        float fill;
        const char* caption;
    };
    // Level 20 is one step short of the reward, so the fill is 10/11, about 0.909, with caption
    // 28209; at 21 the count has begun again at 1/11, about 0.091. At 502 the count is 0/0 and the
    // fill must be a plain 1, not the result of a division.
    for (const Case& c : {Case{20, "10/11", 10.f / 11.f, "28209"}, Case{21, "1/11", 1.f / 11.f, "28201"},
                          Case{502, "0/0", 1.f, "28201"}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(OpenAt(c.level), nullptr);
        // Time runs before the bar is read, so the fill is compared at the value it settles on.
        Seconds(0.6f);
        EXPECT_EQ(Text("BG/progressBar/ProImg/Text (TMP)"), c.count);
        EXPECT_NEAR(Fill("BG/progressBar/ProImg/progressImg"), c.fill, 1e-5f);
        EXPECT_EQ(Text("BG/LevelUp/Up/Text"), Moru::FormTips::Text(c.caption));
        EXPECT_EQ(Text("BG/progressBar/Text"), "x150%");
        EXPECT_EQ(UiDriver::SpriteOf(W("BG/progressBar/Image/Image (2)")), "Award/icon_yunshunengli");
    }
}

// Two neighbouring levels differ only in the second condition of their table row, which decides
// the icon, the stock charged and nothing else.
TEST_F(WorkAntFormTest, TheLevelUpPaysPlantFoodOrMeatAsTheSecondConditionSays) {
    // Only row 5 is edited, so level 4 keeps its plant cost and serves as the counterpart.
    Start({}, [this] { EditRow("RoomWorkAnt", 5, {{kConditionId02, std::to_string(kMeatCondition)}}); });
    auto& bag = Moru::SaveBagMgr::Instance();
    // Meat is stocked up front so that the level 5 case can pay; without it the click would end in
    // a shortage.
    bag.AddMeat(IdleNum("1_2"), true);
    struct Case {
        int level;
        bool meat;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(OpenAt(c.level), nullptr);
        // The cost is taken from the table row, so the case still holds when the table's amounts
        // change.
        const IdleNum cost = RowCost(RoomType::WorkAnt, c.level, true);
        EXPECT_EQ(UiDriver::SpriteOf(W("BG/LevelUp/Up/numberTxt/Image/btnUseIcon")),
                  c.meat ? "Condition/icon_MeatNum" : "Condition/icon_FoodNum");
        // Both stocks are noted before the click: one must fall by the cost, the other must stay
        // as it was.
        const IdleNum plant = bag.GetPlant(), meat = bag.GetMeat();
        driver->Click(form, "BG/LevelUp/Up");
        EXPECT_EQ(bag.GetPlant(), c.meat ? plant : plant - cost);
        EXPECT_EQ(bag.GetMeat(), c.meat ? meat - cost : meat);
        EXPECT_EQ(Record(RoomType::WorkAnt).roomState, RoomState::Upgrading);
        EXPECT_EQ(Record(RoomType::WorkAnt).upNum, 1);
        EXPECT_TRUE(Shown("BG/SpeedUp"));
    }
    // The award is the capacity gain, shown with the room's rate.
    ASSERT_NE(OpenAt(4), nullptr);
    // Level 4 shows 108%. The rates in these tests fit 100 plus 2 per level: 24 gives 148, 25
    // gives 150 and 21 gives 142, which is also why the gain here is +2.
    EXPECT_EQ(Text("BG/Reword/reward/NumText"), "108%+2");
    EXPECT_EQ(Text("BG/Reword/rateTxt"), "x108%");
}

// Honeydew and plant food have different tips, 25147 and 25102, and in both cases the room must
// stay in DigFinish.
TEST_F(WorkAntFormTest, AShortageTipsHoneydewApartAndStartsNothing) {
    Start({}, [this] {
        EditRow("RoomWorkAnt", 6,
                {{kConditionId01, std::to_string(kHoneydewCondition)}, {kConditionNum01, "100000"}});
    });
    // An empty honeydew stock makes the 100000 of the edited row unreachable, so the first
    // condition alone stops the level-up.
    SetHoney(0);
    ASSERT_NE(OpenAt(6), nullptr);
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_TRUE(TipShows("25147"));
    EXPECT_EQ(Record(RoomType::WorkAnt).roomState, RoomState::DigFinish);
    // The two waits bracket the tip's life: it still shows at 2.7 s and is gone at 3.3 s.
    Seconds(2.7f);
    EXPECT_TRUE(TipShows("25147")) << "the honeydew tip stays 3 s";
    Seconds(0.6f);
    EXPECT_TRUE(Tips().empty());
    // Plant food that goes after the form judged it: judged again at the click.
    ASSERT_NE(OpenAt(7), nullptr);
    // The stock is emptied only after OpenAt. Emptied earlier, the form would already have opened
    // on a shortage and the second check at the click would go untested.
    SetPlant(IdleNum());
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_TRUE(TipShows("25102"));
    EXPECT_EQ(Record(RoomType::WorkAnt).roomState, RoomState::DigFinish);
}

// Follows the rate text through the count: old value at the click, new value in the overlay, new
// value in the panel once the overlay has gone.
TEST_F(WorkAntFormTest, ANewRateCountsUpUnlessASuperRewardShowsItAtOnce) {
    Start();
    // 24 to 25: no super reward; the capacity becomes 1.5.
    ASSERT_NE(OpenAt(24), nullptr);
    EXPECT_EQ(Text("BG/Reword/rateTxt"), "x148%");
    EXPECT_FALSE(Shown("powerUpViewMask/powerUpView"));
    // Up Now raises the level within the click, so the level text reads 25 at once while the rate
    // text still holds the old 148%.
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(Text("BG/Name/LevelText"), "25");
    EXPECT_TRUE(Shown("powerUpViewMask/powerUpView"));
    EXPECT_EQ(Text("BG/Reword/rateTxt"), "x148%") << "the rate waits for the count";
    // After 0.9 s the overlay has reached the new rate; 2.5 s later, 3.4 s after the click, it
    // must be hidden and the panel must have taken the value over.
    Seconds(0.9f);
    EXPECT_EQ(Text("powerUpViewMask/powerUpView/CETxt02"), "x150%");
    Seconds(2.5f);
    EXPECT_FALSE(Shown("powerUpViewMask/powerUpView"));
    EXPECT_FALSE(Shown("aniTxt"));
    EXPECT_EQ(Text("BG/Reword/rateTxt"), "x150%");
    // 20 to 21 grants a super reward: the rate changes at once and nothing counts.
    ASSERT_NE(OpenAt(20), nullptr);
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(Text("BG/Name/LevelText"), "21");
    // 142% is the rate of level 21, read with no time run since the click, which shows that the
    // change did not wait for a count.
    EXPECT_EQ(Text("BG/Reword/rateTxt"), "x142%");
    EXPECT_FALSE(Shown("powerUpViewMask/powerUpView"));
    EXPECT_TRUE(Shown("BG/progressBar/Image (1)/Image/Huo"));
}

// The top level comes from the table, so adding or removing rows does not break the test by
// itself.
TEST_F(WorkAntFormTest, AtTheTopBothButtonsAreDead) {
    Start();
    int top = 1;
    // Walks up until the next level has no row, which leaves top at the last level that has one.
    // This relies on the rows being consecutive from level 1.
    while (Moru::RoomLevelRow(RoomType::WorkAnt, top + 1))
        ++top;
    // Stops the test if the walk ended early, for instance at a gap in the rows, since a lower top
    // would check the wrong level.
    ASSERT_GT(top, 502);
    ASSERT_NE(OpenAt(top), nullptr);
    EXPECT_EQ(Text("BG/LevelUp/Up/Text"), Moru::FormTips::Text("28400"));
    EXPECT_FALSE(UiDriver::Interactable(W("BG/LevelUp/Up")));
    EXPECT_FALSE(UiDriver::Interactable(W("BG/LevelUp/Up Now")));
    ClearTips();
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    // The clicks are made although the buttons are not interactable: a dead button must neither
    // tip, charge diamonds nor move the level.
    driver->Click(form, "BG/LevelUp/Up");
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds);
    EXPECT_EQ(Record(RoomType::WorkAnt).levelNum(), top);
}

// ---- both ant rooms --------------------------------------------------------------------------------

struct AntForm {
    // One row per room form, so that the tests below run the same steps on both rooms.
    const char* name;
    UIFormId form;
    RoomType room;
    // The value a guarding hero's record carries for this room. The two rooms use 1 and 2, so 3
    // minus one of them gives the other.
    int garrisonIndex;
};
const AntForm kAntForms[] = {
    {"work ant", UIFormId::UIRoomWorkAnt, RoomType::WorkAnt, 1},
    {"soldier", UIFormId::UIRoomSoldierAnt, RoomType::SoldierAnt, 2},
};

// A card must appear for the hero posted to this room and for no other, however often the form is
// opened.
TEST_F(AntRoomFormTest, TheGarrisonRowShowsTheHeroGuardingTheRoomsSlot) {
    Start();
    // A reference into the player's save, so changes here are what the form reads; the test
    // empties the list again at its end.
    auto& heroes = Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
    // Collects the cards of the active grid children only. An active row without a UISpecial adds
    // a null entry, which keeps the count true and is caught by the null check on the card.
    auto rows = [this] {
        std::vector<Moru::UISpecial*> cards;
        engine::GameObject* grid = W("BG/Garrison/Grid");
        for (size_t i = 0; grid && i < grid->ChildCount(); ++i)
            if (engine::GameObject* row = grid->Child(i); row->IsActiveSelf())
                cards.push_back(row->Get<Moru::UISpecial>());
        return cards;
    };
    // The record needs an id that the hero table knows, so the first hero of the table is used for
    // every guard.
    const auto all = Moru::DTSpecialAntMgr::Instance().GetDataAll();
    ASSERT_FALSE(all.empty());
    for (const AntForm& f : kAntForms) {
        SCOPED_TRACE(f.name);
        heroes.clear();
        ASSERT_NE(OpenAt(f.form, f.room, 3), nullptr);
        EXPECT_TRUE(rows().empty());
        // A guard of the other room's slot, then one of this room's.
        for (int index : {3 - f.garrisonIndex, f.garrisonIndex}) {
            auto hero = std::make_shared<Moru::SaveSpecialAntInfo>();
            hero->Id = all.front()->Id();
            hero->isGuard = true;
            hero->garrisonIndex = index;
            heroes.push_back(hero);
        }
        // The second opening shows that the row is filled afresh: a card left from the first would
        // make the count 2.
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_NE(Open(f.form), nullptr);
            Frames(2);
            auto cards = rows();
            ASSERT_EQ(cards.size(), 1u);
            ASSERT_NE(cards[0], nullptr);
            EXPECT_EQ(cards[0]->SaveInfo(), heroes.back());
        }
        EXPECT_FALSE(Shown("BG/Garrison/Place"));
    }
    heroes.clear();
}

// The first click starts a normal level-up; the second button must then leave diamonds, level and
// tips alone.
TEST_F(AntRoomFormTest, UpNowWhileUpgradingIsRefusedWithoutATip) {
    Start();
    for (const AntForm& f : kAntForms) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(OpenAt(f.form, f.room, 6), nullptr);
        driver->Click(form, "BG/LevelUp/Up");
        ASSERT_EQ(Record(f.room).roomState, RoomState::Upgrading);
        // Drops whatever the start of the upgrade may have tipped, so that an empty list
        // afterwards speaks for the second click only.
        ClearTips();
        // The start panel hides while upgrading; show it as an older layout would and tap.
        W("BG/LevelUp")->SetActive(true);
        Frames(1);
        const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
        driver->Click(form, "BG/LevelUp/Up Now");
        EXPECT_TRUE(Tips().empty());
        EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds);
        EXPECT_EQ(Record(f.room).levelNum(), 6);
    }
}

// Each button is checked by the form it opens and, where the form takes data, by the data handed
// over.
TEST_F(AntRoomFormTest, TheSpeedUpShopAndDecorationButtonsAskForTheirForms) {
    // These two names are the forms whose openings ProbeForm records for the checks below.
    Start({"UIStore", "UISuperReward"});
    const std::vector<int> soldierBreaks(Moru::Constant::Ant::breakThroughSoldierAntLv.begin(),
                                         Moru::Constant::Ant::breakThroughSoldierAntLv.end());
    // Kept in the order of kAntForms: k goes up once per form, so the work-ant room meets the
    // first list and the soldier room the second.
    const std::vector<int> superLevels[] = {Moru::EquationUtility::GetWorkBTLv(), soldierBreaks};
    int k = 0;
    for (const AntForm& f : kAntForms) {
        SCOPED_TRACE(f.name);
        // A long upgrade runs, so the map does not finish it while the form opens.
        SetUpRoom(f.room, 3, RoomState::Upgrading);
        // The finish time lies 5000 s ahead, far beyond the few frames run here.
        Record(f.room).roomFinishTime = Moru::GameDataUtils::GetCurDayTotalSecondsDouble() + 5000;
        Timer().upTimeDic[f.room] = 100000;
        ASSERT_NE(Open(f.form), nullptr);
        driver->Click(form, "BG/SpeedUp/Button");
        Frames(10);
        auto* speedUp = dynamic_cast<Moru::UISpeedUp*>(Form(UIFormId::UISpeedUp));
        ASSERT_NE(speedUp, nullptr);
        EXPECT_EQ(speedUp->roomType, f.room);
        Moru::GameUIMgr::Instance()->CloseUI(speedUp);
        ASSERT_NE(OpenAt(f.form, f.room, 3), nullptr);
        // Earlier openings are forgotten so that Last can only find the one caused by this click.
        ProbeForm::Openings().clear();
        driver->Click(form, "BG/Requirement/Number/Button");
        Frames(10);
        // The shop is a "Middle" form like the room forms: it takes the room form's place.
        EXPECT_NE(ProbeForm::Last("UIStore"), nullptr);
        if (auto* shop = Form(UIFormId::UIShop)) Moru::GameUIMgr::Instance()->CloseUI(shop);
        // The list of super rewards, with the room's own milestones.
        ASSERT_NE(OpenAt(f.form, f.room, 3), nullptr);
        driver->Click(form, "BG/progressBar/Image (1)/Image");
        Frames(10);
        const ProbeForm::Opening* list = ProbeForm::Last("UISuperReward");
        ASSERT_NE(list, nullptr);
        // The pointer form of any_cast gives null when the payload has another type, so a wrong
        // payload fails the next assertion instead of throwing.
        const auto* data = std::any_cast<Moru::UISuperRewardData>(&list->data);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->roomType, f.room);
        EXPECT_EQ(data->lv, 3);
        EXPECT_EQ(data->lvList, superLevels[k++]);
        EXPECT_TRUE(Record(f.room).isClickSuperIcon);
        if (auto* open = Form(UIFormId::UISuperReward)) Moru::GameUIMgr::Instance()->CloseUI(open);
    }
}

// ---- soldier room --------------------------------------------------------------------------------------

class SoldierFormTest : public AntRoomFormTest {
protected:
    framework::UIFormLogic* OpenAt(int level, RoomState state = RoomState::DigFinish) {
        return AntRoomFormTest::OpenAt(UIFormId::UIRoomSoldierAnt, RoomType::SoldierAnt, level, state);
    }
    // Taps the toggle on the open form, so it has to come after OpenAt.
    void Mode(bool max) {
        driver->Click(form, max ? "BG/LevelUp/UpToggleGroup/toggleMax" : "BG/LevelUp/UpToggleGroup/toggleX1");
    }
    // The plant food for the single step from this level to the next; going from 30 to 32
    // therefore costs Price(30) + Price(31).
    static IdleNum Price(int level) { return Moru::EquationUtility::GetPriceUpgradeSoldierAntRoom(level); }
};

// A level just before a breakthrough is paid in honeydew, leaves the plant food alone and is
// bought singly even in max mode.
TEST_F(SoldierFormTest, TheLevelBeforeABreakthroughCostsHoneydewByMode) {
    Start();
    struct Case {
        int level;
        bool max;
        int honey;
    };
    // In x1 mode both cases cost twice the level, 2 * 9 = 18 and 2 * 69 = 138. Max mode has other
    // prices: 9 at level 9, which is less, and 220 at level 69, which is more.
    for (const Case& c : {Case{9, false, 18}, Case{9, true, 9}, Case{69, false, 138}, Case{69, true, 220}}) {
        SCOPED_TRACE(Moru::Format("level {0} {1}", c.level, c.max ? "max" : "x1"));
        // Refilled for each case, so the expected rest is simple: 1000 - 18 = 982 for the first.
        SetHoney(1000);
        ASSERT_NE(OpenAt(c.level), nullptr);
        Mode(c.max);
        EXPECT_EQ(Text("BG/LevelUp/Up/numberTxt"), "+1");
        EXPECT_EQ(Text("BG/LevelUp/Up/Text"), Moru::FormTips::Text("28209"));
        const IdleNum plant = Moru::SaveBagMgr::Instance().GetPlant();
        driver->Click(form, "BG/LevelUp/Up");
        EXPECT_EQ(Honey(), 1000 - c.honey);
        EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), plant);
        EXPECT_EQ(Record(RoomType::SoldierAnt).upNum, 1);
        // Time passes and the state is put back by hand, so no running upgrade reaches into the
        // next case.
        Seconds(2.5f);
        Record(RoomType::SoldierAnt).roomState = RoomState::DigFinish;
    }
    // Too little honeydew: its own tip, nothing started.
    SetHoney(0);
    ASSERT_NE(OpenAt(9), nullptr);
    ClearTips();
    driver->Click(form, "BG/LevelUp/Up");
    EXPECT_TRUE(TipShows("25147"));
    EXPECT_EQ(Record(RoomType::SoldierAnt).roomState, RoomState::DigFinish);
}

// Max mode has two limits, the stock and the breakthrough, and each case is held by one of them.
TEST_F(SoldierFormTest, MaxBuysTheLevelsTheFoodCoversUpToTheNextBreakthrough) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    struct Case {
        int level;
        bool exactFood; // food for this level and the next only
        const char* count;
        int reached;
    };
    // From 30 the food pays for exactly two steps, giving 32. From 38 there is food to spare, but
    // 39 is the last level before the breakthrough at 40, so only one step is bought.
    for (const Case& c : {Case{30, true, "+2", 32}, Case{38, false, "+1", 39}}) {
        SCOPED_TRACE(c.level);
        const IdleNum sum = Price(c.level) + Price(c.level + 1);
        SetPlant(c.exactFood ? sum : IdleNum("1_3"));
        ASSERT_NE(OpenAt(c.level), nullptr);
        Mode(true);
        EXPECT_EQ(Text("BG/LevelUp/Up/numberTxt"), c.count);
        EXPECT_EQ(Text("BG/progressBar/ProImg/levelUpNumTxt"), c.count);
        const IdleNum before = bag.GetPlant();
        driver->Click(form, "BG/LevelUp/Up");
        // The whole sum is taken at the click, before the levels arrive: two prices in the first
        // case, one in the second.
        EXPECT_EQ(bag.GetPlant(), before - (c.exactFood ? sum : Price(c.level)));
        Seconds(2.5f);
        EXPECT_EQ(Record(RoomType::SoldierAnt).levelNum(), c.reached);
        EXPECT_EQ(Text("BG/Name/LevelText"), std::to_string(c.reached));
    }
    // Up-now buys the whole max at once.
    SetPlant(Price(30) + Price(31));
    ASSERT_NE(OpenAt(30), nullptr);
    Mode(true);
    const int price = Moru::EquationUtility::UseDiamondByPlantCount(Price(30) + Price(31));
    EXPECT_EQ(Text("BG/LevelUp/Up Now/Text"), std::to_string(price));
    const int diamonds = bag.GetDiamond();
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(Record(RoomType::SoldierAnt).levelNum(), 32);
    EXPECT_EQ(bag.GetDiamond(), diamonds - price);
}

// The bar measures the stretch between two breakthroughs, and a second bar previews the level the
// button would reach.
TEST_F(SoldierFormTest, ProgressRunsBetweenBreakthroughs) {
    Start();
    ASSERT_NE(OpenAt(25), nullptr);
    Mode(false);
    Seconds(0.6f);
    // Level 25 lies 5 levels into the 20 between 20 and 40, so the fill is 5/20 = 0.25; the
    // preview for 26 is 6/20 = 0.3.
    EXPECT_EQ(Text("BG/progressBar/ProImg/Text (TMP)"), "5/20");
    EXPECT_NEAR(Fill("BG/progressBar/ProImg/progressImg"), 0.25f, 1e-5f);
    EXPECT_NEAR(Fill("BG/progressBar/ProImg/next_ProgressImg"), 0.3f, 1e-5f);
    EXPECT_EQ(Text("BG/progressBar/Text"), "x110%");
    // No soldier follows or defends: both arrows at the left end.
    for (const char* arrow : {"BG/Reword/HuntingRating/rate/arrow", "BG/Reword/DefenseRating/rate/arrow"})
        EXPECT_FLOAT_EQ(W(arrow)->Get<engine::RectTransform>()->anchorPos().x, -91.f) << arrow;
    // The next bar of a target that is itself a breakthrough is empty; the up-now price
    // of a breakthrough follows its honeydew.
    ASSERT_NE(OpenAt(9), nullptr);
    Mode(false);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Fill("BG/progressBar/ProImg/next_ProgressImg"), 0.f);
    // 18 is the x1 honeydew cost of level 9. The button turns it into diamonds, so the honeydew
    // held must not change.
    const int price = Moru::EquationUtility::UseDiamondByHoneyCount(18);
    EXPECT_EQ(Text("BG/LevelUp/Up Now/Text"), std::to_string(price));
    const int honey = Honey();
    driver->Click(form, "BG/LevelUp/Up Now");
    EXPECT_EQ(Record(RoomType::SoldierAnt).levelNum(), 10);
    EXPECT_EQ(Honey(), honey);
    EXPECT_EQ(Text("BG/LevelUp/Up/Text"), Moru::FormTips::Text("28201"));
    Seconds(0.6f);
    // At 10 the next stretch has begun, 10 to 20, with none of its 10 levels done.
    EXPECT_EQ(Text("BG/progressBar/ProImg/Text (TMP)"), "0/10");
    // The award: one ranged soldier's power now and what the next level adds.
    auto* room = Moru::RoomSoldierSystem::Existing();
    ASSERT_NE(room, nullptr);
    // rfind with position 0 matches only at the start of the text, so this fixes the power and the
    // opening of the gain but leaves the gain's amount open.
    EXPECT_EQ(
        Text("BG/Reword/reward/Text01").rfind(room->GetOneAntCE(true, 0).ToString() + "<color=#428e19>+", 0),
        0u);
}

// Level 10000 lies past the last level, so count and gain show their fixed end texts and the bar
// is set full.
TEST_F(SoldierFormTest, PastTheTopLevelBothButtonsAreDeadAndTheBarIsFull) {
    Start();
    ASSERT_NE(OpenAt(10000), nullptr);
    Seconds(0.6f);
    EXPECT_EQ(Text("BG/LevelUp/Up/Text"), "Max");
    EXPECT_EQ(Text("BG/progressBar/ProImg/Text (TMP)"), "0/0");
    EXPECT_EQ(Text("BG/progressBar/Text"), "+0");
    EXPECT_FLOAT_EQ(Fill("BG/progressBar/ProImg/progressImg"), 1.f);
    EXPECT_FALSE(UiDriver::Interactable(W("BG/LevelUp/Up")));
    EXPECT_FALSE(UiDriver::Interactable(W("BG/LevelUp/Up Now")));
}

// The warning compares trained soldiers with places: 3 of 10 warns and 5 of 10, exactly half, does
// not.
TEST_F(SoldierFormTest, FewTrainedSoldiersShowAPulsingWarning) {
    Start();
    auto& soldiers = Moru::SavePlayerMgr::Instance().SaveData()->fightData.saveSoldierAntData;
    auto& queen = World().roomQueen;
    struct Case {
        int trained, places;
        bool warns;
    };
    for (const Case& c : {Case{3, 10, true}, Case{5, 10, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(Moru::Format("{0} of {1}", c.trained, c.places));
        soldiers.remoteAntLst.clear();
        soldiers.shortAntLst.clear();
        // All soldiers go into the ranged list while the places are split over both kinds, so the
        // form has to compare the totals.
        for (int i = 0; i < c.trained; ++i)
            soldiers.remoteAntLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
        // The second limit takes what the halving leaves, so the two add up to places for odd
        // numbers too.
        queen.shortLimit = c.places / 2;
        queen.remoteLimit = c.places - c.places / 2;
        ASSERT_NE(OpenAt(3), nullptr);
        EXPECT_EQ(Shown("BG/Reword/reward/warningTips"), c.warns);
    }
    // The first pulse comes ten seconds after the form was made, while the warning shows.
    soldiers.remoteAntLst.resize(1);
    queen.shortLimit = queen.remoteLimit = 5;
    ASSERT_NE(OpenAt(3), nullptr);
    engine::Transform* warning = W("BG/Reword/reward/warningTips")->transform();
    float largest = 1.f;
    // Twelve seconds of single frames cover the ten-second wait and the pulse after it. The scale
    // is sampled each frame and its maximum kept, because a pulse may be over by the end.
    for (int i = 0; i < int(12.f / kStep); ++i) {
        Frames(1);
        largest = std::max(largest, warning->localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    soldiers.remoteAntLst.clear();
}

// Calls the form's static functions directly, so no colony or form has to be started.
TEST(SoldierRoomArrows, AnArrowShowsOwnStrengthAgainstTheEnemysAndNeverDividesByZero) {
    using Moru::UIRoomSoldierAnt;
    struct Case {
        const char* name;
        IdleNum own;
        // An empty optional means there is no enemy nest, which is kept apart from a nest whose
        // strength is zero.
        std::optional<IdleNum> enemy;
        float x;
    };
    // The track runs from -91 to 91, 182 wide, and a strength ratio of 2.1 would fill it. Equal
    // sides give -91 + 182 / 2.1, about -4.33; 30 against 10 is a ratio of 3 and stops at 91. With
    // no own strength the arrow stays at the left end, whatever the enemy has.
    const Case cases[] = {
        {"equal", IdleNum("10"), IdleNum("10"), -91.f + 182.f / 2.1f},
        {"twice and more", IdleNum("30"), IdleNum("10"), 91.f},
        {"none of own", IdleNum(), IdleNum("10"), -91.f},
        {"enemy of no strength", IdleNum("5"), IdleNum(), 91.f},
        {"no nest", IdleNum("5"), std::nullopt, 91.f},
        {"nothing on either side", IdleNum(), IdleNum(), -91.f},
        {"no nest and no soldiers", IdleNum(), std::nullopt, -91.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UIRoomSoldierAnt::ArrowX(c.own, c.enemy), c.x, 1e-3f) << c.name;
    // Zero places is a case of its own: nothing is missing, so nothing is warned about.
    EXPECT_FALSE(UIRoomSoldierAnt::FewSoldiers(0, 0)) << "no places, no warning";
    EXPECT_TRUE(UIRoomSoldierAnt::FewSoldiers(4, 10));
}

} // namespace
} // namespace uitest
