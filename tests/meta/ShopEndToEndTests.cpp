// The shop as a player meets it: the real main forms on the real content, a save made by
// an earlier run, the frame loop, the driver and the store stand-in.
#include "ShopTestSupport.h"

#include "events/MetaEvents.h"
#include "meta/shop/GiftPopups.h"
#include "meta/shop/UIStore.h"
#include "engine/Prefs.h"
#include "shell/forms/GameStartPopupMgr.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "shell/SystemMgr.h"

namespace shoptest {
namespace {

using harness::ProbeForm;
using Outcome = platform::StoreService::Outcome;

constexpr const char* kWeekly = "BG/Panels/PanelPeriodic/Scroll View/Viewport/Content/WeeklyOffer/Layout";

class ShopEndToEnd : public ShopTest {
protected:
    // A save of an earlier run in which the shop is open, then a fresh process on it.
    void StartWithShop(std::initializer_list<const char*> stubs = {}) {
        Prepare(false);
        ProbeForm::Register();
        for (const char* asset : stubs)
            ProbeForm::Use(*content, asset);
        StartColony();
        Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Shop, false);
        Restart();
    }
    // The player closes the start-up series at its boost popup, with nothing queued after it.
    void DismissSeries() {
        Moru::GameStartPopupMgr::Instance()->ClearQueue();
        CloseForm(UIFormId::UIMainBoostPopup);
        Frames(5);
    }
    static framework::UIFormLogic* Main() { return Moru::GameUIMgr::Instance()->uiMain.Get(); }
    // The store from the bottom bar's shop button.
    framework::UIFormLogic* ShopFromBottomBar() {
        driver->Click(Main(), "BottomPanel/LeftGrid/Shop/Button");
        Frames(10);
        return Form(UIFormId::UIShop);
    }
    engine::GameObject* Cell(const std::string& layout, size_t i) {
        engine::GameObject* l = UiDriver::Find(Form(UIFormId::UIShop), layout);
        std::vector<engine::GameObject*> shown;
        for (size_t k = 0; l && k < l->ChildCount(); ++k)
            if (l->Child(k)->IsActiveSelf()) shown.push_back(l->Child(k));
        return i < shown.size() ? shown[i] : nullptr;
    }
    // Presses a cell's buy button and the purchase popup's.
    void BuyFromCell(engine::GameObject* cell) {
        ASSERT_NE(cell, nullptr);
        driver->Click(cell->FindChild("btnBuy"));
        Frames(10);
        auto* popup = Form(UIFormId::UIStorePopup);
        ASSERT_NE(popup, nullptr);
        Tap(popup, "BG/btnPurchase");
        AwaitStore();
        CloseForm(UIFormId::UIStorePopup);
    }
    // Closes what the series opened now and waits for its next form.
    void CloseAndWait(UIFormId id) {
        CloseForm(id);
        Frames(3);
    }
};

TEST_F(ShopEndToEnd, AWeeklyOfferBoughtTwiceStaysBoughtInAFreshProcess) {
    StartWithShop();
    DismissSeries();
    auto* store = ShopFromBottomBar();
    ASSERT_NE(store, nullptr) << "the shop button opens the store";
    EXPECT_EQ(dynamic_cast<Moru::UIStore*>(store)->CurrentPanel(), 0);
    const int diamonds = Held(412);
    EventCount<Moru::RechargeEventArgs> recharges;
    BuyFromCell(Cell(kWeekly, 0));
    BuyFromCell(Cell(kWeekly, 0));
    Frames(3);
    EXPECT_EQ(Held(412) - diamonds, 400) << "row 12's 200 diamonds, twice";
    EXPECT_EQ(Player().weeklyOfferGetNum[12], 2);
    EXPECT_EQ(recharges.count, 2);
    EXPECT_TRUE(UiDriver::Shown(Cell(kWeekly, 0)->FindChild("imgMask")));
    // A failed payment of row 13 adds nothing.
    platform::StoreService::Instance().outcome = Outcome::Failure;
    BuyFromCell(Cell(kWeekly, 1));
    EXPECT_EQ(Player().weeklyOfferGetNum[13], 0);
    EXPECT_EQ(Held(412) - diamonds, 400);
    platform::StoreService::Instance().outcome = Outcome::Success;
    CloseForm(UIFormId::UIShop);
    Restart();
    DismissSeries();
    EXPECT_EQ(Held(412) - diamonds, 400);
    EXPECT_EQ(Player().weeklyOfferGetNum[12], 2);
    ASSERT_NE(ShopFromBottomBar(), nullptr);
    EXPECT_TRUE(UiDriver::Shown(Cell(kWeekly, 0)->FindChild("imgMask")));
}

TEST_F(ShopEndToEnd, GoodsForDiamondsAndTheFreeEggFromTheExchange) {
    StartWithShop();
    DismissSeries();
    ASSERT_NE(ShopFromBottomBar(), nullptr);
    Tap(Form(UIFormId::UIShop), "BG/Btns/Scroll View/Viewport/Content/btnExchange");
    Frames(20);
    Bag().GetItem(412, false)->Num = 100;
    const auto* row = Store(3);
    const int before = Held(row->ItemID());
    BuyFromCell(Cell("BG/Panels/PanelExchange/Scroll View/Viewport/Content/ResBar/Layout", 0));
    EXPECT_EQ(Held(412), 100 - 30);
    EXPECT_EQ(Held(row->ItemID()) - before, 1);
    EventCount<Moru::GetFreeEggEventArgs> free;
    auto& hatch = *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    ASSERT_TRUE(hatch.isFree[2]);
    driver->Click(Form(UIFormId::UIShop),
                  "BG/Panels/PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/eggPremium/btnBuy");
    Frames(10);
    Tap(Form(UIFormId::UIEggPopup), "BG/btnLayout/btnGet");
    Frames(3);
    EXPECT_EQ(free.count, 1);
    ASSERT_FALSE(free.seen.empty());
    EXPECT_FALSE(hatch.isFree[2]);
}

// A new day with a card owned: the series opens the boost popup, pack 2, the offline
// earnings, the sign-in and the card's reward, each after the one before closed.
TEST_F(ShopEndToEnd, ANewDayWithACardOpensTheStartUpSeriesInTurn) {
    StartWithShop({"UISignIn", "UIReward"});
    DismissSeries();
    Player().monthlyCardIsGet[423] = true;
    engine::Prefs::SetString("MonthlyCard", "20260601");
    ASSERT_TRUE(Moru::ArchiveMgr::Existing()->Save());
    Shutdown();
    engine::WallClock::Advance(86400.0 + 600.0);
    runtime.Restart();
    StartColony();
    auto* series = Moru::GameStartPopupMgr::Instance();
    ASSERT_NE(Form(UIFormId::UIMainBoostPopup), nullptr);
    EXPECT_EQ(series->idQueue, (std::deque<UIFormId>{UIFormId::UIBuyNetGift, UIFormId::UIOffline,
                                                     UIFormId::UISignIn, UIFormId::UIReward}));
    Tap(Form(UIFormId::UIMainBoostPopup), "BG/btnClose");
    for (UIFormId next :
         {UIFormId::UIBuyNetGift, UIFormId::UIOffline, UIFormId::UISignIn, UIFormId::UIReward}) {
        SCOPED_TRACE(int(next));
        ASSERT_TRUE(RunUntil([&] { return Form(next) != nullptr; }, 120));
        EXPECT_FALSE(Moru::ArchiveMgr::Instance()->isGameStartPopupFinish);
        if (next == UIFormId::UIBuyNetGift) {
            EXPECT_EQ(dynamic_cast<Moru::UIBuyNetGift*>(Form(next))->giftId, 2);
            Frames(20); // its panel has grown to full size
            Tap(Form(next), "BG/Close");
            EXPECT_EQ(Form(next), nullptr);
        } else {
            CloseForm(next);
        }
    }
    Frames(10);
    EXPECT_TRUE(Moru::ArchiveMgr::Instance()->isGameStartPopupFinish);
}

} // namespace
} // namespace shoptest
