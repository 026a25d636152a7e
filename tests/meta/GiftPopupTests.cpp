// The start-up series with the real boost popup, the net-gift packs, the newbie packs,
// the egg popup and the classic shop, through the driver on the real content.
#include "ShopTestSupport.h"

#include <set>
#include <sstream>

#include "core/GameDataUtils.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/MetaEvents.h"
#include "meta/shop/GiftPopups.h"
#include "meta/shop/ShopRules.h"
#include "meta/shop/StoreCells.h"
#include "meta/shop/UIMainBoostPopup.h"
#include "meta/shop/UIShopClassic.h"
#include "meta/shop/UIStorePopup.h"
#include "platform/AdNetwork.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameStartPopupMgr.h"

namespace shoptest {
namespace {

using Moru::GameStartPopupMgr;

// Adds to ShopTest what these cases share. ThreeEpicHeroes rewrites a content table, so its test
// calls it before Start.
class GiftPopupTest : public ShopTest {
protected:
    // A flag on the ArchiveMgr singleton. The boost tests expect it true once the last queued form
    // has closed, and false when nothing was queued.
    static bool Finished() { return Moru::ArchiveMgr::Instance()->isGameStartPopupFinish; }
    void CloseBoost() { Tap(Form(UIFormId::UIMainBoostPopup), "BG/btnClose"); }
    // Leaves three Epic heroes in the hero table; the others become Rare.
    void ThreeEpicHeroes() {
        Copy();
        const std::string path = "Assets/GameMain/DataTables/SpecialAnt.txt";
        std::stringstream in(content->Read(path));
        std::string line, out;
        int epics = 0;
        while (std::getline(in, line)) {
            // The tabs on both sides make this match a whole cell, so a longer text that merely
            // contains the word is left alone.
            const auto at = line.find("\tEpic\t");
            // The count goes up last in the condition, so only uncommented rows with an Epic cell
            // are counted. Rows one to three stay and the fourth onward change. Six characters are
            // replaced: the four letters and both tabs, which the new text puts back.
            if (at != std::string::npos && line[0] != '#' && ++epics > 3) line.replace(at, 6, "\tRare\t");
            out += line + "\n";
        }
        // Rewritten rows are counted too, so more than 3 proves that at least one row was changed.
        // With 3 or fewer the table would go back as it was and the test would show nothing.
        ASSERT_GT(epics, 3);
        content->Write(path, out);
    }
};

// The boost popup leads the series: its close opens the head a frame later and keeps it;
// each close of a queued form drops one entry and opens the next.
TEST_F(GiftPopupTest, ClosingTheBoostPopupOpensTheHeadOneFrameLater) {
    Start();
    auto* queue = GameStartPopupMgr::Instance();
    // The sizes checked below count just the two packs queued here, so anything already waiting
    // has to go first.
    queue->ClearQueue();
    queue->Enqueue(UIFormId::UIStorePopup, Gift(28));
    queue->Enqueue(UIFormId::UIStorePopup, Gift(29));
    auto* boost = dynamic_cast<Moru::UIMainBoostPopup*>(Open(UIFormId::UIMainBoostPopup));
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->CellCount(), 3);
    CloseBoost();
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UIStorePopup) != nullptr; }, 60));
    // The entry of an open form stays in the queue until that form closes. The size is therefore
    // still 2 while pack 28 shows, and 1 while pack 29 shows.
    EXPECT_EQ(queue->idQueue.size(), 2u) << "the boost popup drops nothing";
    EXPECT_EQ(dynamic_cast<Moru::UIStorePopup*>(Form(UIFormId::UIStorePopup))->giftRow(), Gift(28));
    CloseForm(UIFormId::UIStorePopup);
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UIStorePopup) != nullptr; }, 60));
    EXPECT_EQ(queue->idQueue.size(), 1u);
    EXPECT_EQ(dynamic_cast<Moru::UIStorePopup*>(Form(UIFormId::UIStorePopup))->giftRow(), Gift(29));
    CloseForm(UIFormId::UIStorePopup);
    // No form follows the second close, so there is no condition to wait for. A fixed number of
    // frames passes before the flag is read.
    Frames(10);
    EXPECT_TRUE(Finished());
    // Opened again, the popup keeps the cells it made.
    Open(UIFormId::UIMainBoostPopup);
    // A second opening that built its cells anew would leave six children here.
    EXPECT_EQ(UiDriver::Find(Form(UIFormId::UIMainBoostPopup), "BG/Layout")->ChildCount(), 3u);
}

// The counterpart of the test above: the same close with no entry to drop must not mark the series
// as finished.
TEST_F(GiftPopupTest, ClosingTheBoostPopupWithAnEmptyQueueChangesNothing) {
    Start();
    GameStartPopupMgr::Instance()->ClearQueue();
    Open(UIFormId::UIMainBoostPopup);
    CloseBoost();
    Frames(10);
    EXPECT_FALSE(Finished());
}

TEST_F(GiftPopupTest, ABoostPackOfFourItemsMovesTheContentEdgeBy108) {
    // The two lists run in parallel, one count for each item id, and the row is edited before
    // Start so that the popup is built from the four items.
    EditGift(29, {{"ItemID", "2031|2032|2033|2034"}, {"Num", "1|1|1|1"}});
    Start();
    auto* form = Open(UIFormId::UIMainBoostPopup);
    auto* layout = UiDriver::Find(form, "BG/Layout");
    ASSERT_EQ(layout->ChildCount(), 3u);
    // Only the difference between two cells is checked, so whatever width the content starts with
    // drops out.
    auto width = [&](size_t i) {
        return layout->Child(i)
            ->FindChild("Scroll View/Viewport/Content")
            ->Get<engine::RectTransform>()
            ->sizeOffset()
            .x;
    };
    EXPECT_FLOAT_EQ(width(1) - width(0), 108.f) << "row 29 has four entries, row 28 two";
    EXPECT_EQ(UiDriver::TextOf(layout->Child(2)->FindChild("imgPercent/txtValue")), "500%");
    // Each buy button says what its pack's row charges (its art names a price of its own).
    for (size_t i = 0; i < layout->ChildCount(); ++i) {
        auto* cell = layout->Child(i)->Get<Moru::ItemGift>();
        ASSERT_TRUE(cell && cell->row);
        EXPECT_EQ(UiDriver::TextOf(layout->Child(i)->FindChild("btnBuy/txtPrice")),
                  Moru::Shop::PriceText(cell->row->Price()))
            << cell->id;
    }
}

TEST_F(GiftPopupTest, TheNetGiftOfferStepsOverBoughtPacks) {
    Start();
    auto& bought = Player().netGiftData;
    // Pack 1 is marked before the form opens, because opening is when the form picks what to show.
    // Asked for 1, it has to move on to 2.
    bought.SetStates(1);
    auto* form = dynamic_cast<Moru::UIBuyNetGift*>(Open(UIFormId::UIBuyNetGift, 1));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->giftId, 2);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/gifBox_2")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/gifBox_1")));
    // The shown box carries its pack's name, description, price and picture from its row,
    // from the first frame on.
    auto shows = [&](int pack) {
        // The box path and the table row come from the same pack number: pack 2 is read under
        // gifBox_2 and compared with row 2 + PackRowOffset.
        const std::string box = "BG/gifBox_" + std::to_string(pack) + "/";
        const Moru::Rows::DRGift* row = Gift(pack + Moru::UIBuyNetGift::PackRowOffset);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, box + "Name")), Moru::FormTips::Text(row->Name()));
        EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, box + "Des")),
                  Moru::FormTips::Text(row->Description()));
        EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, box + "buyBtn/Price")),
                  Moru::Shop::PriceText(row->Price()));
        // Two empty texts would also compare equal, so the name is checked to hold something.
        EXPECT_FALSE(UiDriver::TextOf(UiDriver::Find(form, box + "Name")).empty());
        auto* pop = UiDriver::Find(form, box + "Pop");
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->Get<engine::Image>()->spriteName(), row->PopUpIcon());
    };
    shows(2);
    Tap(form, "BG/RightButton");
    Frames(20);
    EXPECT_EQ(form->giftId, 3);
    shows(3);
    Tap(form, "BG/RightButton");
    Frames(20);
    EXPECT_EQ(form->giftId, 2) << "wraps past the bought pack 1";
    // With packs 1, 2 and 3 all marked, the next step finds nothing left to offer. The form has to
    // close itself and show the tip, although it was opened while packs were still for sale.
    bought.SetStates(2);
    bought.SetStates(3);
    Tap(form, "BG/LeftButton");
    Frames(10);
    EXPECT_TRUE(TipShows("98600"));
    EXPECT_EQ(Form(UIFormId::UIBuyNetGift), nullptr);
}

TEST_F(GiftPopupTest, AnEggPackIsBoughtOnceAndEveryPackKnowsItsHeroStar) {
    struct Star {
        int pack, world, star;
    };
    // The worlds sit at the edges of the steps. For pack 3 the star is 6 up to world 3, 9 at
    // worlds 4 and 5, 13 at 6 and 7, and 17 from 8 on; for pack 1 it goes from 4 to 6 between
    // worlds 2 and 3.
    for (const Star& s :
         {Star{3, 1, 6}, Star{3, 3, 6}, Star{3, 4, 9}, Star{3, 5, 9}, Star{3, 6, 13}, Star{3, 7, 13},
          Star{3, 8, 17}, Star{3, 12, 17}, Star{1, 1, 4}, Star{1, 2, 4}, Star{1, 3, 6}, Star{2, 5, 1}})
        EXPECT_EQ(Moru::Shop::GiftAntStar(s.pack, s.world), s.star) << s.pack << " in world " << s.world;
    Start();
    EventCount<Moru::BuyGiftEventArgs> gifts;
    auto* form = Open(UIFormId::UIBuyNetGift, 2);
    Tap(form, "BG/gifBox_2/buyBtn");
    AwaitStore();
    EXPECT_TRUE(Player().netGiftData.GetStates(2));
    EXPECT_EQ(gifts.count, 1);
    EXPECT_EQ(Form(UIFormId::UIBuyNetGift), nullptr);
    // Pack 2 is asked for again after its purchase. The form goes back to 1 and not on to 3, so
    // the search starts from the first pack.
    form = Open(UIFormId::UIBuyNetGift, 2);
    EXPECT_EQ(dynamic_cast<Moru::UIBuyNetGift*>(form)->giftId, 1) << "the first unbought";
    // Pack 1 is marked while the form still shows it. Its buy button must then refuse with a tip,
    // and the store's total stays at the single purchase of pack 2.
    Player().netGiftData.SetStates(1);
    Player().netGiftData.SetStates(3);
    Tap(form, "BG/gifBox_1/buyBtn");
    EXPECT_TRUE(TipShows("98601"));
    EXPECT_EQ(platform::StoreService::Instance().Purchases(), 1);
}

TEST_F(GiftPopupTest, TheLeapPackDrawsFiveDifferentEpicHeroes) {
    Start();
    const auto drawn = Moru::UINewPackPopup::DrawDistinctEpics();
    // A set drops repeats, so five ids from five draws mean that no hero came twice.
    std::set<int> ids;
    for (const auto& [hero, isNew] : drawn)
        ids.insert(hero->Id);
    EXPECT_EQ(drawn.size(), 5u);
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(GiftPopupTest, WithThreeEpicHeroesTheLeapPackStopsAfterThree) {
    ThreeEpicHeroes();
    Start();
    // Three heroes cannot give five different ones. The draw has to end short, without repeating a
    // hero or searching on for ever, and says so in the log.
    const auto drawn = Moru::UINewPackPopup::DrawDistinctEpics();
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(log->Contains("holds 3 Epic heroes"));
}

// The newbie offer bought from its store cell: its items, its counter, the hero draws.
TEST_F(GiftPopupTest, ANewbiePackIsBoughtFromItsCell) {
    Start();
    Player().occupyData.maxLevel = 2;
    Player().occupyData.smallLevel = 1;
    auto* store = Open(UIFormId::UIShop, std::string("5"));
    auto* layout =
        UiDriver::Find(store, "BG/Panels/PanelSpecial/Scroll View/Viewport/Content/NewbieOffer/Layout");
    engine::GameObject* row16 = nullptr;
    for (size_t i = 0; i < layout->ChildCount(); ++i)
        if (layout->Child(i)->IsActiveSelf()) {
            auto* cell = layout->Child(i)->Get<Moru::ItemStore>();
            if (cell && cell->giftRow && cell->giftRow->Id() == 16) row16 = layout->Child(i);
        }
    ASSERT_NE(row16, nullptr);
    driver->Click(row16->FindChild("btnBuy"));
    Frames(10);
    auto* popup = Form(UIFormId::UINewPackPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(popup, "BG/btnPurchase/txtPrice")), "2.99");
    // Heroes and item 412 are both read before the purchase, so the checks below measure what the
    // pack added, not what the save began with.
    const size_t heroes = Moru::SaveSpecialAntMgr::Instance().SaveData()->antInfoList.size();
    const int diamonds = Held(412);
    Tap(popup, "BG/btnPurchase");
    AwaitStore();
    EXPECT_EQ(Held(412) - diamonds, 500);
    EXPECT_EQ(Player().specialPanelGiftGetNum[16], 1);
    EXPECT_GE(Moru::SaveSpecialAntMgr::Instance().SaveData()->antInfoList.size(), heroes + 1);
    EXPECT_EQ(Form(UIFormId::UINewPackPopup), nullptr);
    EXPECT_TRUE(TipShows("30002"));
}

// The egg popup: which button it offers, and the free egg taken once with its event.
TEST_F(GiftPopupTest, TheEggPopupOffersTheAdvertOnlyForTheBasicEggEarlyOn) {
    Start();
    auto& hatch = *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    const double now = Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
    auto* store = Open(UIFormId::UIShop, std::string("3"));
    const std::string eggs = "BG/Panels/PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/";
    // A name's index here is also the egg's index in isFree and finishTime. The spelling has to
    // match the object names, since they are looked up by path.
    const char* names[] = {"eggBasci", "eggAdvanced", "eggPremium"};
    struct Case {
        int egg, world;
        bool free;
        int watches;
        bool advert;
    };
    // The first two rows meet every condition for the advert: egg 0, world 1 or 2, not free, a
    // watch left. Each of the others breaks just one: world 3, a free egg, no watches, egg 1.
    for (const Case& c :
         {Case{0, 1, false, 1, true}, Case{0, 2, false, 3, true}, Case{0, 3, false, 3, false},
          Case{0, 1, true, 3, false}, Case{0, 1, false, 0, false}, Case{1, 1, false, 3, false}}) {
        // Packs the case into one number for the failure message: egg 0, world 2, not free, 3
        // watches reads 203.
        SCOPED_TRACE(c.egg * 1000 + c.world * 100 + c.free * 10 + c.watches);
        Moru::SavePlayerMgr::Instance().SetWorldId(c.world);
        hatch.isFree[size_t(c.egg)] = c.free;
        // A waiting egg gets a finish time 600 seconds ahead, far enough that it cannot become
        // free during the few frames of its case.
        hatch.finishTime[size_t(c.egg)] = c.free ? 0 : now + 600;
        hatch.watchAdCount = c.watches;
        Frames(2);
        driver->Click(UiDriver::Find(store, eggs + names[c.egg] + "/btnBuy"));
        Frames(10);
        auto* popup = Form(UIFormId::UIEggPopup);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(UiDriver::Shown(UiDriver::Find(popup, "BG/btnLayout/btnAdGet")), c.advert);
        EXPECT_EQ(UiDriver::Shown(UiDriver::Find(popup, "BG/btnLayout/btnGet")), !c.advert);
        CloseForm(UIFormId::UIEggPopup);
    }
    Moru::SavePlayerMgr::Instance().SetWorldId(1);
    hatch.isFree[1] = true;
    Frames(2);
    EventCount<Moru::GetFreeEggEventArgs> eggsTaken;
    driver->Click(UiDriver::Find(store, eggs + "eggAdvanced/btnBuy"));
    Frames(10);
    auto* popup = Form(UIFormId::UIEggPopup);
    Tap(popup, "BG/btnLayout/btnGet");
    // The second press must not give a second egg or fire a second event.
    Tap(popup, "BG/btnLayout/btnGet");
    Frames(3);
    EXPECT_EQ(eggsTaken.count, 1);
    ASSERT_EQ(eggsTaken.seen.size(), 1u);
    EXPECT_FALSE(hatch.isFree[1]);
}

TEST_F(GiftPopupTest, TheClassicShopListsItsGoodsByTabAndSellsDiamonds) {
    // Eight goods add three steps of 300 + 20 to the base height, 2460 in all; five still fit and
    // add nothing.
    EXPECT_FLOAT_EQ(Moru::UIShop::GridHeight(1500.f, 300.f, 20.f, 8), 1500.f + 3 * 320.f);
    EXPECT_FLOAT_EQ(Moru::UIShop::GridHeight(1500.f, 300.f, 20.f, 5), 1500.f);
    Start();
    auto* shop = dynamic_cast<Moru::UIShop*>(Open(UIFormId::UIShopClassic, std::string("3")));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentTab(), 3);
    CloseForm(UIFormId::UIShopClassic);
    // The pointer from the first opening is used from here on, so the test relies on the closed
    // form being opened again as the same object.
    Open(UIFormId::UIShopClassic, std::string("4"));
    EXPECT_EQ(shop->CurrentTab(), 3) << "another text keeps the tab";
    size_t shown = 0, sellable = 0;
    for (size_t g = 1; g <= 4; ++g)
        shown += shop->lists[g].size();
    // The expected count comes from the item table itself, so it follows the content when goods
    // are added or moved between groups.
    for (const auto* row : Moru::DTItemMgr::Instance().GetDataAll())
        if (int(row->Group()) >= 1 && int(row->Group()) <= 4) ++sellable;
    EXPECT_EQ(shown, sellable) << "groups 0 and 5 never show";
    EXPECT_EQ(shop->lists[0].size(), 7u);
    Tap(shop, "BG/Mask02/TogglePanel/Toggle01");
    EXPECT_EQ(shop->CurrentTab(), 0);
    EXPECT_TRUE(UiDriver::Shown(shop->lists[0][0]->FindChild("Button")));
    const int diamonds = Held(412);
    driver->Click(shop->lists[0][0]->FindChild("Button"));
    AwaitStore();
    EXPECT_EQ(Held(412) - diamonds, 60);
}

} // namespace
} // namespace shoptest
