// The purchase popup and the monthly cards, played through the driver on the real content
// with the store stand-in behind the purchase front.
#include "ShopTestSupport.h"

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "events/MetaEvents.h"
#include "meta/shop/UIStorePopup.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameStartPopupMgr.h"

namespace shoptest {
namespace {

using Moru::FormTips::Text;
using Outcome = platform::StoreService::Outcome;

// The popup takes its row as the form's data, and store rows and gift rows are separate types, so
// the buying helper is a template over the row. Table edits in these tests come before Start.
class StorePopupTest : public ShopTest {
protected:
    // Opens the popup with a row and presses its buy button; real money is answered.
    template <class Row> void Buy(const Row* row) {
        // An assertion here leaves Buy only, not the test that called it. After a missing row or
        // form the caller still runs its own checks, so look at the first failure reported.
        ASSERT_NE(row, nullptr);
        auto* form = Open(UIFormId::UIStorePopup, row);
        ASSERT_NE(form, nullptr);
        Tap(form, "BG/btnPurchase");
        AwaitStore();
        Frames(2);
    }
    // Writes the bag entry itself, without a purchase or an award. The entry has to exist already,
    // as the result is dereferenced at once.
    static void SetDiamonds(int n) { Bag().GetItem(412, false)->Num = n; }
};

TEST_F(StorePopupTest, ADiamondPriceUpToTheCountBuysAndOneMoreSpendsNothing) {
    // The fraction shows how a price is cut to whole diamonds: 30.7 takes 30 of the 31 held, so it
    // is not rounded up to 31.
    EditCells("Store", 4, {{"Price", "30.7"}});
    Start();
    struct Case {
        int row, diamonds;
        bool bought;
        int spent;
    };
    // Row 3 costs 30, so 30 diamonds are just enough and 29 are one short. Row 4 must leave 31 -
    // 30 = 1.
    for (const Case& c : {Case{3, 30, true, 30}, Case{3, 29, false, 0}, Case{4, 31, true, 30}}) {
        SCOPED_TRACE(c.row * 100 + c.diamonds);
        const auto* row = Store(c.row);
        SetDiamonds(c.diamonds);
        // Read afresh in each pass, because goods bought in an earlier pass stay in the bag.
        const int before = Held(row->ItemID());
        Buy(row);
        EXPECT_EQ(Held(412), c.diamonds - c.spent);
        EXPECT_EQ(Held(row->ItemID()) - before, c.bought ? row->Num() : 0);
        if (c.bought) {
            EXPECT_EQ(Form(UIFormId::UIStorePopup), nullptr);
            const std::string tip = Text("30002") + "," + Moru::Format(Text(row->Description()), row->Num());
            const auto tips = Tips();
            EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
        } else {
            EXPECT_TRUE(TipShows("25103"));
            EXPECT_NE(Form(UIFormId::UIStorePopup), nullptr) << "stays open";
        }
        // After a refusal this clears the popup for the next case; after a purchase it has already
        // gone.
        CloseForm(UIFormId::UIStorePopup);
    }
}

// A paid gift row by kind: its counter, and the special panel's refresh for the special
// kinds but not the boost packs.
TEST_F(StorePopupTest, AGiftRowUpdatesItsOfferCounterAndTheSpecialPanel) {
    Start();
    auto& p = Player();
    struct Case {
        int row;
        bool refresh;
    };
    // Row 12 is bought twice so that its weekly counter has to reach 2, which tells a count from a
    // flag.
    for (const Case& c : {Case{9, false}, Case{12, false}, Case{12, false}, Case{15, true}, Case{20, true},
                          Case{25, true}, Case{26, true}, Case{27, true}, Case{28, false}}) {
        SCOPED_TRACE(c.row);
        // Built inside the loop, so each purchase is counted from zero and a second refresh for
        // the same row would show as 2.
        EventCount<Moru::StoreItemUpdateArgs> updates;
        Buy(Gift(c.row));
        Frames(2);
        EXPECT_EQ(updates.count, c.refresh ? 1 : 0);
    }
    // This offer keeps a flag that turns false once bought. Row 10 was not bought and must still
    // be available, as must the count of 0 for row 19 below.
    EXPECT_FALSE(p.periodicOfferPackcanGet[9]);
    EXPECT_TRUE(p.periodicOfferPackcanGet[10]);
    EXPECT_EQ(p.weeklyOfferGetNum[12], 2);
    EXPECT_EQ(p.specialPanelGiftGetNum[15], 1);
    EXPECT_EQ(p.specialPanelGiftGetNum[20], 1);
    EXPECT_EQ(p.specialPanelGiftGetNum[19], 0);
}

TEST_F(StorePopupTest, ACardMakesThePlayerAdvertFreeAndGrantsItsDayOnce) {
    Start();
    // Both counts are taken before the purchase, since the day's award arrives with the card
    // itself.
    const int diamonds = Held(412), honeydew = Held(401);
    auto* form = Open(UIFormId::UIStorePopup, Gift(7));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/txtDes"))) << "a card hides its description";
    Buy(Gift(7));
    auto& p = Player();
    EXPECT_TRUE(p.IsSkipAdvertise);
    // The flags are kept by card item, so buying 423 must leave the other card, 424, unowned.
    EXPECT_TRUE(p.monthlyCardIsGet[423]);
    EXPECT_FALSE(p.monthlyCardIsGet[424]);
    // Row 7 holds 100 diamonds and 20 honeydew: the day's award, not the pack a second time.
    EXPECT_EQ(Held(412) - diamonds, 100);
    EXPECT_EQ(Held(401) - honeydew, 20);
    // The award day is stored twice, as a date string and as a seconds stamp. The string checked
    // here ties the test to the day on which its clock starts.
    EXPECT_EQ(engine::Prefs::GetString("MonthlyCard"), "20260601");
    EXPECT_EQ(Moru::GameDataUtils::GetSecondsStamp("MonthlyCardTime"),
              Moru::GameDataUtils::GetCurDayTotalSeconds());
}

TEST_F(StorePopupTest, APackOfFiveItemsGrowsTheContentBy370) {
    // Both lists need the same number of parts; a row whose lists differ in length counts as
    // malformed and could not be bought.
    EditGift(22, {{"ItemID", "2014|2015|2016|2012|2013"}, {"Num", "1|1|1|1|1"}});
    Start();
    auto* form = Open(UIFormId::UIStorePopup, Gift(25));
    // This pointer is read again after the popup is closed and reopened, so the test relies on the
    // same form object being used for each open.
    auto* content =
        UiDriver::Find(form, "BG/imgItem/Scroll View/Viewport/Content")->Get<engine::RectTransform>();
    const float base = content->sizeOffset().y;
    CloseForm(UIFormId::UIStorePopup);
    EXPECT_EQ(base, content->sizeOffset().y) << "three entries keep it";
    Open(UIFormId::UIStorePopup, Gift(22));
    EXPECT_FLOAT_EQ(content->sizeOffset().y - base, 370.f);
    CloseForm(UIFormId::UIStorePopup);
    // If the height were not put back, the added 370 would still be there when the object is next
    // shown with a short pack.
    EXPECT_FLOAT_EQ(content->sizeOffset().y, base) << "closing restores it";
}

// Malformed rows sell nothing: no buy button, nothing granted, a line in the log.
TEST_F(StorePopupTest, AMalformedOrUnsellableRowHasNoBuyButton) {
    // Two item ids against one amount make the row malformed.
    EditGift(13, {{"ItemID", "412|421"}, {"Num", "400"}});
    // A gift row has to be paid in real money, so a diamond price type makes it unsellable
    // although its items are well formed.
    EditGift(14, {{"PayType", "Diamond"}});
    Start();
    for (int id : {13, 14}) {
        SCOPED_TRACE(id);
        auto* form = Open(UIFormId::UIStorePopup, Gift(id));
        EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/btnPurchase")));
        CloseForm(UIFormId::UIStorePopup);
    }
    EXPECT_TRUE(log->Contains("Gift row 13 has malformed items"));
    EXPECT_TRUE(log->Contains("Gift row 14 is not a real-money row"));
}

// The cards' daily award at a start on a later day: the days since the stamp, the card
// gone once they run out; the day of purchase grants nothing more.
TEST_F(StorePopupTest, TheCardsDailyAwardCountsTheDaysSinceItsStamp) {
    Start();
    Buy(Gift(7));
    auto& p = Player();
    auto* ui = Moru::GameUIMgr::Instance();
    auto* queue = Moru::GameStartPopupMgr::Instance();
    // Entries queued earlier would hide the result, so the queue is emptied before asking whether
    // the day of purchase adds one.
    queue->ClearQueue();
    ui->OpenMonthlyCardAward();
    EXPECT_TRUE(queue->idQueue.empty()) << "the day of purchase";
    EXPECT_EQ(p.monthlyCardDays, 30);
    // Three whole days pass, so 30 - 3 = 27 days remain. The award is still paid once, 100
    // diamonds and not 300.
    engine::WallClock::Advance(3 * 86400.0);
    const int diamonds = Held(412);
    ui->OpenMonthlyCardAward();
    EXPECT_EQ(p.monthlyCardDays, 27);
    EXPECT_EQ(queue->idQueue.size(), 1u);
    EXPECT_EQ(Held(412) - diamonds, 100);
    // With 2 days left and 3 gone by, the card has run out: its flag is cleared and the counter
    // returns to 30 instead of going to -1.
    p.monthlyCardDays = 2;
    engine::WallClock::Advance(3 * 86400.0);
    ui->OpenMonthlyCardAward();
    EXPECT_FALSE(p.monthlyCardIsGet[423]);
    EXPECT_EQ(p.monthlyCardDays, 30);
}

// Real money on the store stand-in.
TEST_F(StorePopupTest, ARealMoneyRowIsGrantedOnceOnSuccessOnly) {
    Start();
    auto& store = platform::StoreService::Instance();
    const int item = 412, before = Held(item); // weekly offer 13: 400 diamonds and 2 orange eggs
    {
        // The block ends this counter's life before the loop below creates its own.
        EventCount<Moru::RechargeEventArgs> recharges;
        Buy(Gift(13));
        EXPECT_EQ(Held(item) - before, 400);
        EXPECT_EQ(recharges.count, 1);
        EXPECT_EQ(Player().weeklyOfferGetNum[13], 1);
    }
    // The baseline is not taken again, so a total of 400 after both outcomes proves that neither
    // added goods.
    for (Outcome outcome : {Outcome::Failure, Outcome::Duplicate}) {
        SCOPED_TRACE(int(outcome));
        store.outcome = outcome;
        EventCount<Moru::RechargeEventArgs> recharges;
        Buy(Gift(13));
        EXPECT_EQ(Held(item) - before, 400);
        EXPECT_EQ(recharges.count, 0);
        EXPECT_EQ(Player().weeklyOfferGetNum[13], 1);
        EXPECT_NE(Form(UIFormId::UIStorePopup), nullptr) << "a failure leaves the popup open";
        CloseForm(UIFormId::UIStorePopup);
    }
    // The store object outlives the restart and keeps its outcome. With success set, a purchase
    // wrongly left open could now be granted and would push the total past 400.
    store.outcome = Outcome::Success;
    Restart();
    EXPECT_EQ(Held(item) - before, 400) << "the goods are in the save";
    EXPECT_EQ(Player().weeklyOfferGetNum[13], 1);
}

TEST_F(StorePopupTest, ACardPaidButNotGrantedBeforeAStopIsGrantedOnceAtTheNextStart) {
    Start();
    auto& store = platform::StoreService::Instance();
    // Pending stands for a payment that is made but not yet answered with goods, so the card must
    // not be active yet.
    store.outcome = Outcome::Pending;
    const int diamonds = Held(412);
    Buy(Gift(7));
    EXPECT_FALSE(Player().monthlyCardIsGet[423]);
    store.outcome = Outcome::Success;
    // The player data is fetched again after each restart and not held by reference, while the
    // diamond baseline is a plain number and stays usable.
    Restart();
    Frames(10);
    EXPECT_TRUE(Player().monthlyCardIsGet[423]);
    EXPECT_EQ(Held(412) - diamonds, 100);
    // The second restart is the real test of granting once: a purchase left unconfirmed would come
    // up again here and pay another 100.
    Restart();
    Frames(10);
    EXPECT_EQ(Held(412) - diamonds, 100) << "granted once";
    EXPECT_TRUE(store.Unconfirmed().empty());
}

} // namespace
} // namespace shoptest
