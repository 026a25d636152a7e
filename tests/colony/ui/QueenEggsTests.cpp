/*
 * Checks the queen's egg-laying form against the saved records behind it: the bag that pays, the
 * eggs that wait and the room limits that allow them. The tests begin with Start, put limits or
 * goods in place as needed, then call Open, which keeps the opened form in the member that Text,
 * States and the clicks use. A click is judged both by what the records hold afterwards and by
 * what the form shows.
 */
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ui/UIHatchEggButton.h"
#include "colony/ui/UIQueenLayEggs.h"
#include "core/GameDataUtils.h"
#include "engine/ui/Layout.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveEggInfo.h"
#include "save/records/SaveEggMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"

namespace uitest {
namespace {

using Moru::AntType;
using Moru::IdleNum;
using Moru::UIFormId;

class QueenEggsTest : public ColonyUiTest {
protected:
    // The colony with its first rooms open, so the queen is at work.
    void Start() {
        Prepare(false);
        StartColony();
        Moru::UIMapRoom::Existing()->CleanEffect();
        Seconds(3.5f);
    }
    // Closes a form left open, gives it 20 frames to go, then opens it again and stores it in
    // form. Tests call this again after changing limits or goods directly. The EXPECT does not
    // stop a test, so callers wrap the call in ASSERT_NE before they use the pointer.
    Moru::UIQueenLayEggs* Open() {
        if (auto* open = Form(UIFormId::UIQueenLayEggs)) Moru::GameUIMgr::Instance()->CloseUI(open);
        Frames(20);
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIQueenLayEggs);
        Frames(10);
        form = dynamic_cast<Moru::UIQueenLayEggs*>(Form(UIFormId::UIQueenLayEggs));
        EXPECT_NE(form, nullptr);
        return form;
    }
    std::string Text(const std::string& path) const { return UiDriver::TextOf(UiDriver::Find(form, path)); }
    static int Waiting() {
        return int(Moru::SaveEggMgr::Instance().GetEggByEggState(Moru::EggState::WaitLay).size());
    }
    static double Now() { return Moru::GameDataUtils::GetCurDayTotalSecondsDouble(); }
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (auto& egg : form->eggList)
            out.push_back(egg && egg->stateText ? egg->stateText->text() : "(gone)");
        return out;
    }
    Moru::UIQueenLayEggs* form = nullptr;
};

TEST_F(QueenEggsTest, AWorkEggIsRefusedWithoutAPlaceEvenWithTheFoodAndWithoutTheFood) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    auto& eggs = Moru::SaveEggMgr::Instance();
    struct Case {
        const char* name;
        int freePlaces;
        bool food;
        const char* tip;
        float seconds;
    };
    for (const Case& c : {Case{"no place", 0, true, "25108", 5.f}, Case{"no food", 3, false, "25109", 3.f}}) {
        SCOPED_TRACE(c.name);
        // The limit is built on the present total, so the number of free places is exact: with 4
        // ants and eggs counted, the first case sets 4 and leaves none, the second sets 7 and
        // leaves 3.
        World().roomQueen.workAntLimit = eggs.GetTotalWorkAntAndEgg() + c.freePlaces;
        // The food is emptied on each pass, because the first case leaves ten times the price in
        // the bag and the second must have none.
        bag.UsePlant(bag.GetPlant(), true);
        if (c.food) bag.AddPlant(Moru::EquationUtility::GetPriceWorkLayEggs(0) * 10, true);
        ASSERT_NE(Open(), nullptr);
        const IdleNum plant = bag.GetPlant();
        const int waiting = Waiting();
        driver->Click(form, "BG/workButton");
        EXPECT_TRUE(TipShows(c.tip));
        EXPECT_EQ(bag.GetPlant(), plant);
        EXPECT_EQ(Waiting(), waiting);
        EXPECT_TRUE(form->eggList.empty());
        // The tip stays for its own time.
        Seconds(c.seconds - 0.3f);
        EXPECT_TRUE(TipShows(c.tip));
        // Steps over the end of the tip: the 5-second one is looked for at about 4.7 and 5.3
        // seconds, the 3-second one at 2.7 and 3.3.
        Seconds(0.6f);
        EXPECT_FALSE(TipShows(c.tip));
    }
}

TEST_F(QueenEggsTest, EachWorkEggIsPaidQueuedAndRaisesTheNextPriceAndTheQueenDropsThemInTurn) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    auto& eggs = Moru::SaveEggMgr::Instance();
    World().roomQueen.workAntLimit = eggs.GetTotalWorkAntAndEgg() + 5;
    bag.AddPlant(IdleNum("1_3"), true);
    ASSERT_NE(Open(), nullptr);
    const int places = eggs.CanLayEggTotalNum();
    EXPECT_EQ(Text("BG/NumText"), std::to_string(places));
    std::vector<IdleNum> prices;
    for (int i = 0; i < 3; ++i) {
        // Read anew before each click: the eggs already queued count toward the price, so the
        // figure of the last pass may be stale.
        const IdleNum price = Moru::EquationUtility::GetPriceWorkLayEggs(0);
        EXPECT_EQ(Text("BG/workButton/NumText"), price.ToStringOnePoint());
        const IdleNum plant = bag.GetPlant();
        driver->Click(form, "BG/workButton");
        EXPECT_EQ(bag.GetPlant(), plant - price);
        prices.push_back(price);
    }
    // The price row follows the ants and eggs counted.
    EXPECT_LT(prices[0], prices[2]);
    EXPECT_EQ(Text("BG/NumText"), std::to_string(places - 3));
    EXPECT_EQ(Text("BG/workButton/Text"), Moru::Format(Moru::FormTips::Text("28300"), 2));
    EXPECT_EQ(World().roomQueen.waitEggNum, 3);
    const std::string laying = Moru::FormTips::Text("28304"), waiting = Moru::FormTips::Text("28303");
    EXPECT_EQ(States(), (std::vector<std::string>{laying, waiting, waiting}));
    EXPECT_EQ(UiDriver::SpriteOf(form->eggList[0]->icon->gameObject()), "Common/icon_gongyiluan");
    // The first egg's bar falls with the clock.
    const double end = form->eggList[0]->finishTime;
    EXPECT_DOUBLE_EQ(end - Now(), 10.0);
    // Only the wall clock is moved here, and the frame after it lets the form redraw. Six of the
    // ten seconds are left, so the bar stands at 6 / 10 = 0.6.
    engine::WallClock::Advance(4.0);
    Frames(1);
    EXPECT_NEAR(form->eggList[0]->proImg->fill(), 0.6f, 1e-3f);

    // The queen lays them one after another; each lay drops the first icon and the next
    // starts its ten seconds.
    for (int left = 2; left >= 0; --left) {
        // Stops as soon as the queue has shrunk, so the next egg has only just become the first
        // and its whole ten seconds are still ahead.
        ASSERT_TRUE(RunUntil([&] { return int(form->eggList.size()) == left; }, 3000));
        // After the last lay the list is empty and has no first entry to read.
        if (left == 0) break;
        EXPECT_EQ(States()[0], laying);
        EXPECT_DOUBLE_EQ(form->eggList[0]->finishTime - Now(), 10.0);
        EXPECT_EQ(Text("BG/NumText"), std::to_string(eggs.CanLayEggTotalNum()));
    }
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(QueenEggsTest, TheGridGrowsARowForEveryFiveEggsPastTwenty) {
    Start();
    ASSERT_NE(Open(), nullptr);
    auto* grid = UiDriver::Find(form, "BG/Mask/Grid");
    auto* rect = grid->Get<engine::RectTransform>();
    auto* layout = grid->Get<engine::GridLayout>();
    // Fixed sizes make a row 60 + 6 = 66 high, which is the 66 in the check below. 21 eggs need
    // one row past the base height, 26 need two, 132 in all.
    layout->cellSize = {60.f, 60.f};
    layout->spacing = {4.f, 6.f};
    const float base = rect->ParentRect().size().y;
    struct Case {
        int eggs;
        int rows;
    };
    int shown = 0;
    for (const Case& c : {Case{20, 0}, Case{21, 1}, Case{25, 1}, Case{26, 2}}) {
        SCOPED_TRACE(c.eggs);
        // The eggs pile up across the cases, so each pass adds just the difference: 20, 1, 4 and
        // 1.
        for (; shown < c.eggs; ++shown)
            form->AddEgg(AntType::WorkAnt);
        form->ExtendedPicture();
        EXPECT_FLOAT_EQ(rect->rect().height, base + 66.f * float(c.rows));
    }
}

TEST_F(QueenEggsTest, SoldierEggsCostMeatByTheirKindsCountOnceTheLimitsRise) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    auto& eggs = Moru::SaveEggMgr::Instance();
    // As the game stands the limits are 0: both soldier buttons refuse.
    ASSERT_NE(Open(), nullptr);
    for (const char* button : {"BG/remoteButton", "BG/shortButton"}) {
        driver->Click(form, button);
        EXPECT_TRUE(TipShows("25108")) << button;
    }
    EXPECT_EQ(Waiting(), 0);
    Seconds(3.f);

    World().roomQueen.remoteLimit = eggs.GetTotalRemoteAndEgg() + 3;
    World().roomQueen.shortLimit = eggs.GetTotalShortAndEgg() + 3;
    bag.AddMeat(IdleNum("1_3"), true);
    ASSERT_NE(Open(), nullptr);
    struct Case {
        const char* button;
        AntType type;
        const char* icon;
        IdleNum (*price)(int);
        int (Moru::SaveEggMgr::*have)() const;
    };
    const Case cases[] = {
        {"BG/remoteButton", AntType::Remote, "Common/icon_yuanchengluan",
         &Moru::EquationUtility::GetPriceRemoteLayEggs, &Moru::SaveEggMgr::GetTotalRemoteAndEgg},
        {"BG/shortButton", AntType::Short, "Common/icon_jinchengluan",
         &Moru::EquationUtility::GetPriceShortLayEggs, &Moru::SaveEggMgr::GetTotalShortAndEgg}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string b = c.button;
        for (int i = 0; i < 2; ++i) {
            // The price goes by the count the kind will have with this egg: with 2 of the kind
            // counted, the next costs price(3). Eggs of the other kind do not enter into it.
            const IdleNum price = c.price((eggs.*c.have)() + 1);
            EXPECT_EQ(Text(b + "/NumText"), price.ToStringOnePoint());
            EXPECT_EQ(Text(b + "/Text"), Moru::Format(Moru::FormTips::Text("28300"), 3 - i));
            const IdleNum meat = bag.GetMeat();
            driver->Click(form, b);
            EXPECT_EQ(bag.GetMeat(), meat - price);
            EXPECT_EQ(UiDriver::SpriteOf(form->eggList.back()->icon->gameObject()), c.icon);
        }
        // The second of a kind is never free.
        EXPECT_GT(c.price((eggs.*c.have)()), IdleNum());
    }
    // Meat short of the price: "25110", nothing bought.
    bag.UseMeat(bag.GetMeat(), true);
    Seconds(3.f);
    const int queued = int(form->eggList.size());
    // One place of this kind is still free, 3 less the 2 bought, so the refusal can come only from
    // the meat.
    driver->Click(form, "BG/shortButton");
    EXPECT_TRUE(TipShows("25110"));
    EXPECT_EQ(int(form->eggList.size()), queued);
}

TEST_F(QueenEggsTest, TheCarrierOfferAsksFirstAndCostsTwoDiamonds) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    ASSERT_NE(Open(), nullptr);
    struct Case {
        int diamonds;
        bool bought;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.diamonds);
        // Emptying the balance first makes it exactly the case's number, whatever the colony or
        // the last case left: 1 is short of the price, 2 pays it and leaves 0.
        bag.UseItem(412, bag.GetDiamond());
        bag.AddItem(412, c.diamonds, true);
        const size_t buffs =
            Moru::SaveBuffMgr::Instance().GetAllBuffByType(Moru::BuffType::TMPCarryEggAnt).size();
        driver->Click(form, "BG/TMPAntBtn");
        Frames(5);
        auto* tips = dynamic_cast<Moru::UITips*>(Form(UIFormId::UITips));
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->tipsData->Name, Moru::FormTips::Text("25503"));
        EXPECT_EQ(tips->tipsData->Msg, Moru::FormTips::Text("25502"));
        EXPECT_EQ(bag.GetDiamond(), c.diamonds) << "nothing is spent before the confirmation";
        // Calls the box's confirm action directly, without a tap on its button; the loop closes
        // the box itself before the next case.
        tips->tipsData->ConfirmEvt();
        Frames(2);
        EXPECT_EQ(bag.GetDiamond(), c.bought ? 0 : c.diamonds);
        EXPECT_EQ(TipShows("25103"), !c.bought);
        EXPECT_EQ(Moru::SaveBuffMgr::Instance().GetAllBuffByType(Moru::BuffType::TMPCarryEggAnt).size(),
                  buffs + (c.bought ? 1 : 0));
        EXPECT_EQ(bag.GetNum(400), "0");
        Moru::GameUIMgr::Instance()->CloseUI(tips);
        Seconds(3.f);
    }
}

} // namespace
} // namespace uitest
