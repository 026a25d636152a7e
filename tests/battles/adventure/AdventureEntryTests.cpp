// The adventure's entry on the war form: one try a day, its tips, the day's turn and the
// countdown to midnight; the stand-alone button turns the day before its rule.
#include <gtest/gtest.h>

#include "battles/OccupyFormTestSupport.h"
#include "battles/adventure/AdventureEntry.h"
#include "battles/occupy/UIWar.h"
#include "engine/WallClock.h"
#include "events/FightEvents.h"
#include "framework/EventPool.h"
#include "shell/SystemMgr.h"

namespace herotest {
namespace {

// Tests both ways into the adventure, the war form's AdventureActivity and the stand-alone
// AdventureBtn, against the run's record in the save root. Begin starts the game, sets the clock
// to this day and collects the scene numbers of enter events. A test then writes the record and
// opens the form or clicks the button. That order matters: opening the war form, or clicking the
// button, already turns the day and may reset what was written.
constexpr const char* Today = "2026/12/28";
constexpr const char* Yesterday = "2026/12/27";
constexpr const char* Entry = "Activity/AdventureActivity/";

class AdventureEntry : public OccupyForms {
protected:
    static Moru::SaveAdventureData& Adventure() { return Moru::SavePlayerMgr::Root().adventureData; }
    void Begin(bool unlocked = true, bool hero = true) {
        Start();
        if (hero) Owned(10201, 1, 20);
        if (unlocked) Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Adventure, false);
        // Has to be the same day as Today. The clock stands still while game time runs, so half a
        // minute before midnight stays half a minute for the countdown.
        engine::WallClock::SetNowLocal(2026, 12, 28, 23, 59, 30);
        framework::Svc<framework::EventPool>()->Subscribe<Moru::EnterFightEventArgs>(
            [this](Moru::EnterFightEventArgs& e) { enters.push_back(int(e.sceneType)); });
    }
    Moru::UIWar* OpenWar() {
        auto* war = OpenForm<Moru::UIWar>(UIFormId::UIWar);
        // The frames let the form finish opening, so that a test reads the record and the texts
        // after the day's turn.
        Frames(3);
        return war;
    }
    std::vector<int> enters;
};

struct RuleCase {
    const char* name;
    bool unlocked, hero;
    const char* day;
    int fails, level;
    const char* tip; // null: the run starts
};

// A suite of its own, so that the table of cases runs only the rule test and the TEST_F tests of
// the base run once.
class AdventureRule : public AdventureEntry, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(AdventureRule, TheGoButtonStartsOrShowsItsTip) {
    const RuleCase c = GetParam();
    Begin(c.unlocked, c.hero);
    Adventure().lastChallengeTime = std::string(c.day);
    Adventure().failCountToday = c.fails;
    Adventure().level = c.level;
    auto* war = OpenWar();
    ASSERT_NE(war, nullptr);
    auto* entry = UiDriver::Find(war, "Activity/AdventureActivity")->Get<Moru::AdventureActivity>();
    ASSERT_NE(entry, nullptr);
    entry->ClickGo();
    Frames(2);
    if (!c.tip) {
        // Exactly one enter event, with scene number 160, is the sign that a run started.
        EXPECT_EQ(enters, std::vector<int>{160});
        EXPECT_EQ(Adventure().failCountToday, 0);
        EXPECT_EQ(Adventure().lastChallengeTime.value_or(""), Today);
        EXPECT_EQ(Form(UIFormId::UIWar), nullptr) << "the war form closes";
    } else {
        EXPECT_TRUE(enters.empty());
        // Only this tip has a place for a number, filled with 4 here; the others are compared as
        // they stand in the table.
        const std::string tip = std::string(c.tip) == "20300" ? Moru::Format(Moru::FormTips::Text("20300"), 4)
                                                              : Moru::FormTips::Text(c.tip);
        EXPECT_NE(std::find(Tips().begin(), Tips().end(), tip), Tips().end()) << c.tip;
    }
}

// A loss today comes before a finished run: the case both has one fail and level 21, and shows
// 20296. A run with no loss may be entered again on the same day, as goingOn does at level 7.
// Level 21, one past the last level, marks a finished run.
INSTANTIATE_TEST_SUITE_P(Days, AdventureRule,
                         ::testing::Values(RuleCase{"locked", false, true, "", 0, 0, "20300"},
                                           RuleCase{"noHero", true, false, "", 0, 0, "25128"},
                                           RuleCase{"lostToday", true, true, Today, 1, 3, "20296"},
                                           RuleCase{"completedToday", true, true, Today, 0, 21, "20298"},
                                           RuleCase{"both", true, true, Today, 1, 21, "20296"},
                                           RuleCase{"firstEver", true, true, "", 0, 0, nullptr},
                                           RuleCase{"goingOn", true, true, Today, 0, 7, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdventureEntry, TheDaysTurnResetsAnEndedRunAndCarriesOneStillGoing) {
    Begin();
    Adventure().lastChallengeTime = std::string(Yesterday);
    Adventure().failCountToday = 1;
    Adventure().level = 4;
    Adventure().rewardItemDic.insert_or_assign(412, std::optional<std::string>("3"));
    auto* war = OpenWar();
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(Adventure().level, 0) << "lost yesterday: reset";
    EXPECT_EQ(Adventure().rewardItemDic.size(), 0u);
    EXPECT_EQ(TextAt(war, std::string(Entry) + "GoButton/BarText"), "(1/1)");

    // A run at level 7 at midnight goes on the next day.
    Moru::OccupyCommon::CloseForm(UIFormId::UIWar);
    // Lets the closing run out, so that the next OpenWar opens the form anew and applies the day's
    // turn to the record written below.
    Frames(20);
    Adventure().lastChallengeTime = std::string(Yesterday);
    Adventure().failCountToday = 0;
    Adventure().level = 7;
    war = OpenWar();
    EXPECT_TRUE(Adventure().continueYesterday);
    EXPECT_EQ(Adventure().level, 7);

    // Completed today: no try left, the countdown runs to midnight.
    Moru::OccupyCommon::CloseForm(UIFormId::UIWar);
    Frames(20);
    // Still set from the step before; cleared by hand so that this step describes a run played
    // today.
    Adventure().continueYesterday = false;
    Adventure().lastChallengeTime = std::string(Today);
    Adventure().level = 21;
    war = OpenWar();
    EXPECT_EQ(TextAt(war, std::string(Entry) + "GoButton/BarText"), "(0/1)");
    EXPECT_FALSE(ShownAt(war, std::string(Entry) + "GoButton"));
    EXPECT_TRUE(ShownAt(war, std::string(Entry) + "GoButtonDis"));
    // Long enough for the countdown to pass a one-second update; the text is then the time from
    // 23:59:30 to midnight.
    GameSeconds(1.1f);
    EXPECT_EQ(TextAt(war, std::string(Entry) + "Time/TimeText"), "00:00:30");
}

TEST_F(AdventureEntry, TheButtonTurnsTheDayFirstSoYesterdaysEndFreesTodaysTry) {
    Begin();
    // The named children are made before the component is added; the test never assigns timeTxt,
    // the button finds it itself.
    auto* host = engine::GameObject::Create("AdventureBtn");
    engine::GameObject::Create("TimeTxt", host)->AddComponent<engine::Text>();
    auto* enter = engine::GameObject::Create("EnterButton", host);
    enter->AddComponent<engine::Button>();
    auto* button = host->AddComponent<Moru::AdventureBtn>();
    Frames(2);
    EXPECT_EQ(button->timeTxt->text(), Moru::FormTips::Text("99204"));

    // Completed yesterday: the click resets the run and starts anew.
    Adventure().lastChallengeTime = std::string(Yesterday);
    Adventure().level = 21;
    // No form has been opened here, so the reset can only come from the click. Without it, level
    // 21 would count as finished and no run would start.
    button->OnClick();
    EXPECT_EQ(enters, std::vector<int>{160});
    EXPECT_EQ(Adventure().level, 0);

    // Going on since yesterday at level 7: carried over, not reset.
    enters.clear();
    Adventure().lastChallengeTime = std::string(Yesterday);
    Adventure().level = 7;
    button->OnClick();
    EXPECT_EQ(enters, std::vector<int>{160});
    EXPECT_EQ(Adventure().level, 7);
    EXPECT_TRUE(Adventure().continueYesterday);
}

} // namespace
} // namespace herotest
