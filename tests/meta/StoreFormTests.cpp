// The store form, its panels and cells, the egg cells and the endless treasure, through
// the driver on the real content.
#include "ShopTestSupport.h"

#include "core/GameDataUtils.h"
#include "engine/ui/RectTransform.h"
#include "meta/shop/EndlessTreasure.h"
#include "meta/shop/GiftPopups.h"
#include "meta/shop/StoreCells.h"
#include "meta/shop/UIStore.h"
#include "platform/AdNetwork.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/UIExtension.h"

namespace shoptest {
namespace {

// Both prefixes end in a slash, so a name can be appended directly. They are plain character
// pointers, so one operand must be turned into a std::string before the plus.
constexpr const char* kPanels = "BG/Panels/";
constexpr const char* kTabs = "BG/Btns/Scroll View/Viewport/Content/";

// The tests set up the player's record, open the store on a panel given as text, and read back
// which cells and badges are visible. The clock, the advert network and the payment service are
// steered from the test, so waiting times, adverts and purchases run without the real ones.
// Closing and opening again matters in many tests, because the panels take up a changed record
// when they are opened.
class StoreFormTest : public ShopTest {
protected:
    // The network is a single shared object, so a show result or a loaded placement set by one
    // test would still be there for the next. It is reset before the base teardown.
    void TearDown() override {
        platform::AdNetwork::Instance().ResetForTests();
        ShopTest::TearDown();
    }
    framework::UIFormLogic* OpenStore(const std::string& panel) { return Open(UIFormId::UIShop, panel); }
    // The form is looked up on each call, and the result is null while the store is closed.
    Moru::UIStore* Store() const { return dynamic_cast<Moru::UIStore*>(Form(UIFormId::UIShop)); }
    // The cells a layout of the open store holds, in order.
    std::vector<engine::GameObject*> Cells(const std::string& layout) const {
        // Hidden children are left out, so a cell that exists but is switched off does not count.
        // A layout that is not found gives an empty list rather than a failure. The child order is
        // kept, and the tests rely on it when they address a cell by its index.
        std::vector<engine::GameObject*> out;
        engine::GameObject* l = UiDriver::Find(Form(UIFormId::UIShop), layout);
        for (size_t i = 0; l && i < l->ChildCount(); ++i)
            if (l->Child(i)->IsActiveSelf()) out.push_back(l->Child(i));
        return out;
    }
    // The player has been to the periodic panel this week already.
    static void OfferWeekStarted() {
        // With the first-visit flag off and the week stamped as starting now, the next visit does
        // not begin a week of its own and leaves the weekly counts alone.
        Player().isOfferInit = false;
        Moru::GameDataUtils::SetSecondsStamp("lastWeekTime", Moru::GameDataUtils::GetCurDayTotalSeconds());
    }
    static Moru::SaveSpecialAntHatchInfo& Hatch() {
        return *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    }
    static bool Shown(engine::GameObject* root, const std::string& path) {
        return UiDriver::Shown(root->FindChild(path));
    }
};

TEST_F(StoreFormTest, ThePanelNumberSelectsItsPanelAndOtherTextsNone) {
    Start();
    OpenStore("4");
    EXPECT_EQ(Store()->CurrentPanel(), 4);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(Store(), std::string(kPanels) + "PanelDiamonds")));
    EXPECT_EQ(Cells(std::string(kPanels) + "PanelDiamonds/Scroll View/Viewport/Content").size(), 4u);
    CloseForm(UIFormId::UIShop);
    // A number with no panel behind it leaves the selection at -1. The panels are then looked at
    // too, to show that nothing stays visible from the last opening, which had panel 4 up.
    OpenStore("7");
    EXPECT_EQ(Store()->CurrentPanel(), -1);
    for (const char* p : {"PanelPeriodic", "PanelDiamonds", "PanelExchange"})
        EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Store(), std::string(kPanels) + p))) << p;
}

TEST_F(StoreFormTest, TheSpecialTabJoinsTheListAndSevenTabsWidenItBy200) {
    Start();
    // The pointer to the list is used across closing and reopening, so the test relies on the
    // closed form's objects being kept. The width with six tabs is noted first; the special tab
    // then comes in as the first child and adds 200, and closing takes the 200 off again.
    auto* list =
        UiDriver::Find(OpenStore("0"), "BG/Btns/Scroll View/Viewport/Content")->Get<engine::RectTransform>();
    const float six = list->sizeOffset().x;
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Store(), "BG/Btns/btnSpecial")));
    CloseForm(UIFormId::UIShop);
    Player().occupyData.smallLevel = 1;
    OpenStore("0");
    EXPECT_EQ(list->gameObject()->Child(0)->name(), "btnSpecial");
    EXPECT_FLOAT_EQ(list->sizeOffset().x - six, 200.f);
    CloseForm(UIFormId::UIShop);
    EXPECT_FLOAT_EQ(list->sizeOffset().x, six);
}

// A new save's first periodic visit starts the offer week; 168 hours later the weekly
// counts are back at 0, and a weekly offer bought twice is masked until then.
TEST_F(StoreFormTest, TheOfferWeekStartsAtTheFirstVisitAndResetsAfter168Hours) {
    Start();
    auto& p = Player();
    // The count of 2 is there so that the reset can be seen: the first visit starts the week and
    // must bring it to 0.
    p.weeklyOfferGetNum[12] = 2;
    OpenStore("0");
    EXPECT_FALSE(p.isOfferInit);
    EXPECT_TRUE(p.isNewDay && p.isNewWeek);
    EXPECT_EQ(Moru::GameDataUtils::GetSecondsStamp("lastWeekTime"),
              Moru::GameDataUtils::GetCurDayTotalSeconds());
    EXPECT_EQ(p.weeklyOfferGetNum[12], 0);
    CloseForm(UIFormId::UIShop);
    p.weeklyOfferGetNum[12] = 2;
    // 167 hours is one hour short of a week, so the count of 2 still stands and the first weekly
    // cell is masked while its neighbour is not. One more hour makes 168: the visit after that
    // starts a new week, the count is 0 and the right to buy returns.
    engine::WallClock::Advance(167 * 3600.0);
    OpenStore("0");
    EXPECT_FALSE(p.isNewWeek);
    auto weekly =
        Cells(std::string(kPanels) + "PanelPeriodic/Scroll View/Viewport/Content/WeeklyOffer/Layout");
    ASSERT_EQ(weekly.size(), 3u);
    EXPECT_FALSE(p.periodicOfferPackcanGet[12]) << "two this week withdraw the right";
    EXPECT_TRUE(Shown(weekly[0], "imgMask"));
    EXPECT_FALSE(Shown(weekly[1], "imgMask"));
    CloseForm(UIFormId::UIShop);
    engine::WallClock::Advance(3600.0);
    OpenStore("0");
    EXPECT_TRUE(p.isNewWeek);
    EXPECT_EQ(p.weeklyOfferGetNum[12], 0);
    EXPECT_TRUE(p.periodicOfferPackcanGet[12]);
}

TEST_F(StoreFormTest, TheSpecialPanelShowsOnlyTheSectionsTheOccupyWarUnlocked) {
    Start();
    auto& occupy = Player().occupyData;
    occupy.maxLevel = 1;
    occupy.smallLevel = 3;
    const std::string special = std::string(kPanels) + "PanelSpecial/Scroll View/Viewport/Content";
    // The store is opened once only to find the content object and closed again, so that the
    // height noted as full is the one before any section is taken away. The later heights are
    // compared with it.
    auto* content = UiDriver::Find(OpenStore("5"), special)->Get<engine::RectTransform>();
    CloseForm(UIFormId::UIShop);
    const float full = content->sizeOffset().y;
    OpenStore("5");
    EXPECT_EQ(Cells(special + "/NewbieOffer/Layout").size(), 3u) << "the three net packs";
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Store(), special + "/LimitedTimeOffer")));
    EXPECT_FLOAT_EQ(full - content->sizeOffset().y, 1087.2f);
    CloseForm(UIFormId::UIShop);
    // Taking all three net packs empties the newbie section, which then disappears as well. The
    // height taken off grows from 1087.2 to 1581.2, so that section accounts for 494 of it.
    for (int pack : {1, 2, 3})
        Player().netGiftData.SetStates(pack);
    OpenStore("5");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Store(), special + "/NewbieOffer")));
    EXPECT_FLOAT_EQ(full - content->sizeOffset().y, 1581.2f);
    CloseForm(UIFormId::UIShop);
    // At this level both sections are back. The newbie section holds only its four rows, since the
    // net packs have been taken; a player who had not taken them would see seven cells.
    occupy.maxLevel = 2;
    OpenStore("5");
    EXPECT_EQ(Cells(special + "/NewbieOffer/Layout").size(), 4u) << "rows 15 to 18";
    EXPECT_EQ(Cells(special + "/LimitedTimeOffer/Layout").size(), 6u) << "rows 19 to 24";
}

// The exchange panel makes a cell a frame; a tab switch in the middle leaves none behind
// and a second visit has one set.
TEST_F(StoreFormTest, ATabSwitchDuringTheExchangeBuildLeavesNoCells) {
    Start();
    const std::string bars = std::string(kPanels) + "PanelExchange/Scroll View/Viewport/Content/";
    auto count = [&] {
        size_t n = 0;
        for (const char* bar : {"ResBar", "AntSpeedBar", "UpgradeSpeedBar", "DoubleCarryCapaciyBar"})
            n += Cells(bars + bar + "/Layout").size();
        return n;
    };
    // The store is opened directly and only four frames are run, to catch the build half way: some
    // cells are there, but fewer than seven. The tab is switched at that moment.
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIShop, std::string("3"));
    Frames(4);
    EXPECT_GT(count(), 0u);
    EXPECT_LT(count(), 7u) << "still building";
    Tap(Store(), std::string(kTabs) + "btnDiamond");
    // Twenty frames are more than the seven cells need, so a build that went on after the switch
    // would be noticed here. After the second visit exactly seven must be there, not seven plus
    // the first few.
    Frames(20);
    EXPECT_EQ(count(), 0u);
    Tap(Store(), std::string(kTabs) + "btnExchange");
    Frames(20);
    EXPECT_EQ(count(), 7u) << "the seven goods of kinds 1, 2, 4, 5 and 6";
}

TEST_F(StoreFormTest, StoreCellsShowTheirBadgesAndRouteTheirClicks) {
    // The rows are changed before the start, so the cells are built from the changed values.
    // Between them they cover a multiple, a percentage, and a percentage on a row that has no
    // picture for it.
    EditGift(9, {{"Scale01", "5"}, {"Scale02", "NULL"}});
    EditGift(16, {{"Scale02", "500"}});
    EditGift(20, {{"Scale02", "500"}});
    Start();
    OfferWeekStarted();
    Player().occupyData.maxLevel = 2;
    Player().occupyData.smallLevel = 1;
    OpenStore("0");
    auto daily = Cells(std::string(kPanels) + "PanelPeriodic/Scroll View/Viewport/Content/DailyOffer/Layout");
    ASSERT_EQ(daily.size(), 3u);
    EXPECT_TRUE(Shown(daily[0], "imgScale1"));
    EXPECT_EQ(UiDriver::SpriteOf(daily[0]->FindChild("imgScale1")), "Gift/jiaobiao_youhui02");
    EXPECT_EQ(UiDriver::TextOf(daily[0]->FindChild("imgScale1/txtValue")), "5X\nVALUE");
    EXPECT_EQ(UiDriver::TextOf(daily[0]->FindChild("txtNum")), Moru::FormTips::Text("98462") + "1");
    CloseForm(UIFormId::UIShop);
    OpenStore("5");
    const std::string special = std::string(kPanels) + "PanelSpecial/Scroll View/Viewport/Content/";
    auto newbie = Cells(special + "NewbieOffer/Layout");
    auto limited = Cells(special + "LimitedTimeOffer/Layout");
    // The three net packs come first, followed by rows 15 to 18, which makes seven. Index 4 is
    // therefore row 16. In the limited section, which begins at row 19, index 1 is row 20.
    ASSERT_EQ(newbie.size(), 7u);
    ASSERT_EQ(limited.size(), 6u);
    engine::GameObject* row16 = newbie[4];
    EXPECT_EQ(UiDriver::SpriteOf(row16->FindChild("imgScale2")), "Gift/jiaobiao_zhekou02");
    EXPECT_EQ(UiDriver::TextOf(row16->FindChild("imgScale2/txtValue")), "500%");
    engine::GameObject* row20 = limited[1];
    EXPECT_TRUE(Shown(row20, "imgScale2"));
    // The badge is shown, but its picture is still that of the template cell and its text is
    // empty, although the row holds 500. Row 16 with the same value gets both picture and text.
    EXPECT_EQ(UiDriver::SpriteOf(row20->FindChild("imgScale2")),
              UiDriver::SpriteOf(
                  UiDriver::Find(Store(), std::string(kPanels) + "PanelSpecial/itemStore/imgScale2")))
        << "no art of its own";
    EXPECT_EQ(UiDriver::TextOf(row20->FindChild("imgScale2/txtValue")), "");
    // Clicks: the net packs to their popup with their number, a newbie offer to its own,
    // the rest to the purchase popup.
    struct Case {
        engine::GameObject* cell;
        UIFormId form;
        // 0 means that the opened form has no pack number to check.
        int pack;
    };
    for (const Case& c :
         {Case{newbie[0], UIFormId::UIBuyNetGift, 1}, Case{newbie[1], UIFormId::UIBuyNetGift, 2},
          Case{newbie[2], UIFormId::UIBuyNetGift, 3}, Case{newbie[3], UIFormId::UINewPackPopup, 0},
          Case{limited[0], UIFormId::UIStorePopup, 0}}) {
        // The trace number joins form and pack, so the three cases that open the same form can be
        // told apart in a failure.
        SCOPED_TRACE(int(c.form) * 10 + c.pack);
        driver->Click(c.cell->FindChild("btnBuy"));
        Frames(10);
        auto* opened = Form(c.form);
        ASSERT_NE(opened, nullptr);
        if (c.pack) {
            EXPECT_EQ(dynamic_cast<Moru::UIBuyNetGift*>(opened)->giftId, c.pack);
        }
        CloseForm(c.form);
    }
}

TEST_F(StoreFormTest, EggCellsCountDownAndOfferAdvertsInTheFirstTwoWorlds) {
    Start();
    // A remainder below one second is rounded up, so the display does not read 00:00 while the egg
    // is still waiting: 0.2 s gives 00:01.
    EXPECT_EQ(Moru::EggCountdown(0.2), "00:01");
    auto& hatch = Hatch();
    const double now = Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
    hatch.isFree = {false, false, true};
    hatch.finishTime = {now + 3600, now + 0.2, 0};
    hatch.watchAdCount = 2;
    // In this world neither advert button may appear, neither ready nor loading, even though two
    // adverts are left and the first egg is not free.
    Moru::SavePlayerMgr::Instance().SetWorldId(3);
    OpenStore("3");
    const std::string eggs0 =
        std::string(kPanels) + "PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/";
    EXPECT_FALSE(Shown(UiDriver::Find(Store(), eggs0 + "eggBasci"), "btnAdReady"))
        << "world 3 has no advert eggs";
    EXPECT_FALSE(Shown(UiDriver::Find(Store(), eggs0 + "eggBasci"), "btnAdLoading"));
    CloseForm(UIFormId::UIShop);
    Moru::SavePlayerMgr::Instance().SetWorldId(1);
    engine::WallClock::Advance(86400.0);
    hatch.watchAdCount = 2;
    // The value now was taken before the clock moved a day, so the day has to be added. 90000 -
    // 86400 leaves 3600 s for the first egg, and 86400.2 - 86400 leaves 0.2 s for the second.
    hatch.finishTime = {now + 90000, now + 86400.2, 0};
    OpenStore("3");
    const std::string eggs =
        std::string(kPanels) + "PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/";
    auto* basic = UiDriver::Find(Store(), eggs + "eggBasci");
    auto* advanced = UiDriver::Find(Store(), eggs + "eggAdvanced");
    EXPECT_EQ(hatch.watchAdCount, 5) << "a new day of the key";
    EXPECT_EQ(UiDriver::TextOf(advanced->FindChild("btnBuy/txtTime")), "00:01");
    EXPECT_TRUE(Shown(basic, "btnAdReady"));
    EXPECT_FALSE(Shown(basic, "btnAdLoading"));
    // 0.3 s is just past the 0.2 s left. The frames after it let the cell notice, which sets the
    // free flag and replaces the countdown by its text.
    engine::WallClock::Advance(0.3);
    Frames(2);
    EXPECT_TRUE(hatch.isFree[1]);
    EXPECT_EQ(UiDriver::TextOf(advanced->FindChild("btnBuy/txtTime")), Moru::FormTips::Text("98415"));
}

// The ladder: taken in order, by its own way; a failed advert or payment keeps the step.
TEST_F(StoreFormTest, TheEndlessTreasureIsTakenStepByStepAndStartsAgain) {
    Start();
    auto& p = Player();
    auto* form = OpenStore("0");
    Tap(form, std::string(kTabs) + "btnTreasure");
    const std::string layout = std::string(kPanels) + "PanelEndlessTreasure/Layout/";
    // The form is captured by reference. After the restart the variable is given the new form, and
    // the same helper then finds the steps there.
    auto step = [&](int i) { return UiDriver::Find(form, layout + "Treasure" + std::to_string(i)); };
    EXPECT_TRUE(Shown(step(0), "btnAd"));
    EXPECT_FALSE(Shown(step(0), "imgLock"));
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(Shown(step(i), "imgLock")) << i;
    // Each step taken shows its goods in the reward form, which the player closes with a
    // tap on its background (taps count after half a second) before pressing the next step.
    auto closeReward = [&] {
        auto* ui = framework::Svc<framework::UIService>();
        if (!Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIReward)) return;
        Frames(40);
        driver->Click(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIReward), std::string("BG"));
        Frames(40);
    };
    auto press = [&](engine::GameObject* button) {
        // An open reward form lies over the store and would take the click, so it is closed before
        // the button is pressed. When there is none, the helper returns at once and costs no
        // frames.
        closeReward();
        driver->Click(button);
    };
    // The network fills its placement before each press and ends the show as asked.
    auto watch = [&](engine::GameObject* button, platform::AdNetwork::ShowResult result) {
        // The result is set before the advert is loaded and shown, since the show ends with
        // whatever stands here at that time. The frames after the press let the end of the show
        // reach the store.
        platform::AdNetwork::Instance().showResult = result;
        platform::AdNetwork::Instance().Load("Rewarded_Android");
        press(button);
        Frames(30);
    };
    // A skipped advert, then a button of a later step: nothing.
    watch(step(0)->FindChild("btnAd"), platform::AdNetwork::ShowResult::Skipped);
    // Step 1 is still locked while step 0 is not taken, so its free button does nothing. The index
    // stays 0 after both the skipped advert and this press.
    press(step(1)->FindChild("btnFree"));
    EXPECT_EQ(p.TreasureIndex, 0);
    watch(step(0)->FindChild("btnAd"), platform::AdNetwork::ShowResult::Completed);
    EXPECT_EQ(p.TreasureIndex, 1);
    press(step(1)->FindChild("btnFree"));
    EXPECT_EQ(p.TreasureIndex, 2);
    // Step 2 by purchase: a failure keeps it, a success pays 5 orange eggs and 40 diamonds.
    platform::StoreService::Instance().outcome = platform::StoreService::Outcome::Failure;
    press(step(2)->FindChild("btnPrice"));
    AwaitStore();
    EXPECT_EQ(p.TreasureIndex, 2);
    platform::StoreService::Instance().outcome = platform::StoreService::Outcome::Success;
    // Read after the failed purchase and just before the successful one, so the gain of 40 belongs
    // to this payment alone.
    const int diamonds = Held(412);
    press(step(2)->FindChild("btnPrice"));
    AwaitStore();
    EXPECT_EQ(p.TreasureIndex, 3);
    EXPECT_EQ(Held(412) - diamonds, 40);
    EXPECT_TRUE(p.endlessTreasureCanGet[2]);
    EXPECT_TRUE(Shown(step(2), "Gou"));
    Restart();
    // From here on the record is fetched again through Player(), because the reference taken at
    // the start belongs to the game before the restart.
    EXPECT_EQ(Player().TreasureIndex, 3) << "kept in the save";
    form = OpenStore("0");
    Tap(form, std::string(kTabs) + "btnTreasure");
    press(step(3)->FindChild("btnFree"));
    watch(step(4)->FindChild("btnAd"), platform::AdNetwork::ShowResult::Completed);
    // Taking step 5, the last one, brings the index back to 0 and clears all six taken flags. The
    // first step offers its advert again and the tick on step 2 is gone.
    press(step(5)->FindChild("btnFree"));
    EXPECT_EQ(Player().TreasureIndex, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(Player().endlessTreasureCanGet[i]) << i;
    EXPECT_TRUE(Shown(step(0), "btnAd"));
    EXPECT_FALSE(Shown(step(2), "Gou"));
}

TEST_F(StoreFormTest, TheClubPanelMasksAnOwnedCard) {
    Start();
    // Owning the card with this number must mask its own cell and leave the other one open. It is
    // the second in the layout, so both cells are checked.
    Player().monthlyCardIsGet[423] = true;
    OpenStore("2");
    auto cards = Cells(std::string(kPanels) + "PanelAntsClub/Layout");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_FALSE(Shown(cards[0], "btnPurchase/imgMask")) << "the premium card first";
    EXPECT_TRUE(Shown(cards[1], "btnPurchase/imgMask"));
}

} // namespace
} // namespace shoptest
