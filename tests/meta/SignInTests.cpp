// The daily sign-in as the player meets it: the real form on the real content, opened
// through the form manager or the start-up series, played through the driver, with the
// wall clock moved between days.
#include "ShopTestSupport.h"

#include "core/GameDataUtils.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "colony/ui/MainForms.h"
#include "meta/welfare/UISignIn.h"
#include "save/records/SaveWelfareMgrs.h"
#include "shell/forms/GameStartPopupMgr.h"
#include "shell/SystemMgr.h"

namespace shoptest {
namespace {

using Moru::UISignIn;

// A test first writes a sign-in history with Record, then opens the form and compares three
// things: the player's record, what each day's cell shows, and the items held before and after a
// press. Expected payments are read from the award table, so they follow the content. Days are
// numbered from 1 here, while the lists count from 0.
class SignInTest : public ShopTest {
protected:
    // The player's counter and claimed days as a earlier run left them; the day key says
    // whether today was counted yet.
    void Record(int counter, std::initializer_list<int> claimed = {}, bool countedToday = true) {
        // The order matters: the calendar is filled in before its days are touched, then all days
        // are cleared, and only then are the claimed ones marked. So nothing from an earlier
        // Record in the same test remains.
        Player().signInNum = counter;
        Moru::SaveSignInMgr::Instance().InitSignInData();
        for (auto& day : Player().signInData)
            day->isGet = false;
        for (int d : claimed)
            Player().signInData[size_t(d - 1)]->isGet = true;
        // The call is made for its side effect: asking marks the key as seen today, so the form
        // does not count the day again on opening. With the key deleted, the next opening finds a
        // new day and adds one to the counter.
        if (countedToday)
            Moru::GameDataUtils::IsNewDay("UISignIn");
        else
            engine::Prefs::DeleteKey("UISignIn");
    }
    // Returns null when the form did not open, since an ASSERT cannot be used in a function that
    // returns a value. The callers check the pointer themselves.
    UISignIn* OpenSignIn() {
        auto* form = dynamic_cast<UISignIn*>(Open(UIFormId::UISignIn));
        EXPECT_NE(form, nullptr) << "the sign-in form has a template";
        Frames(3); // the selected day's event arrives on the next update
        return form;
    }
    static engine::GameObject* Day(UISignIn* form, int day) {
        EXPECT_GE(int(form->dayList.size()), day);
        return form->dayList[size_t(day - 1)]->gameObject();
    }
    // Tells whether a named part of a day's cell is visible: imgMask for a day not reached,
    // imgCheck for a claimed one, imgSelectBorder for the selected one.
    static bool Part(UISignIn* form, int day, const char* part) {
        return UiDriver::Shown(UiDriver::Find(Day(form, day), part));
    }
    static std::string GetLabel(UISignIn* form) {
        return UiDriver::TextOf(UiDriver::Find(form, "BG/BtnGet/textBtnGet"));
    }
    static bool GetEnabled(UISignIn* form) {
        return UiDriver::Interactable(UiDriver::Find(form, "BG/BtnGet"));
    }
    // The condition adds 1 or 0, and an empty entry counts as unclaimed. The overload below that
    // takes an item is something else: it builds the text of a tip.
    static int Claimed() {
        int n = 0;
        for (auto& day : Player().signInData)
            n += day && day->isGet;
        return n;
    }
    static int SelectedDays(UISignIn* form) {
        int n = 0;
        for (size_t d = 1; d <= form->dayList.size(); ++d)
            n += Part(form, int(d), "imgSelectBorder");
        return n;
    }
    static int AwardItem(int day) {
        return Moru::DTSignInAwardMgr::Instance().GetDataById(day)->AwardItemID();
    }
    static int AwardNum(int day) { return Moru::DTSignInAwardMgr::Instance().GetDataById(day)->AwardNum(); }
    // What days 1 to n pay, by item.
    static std::map<int, int> Pays(int from, int to) {
        // Several days may pay the same item, so amounts are added up by item. Comparing day by
        // day would fail where two days share one.
        std::map<int, int> out;
        for (int d = from; d <= to; ++d)
            out[AwardItem(d)] += AwardNum(d);
        return out;
    }
    // Takes its keys from the map of expected payments, so a lookup with at() in a
    // before-and-after comparison finds each item.
    static std::map<int, int> Holding(const std::map<int, int>& items) {
        std::map<int, int> out;
        for (auto& [id, n] : items)
            out[id] = Held(id);
        return out;
    }
    // Builds the tip a claim should raise from the same text table the game uses: the fixed phrase
    // followed by the item's name.
    static std::string Claimed(int item) {
        return Moru::FormTips::Text("98007") +
               Moru::FormTips::Text(Moru::DTItemMgr::Instance().GetDataById(item)->Name());
    }
};

TEST_F(SignInTest, TheFirstOpeningEverMakesTheCalendarAndSelectsDayOne) {
    Start();
    ASSERT_TRUE(Player().signInData.empty());
    Record(0, {}, false);
    // Record has just filled the calendar, so it is emptied again. The opening must then build the
    // 28 days itself, and with the day key gone it also takes the counter from 0 to 1.
    Player().signInData.clear();
    UISignIn* form = OpenSignIn();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Player().signInNum, 1) << "a new day opened some other way counts the day";
    EXPECT_EQ(Player().signInData.size(), 28u);
    EXPECT_EQ(form->dayList.size(), 28u);
    EXPECT_EQ(form->weekList.size(), 4u);
    EXPECT_FALSE(Part(form, 1, "imgMask"));
    EXPECT_TRUE(Part(form, 2, "imgMask"));
    EXPECT_TRUE(Part(form, 1, "imgSelectBorder"));
    EXPECT_EQ(SelectedDays(form), 1);
    EXPECT_EQ(form->dayNum, 1);
    EXPECT_TRUE(GetEnabled(form));
    EXPECT_EQ(GetLabel(form), Moru::FormTips::Text("98005"));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Top/ImgTotal/textTotalDays")), "1");
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(Day(form, 7), "ImageBottom/textDayNum")),
              Moru::Format(Moru::FormTips::Text("98003"), 7));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(Day(form, 3), "ImageAward/textAwardNum")),
              "x" + std::to_string(AwardNum(3)));

    // Opened again the same day: the counter stays and the calendar is built once more.
    CloseForm(UIFormId::UISignIn);
    form = OpenSignIn();
    EXPECT_EQ(Player().signInNum, 1);
    EXPECT_EQ(form->dayList.size(), 28u);
    // Four children are the four weeks of this opening. Had the last opening's weeks stayed, there
    // would be eight.
    Frames(3);
    EXPECT_EQ(UiDriver::Find(form, "BG/Scroll View/Viewport/Content")->ChildCount(), 4u)
        << "the last opening's weeks are gone";
}

TEST_F(SignInTest, OnePressClaimsEveryMissedDayUpToTheCounterWithATipEach) {
    Start();
    engine::Runtime::Current()->Backend().Resize(540, 960);
    Record(4);
    // The expected payments and the holdings are both taken before the press. Each item is then
    // checked by its difference, so whatever the player held at the start does not matter.
    const auto paid = Pays(1, 4);
    const auto before = Holding(paid);
    UISignIn* form = OpenSignIn();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->dayNum, 4);
    for (int d = 1; d <= 4; ++d)
        EXPECT_FALSE(Part(form, d, "imgMask")) << d;
    EXPECT_TRUE(Part(form, 5, "imgMask"));
    driver->Click(form, "BG/BtnGet");
    EXPECT_EQ(Claimed(), 4);
    for (auto& [item, n] : paid)
        EXPECT_EQ(Held(item) - before.at(item), n) << item;
    for (int d = 1; d <= 4; ++d)
        EXPECT_TRUE(Part(form, d, "imgCheck")) << d;
    EXPECT_FALSE(Part(form, 5, "imgCheck"));
    EXPECT_FALSE(GetEnabled(form));
    EXPECT_EQ(GetLabel(form), Moru::FormTips::Text("98004"));
    std::vector<std::string> expected;
    for (int d = 1; d <= 4; ++d)
        expected.push_back(Claimed(AwardItem(d)));
    // Both lists are sorted because the order of the tips is not part of the rule. Duplicates are
    // kept, so two days paying the same item still need two tips.
    auto shown = Tips();
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);

    // A claimed day selected: nothing left to claim there.
    driver->Click(Day(form, 2)->FindChild("dayButton"));
    EXPECT_EQ(form->dayNum, 2);
    EXPECT_FALSE(GetEnabled(form));
    EXPECT_EQ(GetLabel(form), Moru::FormTips::Text("98004"));
}

// A day beyond the counter may be selected, but the press claims only the days reached.
TEST_F(SignInTest, ASelectedDayBeyondTheCounterClaimsOnlyUpToTheCounter) {
    Start();
    // Day 1 is already claimed and the counter is at 3, so a press may pay days 2 and 3 only, even
    // with day 10 selected. That makes three claimed days, two tips, and nothing from day 4 on.
    Record(3, {1});
    UISignIn* form = OpenSignIn();
    ASSERT_NE(form, nullptr);
    driver->Click(Day(form, 10)->FindChild("dayButton"));
    EXPECT_EQ(form->dayNum, 10);
    EXPECT_TRUE(GetEnabled(form));
    // The holdings cover the items of days 1 to 10, more than should be paid, so that a payment
    // for days 4 to 10 would show up. Items with no change are left out below, to let the rest be
    // compared with the payments of days 2 and 3.
    const auto before = Holding(Pays(1, 10));
    driver->Click(form, "BG/BtnGet");
    EXPECT_EQ(Claimed(), 3);
    for (int d = 4; d <= 28; ++d)
        EXPECT_FALSE(Player().signInData[size_t(d - 1)]->isGet) << d;
    auto after = Holding(Pays(1, 10));
    std::map<int, int> gained;
    for (auto& [item, n] : after)
        if (n != before.at(item)) gained[item] = n - before.at(item);
    EXPECT_EQ(gained, Pays(2, 3));
    EXPECT_EQ(Tips().size(), 2u);
}

// The counter read at opening decides the weeks reached and where the calendar stands.
TEST_F(SignInTest, TheCounterSetsTheWeeksReachedAndTheScroll) {
    struct Case {
        int counter;
        int week;
        float scroll;
    };
    Start();
    // The cases sit at the edges of the weeks: 8 is the first day of week 2, 15 the first of week
    // 3, and 28 the last of week 4. The form is closed after each, because the counter is read at
    // opening.
    for (const Case c : {Case{8, 2, 420.f}, Case{28, 4, 1500.f}, Case{15, 3, 990.f}}) {
        SCOPED_TRACE(c.counter);
        Record(c.counter);
        UISignIn* form = OpenSignIn();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->currenWeek, c.week);
        auto* content = UiDriver::Find(form, "BG/Scroll View/Viewport/Content")->Get<engine::RectTransform>();
        EXPECT_FLOAT_EQ(content->anchorPos().y, c.scroll);
        for (int w = 1; w <= 4; ++w)
            EXPECT_EQ(form->weekList[size_t(w - 1)]->gameObject()->Get<engine::Image>()->spriteName(),
                      w <= c.week ? "SignIn/kuang_dangqianriqi" : "SignIn/kuang_weidaoriqi")
                << w;
        EXPECT_EQ(form->dayNum, c.counter);
        CloseForm(UIFormId::UISignIn);
    }
}

// Past day 28 the counter falls to 0 and a new pass through the calendar pays again.
TEST_F(SignInTest, TheCounterPastTheLastDayStartsANewPassWithEveryDayOpen) {
    Start();
    std::initializer_list<int> all = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                      15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    // The day counts as already seen, so the opening adds nothing: 29 itself is past day 28 and
    // falls to 0. With the counter at 0 no day is reached or selected, all 28 are masked and the
    // button is off.
    Record(29, all);
    UISignIn* form = OpenSignIn();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Player().signInNum, 0);
    EXPECT_EQ(form->totalLoginDays, 0);
    EXPECT_EQ(SelectedDays(form), 0);
    EXPECT_EQ(form->dayNum, 0);
    for (int d = 1; d <= 28; ++d)
        EXPECT_TRUE(Part(form, d, "imgMask")) << d;
    EXPECT_EQ(Claimed(), 0) << "the new pass starts with every day unclaimed";
    EXPECT_FALSE(GetEnabled(form));
    // The next day is day 1 again and pays.
    CloseForm(UIFormId::UISignIn);
    // A full day of 86400 s makes the key new again, so the counter goes from 0 to 1 and day 1,
    // paid in the last pass, pays once more.
    engine::WallClock::Advance(86400.0);
    const int before = Held(AwardItem(1));
    form = OpenSignIn();
    EXPECT_EQ(Player().signInNum, 1);
    driver->Click(form, "BG/BtnGet");
    EXPECT_EQ(Held(AwardItem(1)) - before, AwardNum(1));
}

TEST_F(SignInTest, TheTipsBoxGrowsOverADimmedScreenAndShrinksAway) {
    Start();
    Record(2);
    UISignIn* form = OpenSignIn();
    ASSERT_NE(form, nullptr);
    auto* box = UiDriver::Find(form, "Tips");
    EXPECT_FALSE(UiDriver::Shown(box));
    driver->Click(form, "BG/Top/btnTips");
    // The box changes size over time, so its scale is read after 0.6 s, when it has settled at 1.
    // On closing it is the same: the scale must have reached 0 and the box be hidden.
    GameSeconds(0.6f);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, "MaskTips")));
    EXPECT_NEAR(box->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "Tips/textTipsInfo")), Moru::FormTips::Text("98008"));
    driver->Click(form, "Tips/btnCloseTips");
    GameSeconds(0.6f);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "MaskTips")));
    EXPECT_NEAR(box->transform()->localScale().x, 0.f, 1e-4f);
    EXPECT_FALSE(UiDriver::Shown(box));
    // Either close button closes the form and its weeks go with it.
    driver->Click(form, "btnClose1");
    Frames(15);
    EXPECT_EQ(Form(UIFormId::UISignIn), nullptr);
}

// A new day's start: the series opens the sign-in after the boost popup, and its press
// pays the new day.
TEST_F(SignInTest, ANewDaysStartUpOpensTheSignInWhichPaysItsDay) {
    Prepare(false);
    StartColony();
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Shop, false);
    Player().netGiftData.giftIDLst = {1, 2, 3};
    Record(2, {1, 2});
    // The record is saved by hand before the shutdown, and the clock is moved while nothing runs.
    // The next start then loads a save whose last counted day was yesterday.
    ASSERT_TRUE(Moru::ArchiveMgr::Existing()->Save());
    Shutdown();
    engine::WallClock::Advance(86400.0);
    runtime.Restart();
    StartColony();
    ASSERT_NE(Form(UIFormId::UIMainBoostPopup), nullptr);
    Tap(Form(UIFormId::UIMainBoostPopup), "BG/btnClose");
    // The offline earnings of the day away come first; the player closes them.
    for (int i = 0; i < 3 && !Form(UIFormId::UISignIn); ++i) {
        // Either form ends the wait. An offline form is closed and the wait begins again, at most
        // three times, and the loop stops early once the sign-in is up. Whether it really came is
        // asserted after the loop.
        RunUntil([&] { return Form(UIFormId::UISignIn) || Form(UIFormId::UIOffline); }, 300);
        if (Form(UIFormId::UIOffline)) CloseForm(UIFormId::UIOffline);
    }
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UISignIn) != nullptr; }, 300));
    Frames(20);
    auto* form = dynamic_cast<UISignIn*>(Form(UIFormId::UISignIn));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Player().signInNum, 3) << "the start-up counted the day, the form did not again";
    EXPECT_EQ(form->dayNum, 3);
    // Days 1 and 2 were claimed before the restart, so the press pays day 3 alone. The gain equals
    // that day's award and there is exactly one tip.
    const int before = Held(AwardItem(3));
    driver->Click(form, "BG/BtnGet");
    EXPECT_EQ(Held(AwardItem(3)) - before, AwardNum(3));
    EXPECT_EQ(Claimed(), 3);
    EXPECT_EQ(Tips(), std::vector<std::string>{Claimed(AwardItem(3))});
}

// The side panel's sign-in button opens the real calendar.
TEST_F(SignInTest, TheSidePanelsButtonOpensTheCalendar) {
    Prepare(false);
    StartColony();
    for (auto type : {Moru::SystemType::War, Moru::SystemType::ExpandMenu, Moru::SystemType::SignIn})
        Moru::SystemMgr::Instance()->UnlockSystem(type, false);
    auto* low = dynamic_cast<Moru::UIMainLow*>(Moru::GameUIMgr::Instance()->uiMainLow.Get());
    ASSERT_NE(low, nullptr);
    low->rightPanel->SetExpandMenu();
    Frames(2);
    // The menu has to be expanded before the sign-in button in its grid is clicked. The selected
    // day is compared with the player's counter instead of a fixed number, so the test does not
    // depend on what the start-up counted.
    driver->Click(low, "RightPanel/Menu/Expand/Button");
    driver->Click(low, "RightPanel/Menu/BtnGrid/SignIn");
    Frames(10);
    auto* form = dynamic_cast<UISignIn*>(Form(UIFormId::UISignIn));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->dayList.size(), 28u);
    EXPECT_EQ(form->dayNum, Player().signInNum);
}

} // namespace
} // namespace shoptest
