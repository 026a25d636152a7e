// The in-battle occupy form and the pause form over a running battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battles/BattleTestSupport.h"
#include "battles/fight/OccFightSystemNew.h"
#include "battles/fight/UIOccupyFight.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "framework/UIService.h"
#include "shell/GameEntry.h"
#include "shell/forms/UIExtension.h"
#include "tables/rows/ShellRows.h"

namespace battletest {
namespace {

using Moru::CampType;
using Moru::UIFormId;

// Runs a UIService on top of the battle fixture. OpenFight and OpenPause open a form and wait
// until it can be fetched; the tests then press its buttons and watch the events and the units.
// The member defeats counts the losses reported by the countdown.
class BattleFormTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ui = &fw->Add<framework::UIService>();
        ui->SetGroupHelperType("Moru.UGuiGroupHelper");
        // The rows below place both forms in "Battle", so that group has to exist before a form is
        // opened.
        for (const char* g : {"Middle", "Popup", "Battle"})
            ui->AddGroup(g);
        Moru::GameEntry::SetDataTable(tables);
        Moru::GameEntry::SetUI(ui);
        Fill<Moru::Rows::DRUIForm>({
            combattest::Row(413, {"UIOccupyFight", "Battle", "False", "False", "False", "None", "", "None"}),
            combattest::Row(425, {"UIPause", "Battle", "False", "False", "False", "None", "", "None"}),
        });
        // Counts just the occupy events with fightState 4, the value that stands for a defeat
        // here; the comparison adds 0 for other states.
        events->Subscribe<Moru::OccupyFightEventArgs>(
            [this](Moru::OccupyFightEventArgs& e) { defeats += e.fightState == 4; });
        Frames(1);
    }
    void TearDown() override {
        // Cleared first, because GameEntry was given pointers to this fixture's tables and UI
        // service, which must not be used once the base has torn down.
        Moru::GameEntry::ClearAll();
        BattleTest::TearDown();
    }
    // Null when the form is not open or is of another type, which lets a test check that a form
    // has closed.
    template <class T> T* Form(UIFormId id) const {
        return dynamic_cast<T*>(Moru::UIExtension::GetUIForm(*ui, id));
    }
    Moru::UIOccupyFight* OpenFight() {
        Moru::UIExtension::OpenUIForm(*ui, UIFormId::UIOccupyFight, std::string("Stage 1-1"));
        Frames(3);
        return Form<Moru::UIOccupyFight>(UIFormId::UIOccupyFight);
    }
    // Taking IFight* converts a mode to that interface before it is handed over as the form's
    // data.
    Moru::UIPause* OpenPause(Moru::IFight* fight) {
        Moru::UIExtension::OpenUIForm(*ui, UIFormId::UIPause, fight);
        Frames(3);
        return Form<Moru::UIPause>(UIFormId::UIPause);
    }
    std::string TimeShown(Moru::UIOccupyFight* form) const { return form->timeTxt->text(); }
    void Seconds(float s) { runtime->RunGameSeconds(s, 0.1f); }
    // Calls the listeners directly, without pointer input, so a button reacts even if another form
    // covers it.
    static void Click(engine::Button* b) { b->OnClick().Invoke(); }
    // Null if the path is not found or the object there has no button. Click needs a real button,
    // so the path has to exist in the form.
    engine::Button* Button(engine::Component* form, const std::string& path) const {
        auto* o = form->gameObject()->FindChild(path);
        return o ? o->Get<engine::Button>() : nullptr;
    }

    framework::UIService* ui = nullptr;
    int defeats = 0;
};

TEST_F(BattleFormTest, TheCountdownShowsItsTimeAndLosesTheBattleOnceWhenItRunsOut) {
    // A war that finds no level: it only stands by to be defeated.
    auto* war = engine::GameObject::Create("OccFight")->AddComponent<Moru::OccFightSystemNew>();
    Frames(2);
    ASSERT_EQ(Moru::OccFightSystemNew::Instance(), war);
    auto* form = OpenFight();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->levelTxt->text(), "Stage 1-1");
    // Whole seconds toward zero; under one second shows zero.
    for (auto [left, shown] : {std::pair{180.f, "03:00"}, std::pair{59.6f, "00:59"}, std::pair{0.5f, "00:00"},
                               std::pair{3600.f, "01:00:00"}})
        EXPECT_EQ(Moru::UIOccupyFight::TimeText(left), shown) << left;
    struct Step {
        float until;
        std::string shown;
        int defeats;
    };
    // The clock starts at 180 s. After 120.4 s about 59.6 remain, shown as 00:59; at 179.5 the
    // text already reads 00:00 but the battle is not lost yet. Past 180 the defeat arrives, and at
    // 200 the count is still 1.
    const Step steps[] = {
        {120.4f, "00:59", 0}, {179.5f, "00:00", 0}, {180.05f, "00:00", 1}, {200.f, "00:00", 1}};
    float at = 0.f;
    for (const Step& s : steps) {
        // The times in steps are totals, so just the difference to the previous step is run.
        Seconds(s.until - at);
        at = s.until;
        Frames(1);
        EXPECT_EQ(TimeShown(form), s.shown) << s.until;
        EXPECT_EQ(defeats, s.defeats) << s.until;
    }
    EXPECT_TRUE(form->isDefeat);
    // A new battle in the scene gets its time again.
    form->SetFightingState(true);
    EXPECT_TRUE(form->isFight);
    EXPECT_FALSE(form->isDefeat);
    EXPECT_FLOAT_EQ(form->time, 180.f);
}

// The fight's end (a win or a loss, as the war reports it) stops the clock: it stands
// still while the result form is open and no late defeat comes of it.
TEST_F(BattleFormTest, TheCountdownStopsWhenTheFightEnds) {
    auto* form = OpenFight();
    ASSERT_TRUE(form);
    form->SetFightingState(true);
    Seconds(20.f);
    form->SetFightingState(false);
    const float left = form->time;
    const std::string shown = TimeShown(form);
    // Longer than the roughly 160 s left, so a clock that still ran would reach zero and report a
    // defeat.
    Seconds(200.f);
    EXPECT_FALSE(form->isFight);
    EXPECT_FALSE(form->isDefeat);
    EXPECT_FLOAT_EQ(form->time, left);
    EXPECT_EQ(TimeShown(form), shown);
    EXPECT_EQ(defeats, 0);
}

TEST_F(BattleFormTest, PausingStopsTheCountdownAndOnlyAContinueRestartsIt) {
    // The pause button needs a running war to hand to the pause form; the frames let it register
    // as the instance.
    auto* war = engine::GameObject::Create("OccFight")->AddComponent<Moru::OccFightSystemNew>();
    Frames(2);
    (void)war;
    auto* form = OpenFight();
    ASSERT_TRUE(form);
    Seconds(80.f);
    const float left = form->time;
    EXPECT_NEAR(left, 100.f, 0.2f);
    Click(Button(form, "Button"));
    Frames(3);
    auto* pause = Form<Moru::UIPause>(UIFormId::UIPause);
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->OwnerCtr, static_cast<Moru::IFight*>(Moru::OccFightSystemNew::Instance()));
    // The line-up panel's start does not restart a stopped countdown.
    Moru::FireEvent<Moru::FightPauseContinueEventArgs>(this, 2);
    Seconds(30.f);
    // State 2 was sent and 30 s went by, yet the time is unchanged. The continue button reports
    // state 1, as the next test shows.
    EXPECT_FLOAT_EQ(form->time, left);
    // A second tap while the pause form is open does nothing.
    Click(Button(form, "Button"));
    Click(Button(pause, "BG/Button02"));
    Frames(2);
    Seconds(1.f);
    // One second after the continue the clock has moved by about one second, so the 30 s of the
    // pause are not made up for.
    EXPECT_NEAR(form->time, left - 1.f, 0.15f);
}

TEST_F(BattleFormTest, ThePauseStopsTheUnitsAndContinueLeavesTheFallenStill) {
    auto* hero = Join({0.f, 0.f, 0.f}, CampType::Player, ShortHeroRow);
    auto* hurt = Join({1.f, 0.f, 0.f}, CampType::Player, RemoteHeroRow);
    auto* bug = Join({5.f, 0.f, 0.f}, CampType::Enemy);
    ASSERT_TRUE(hero && hurt && bug);
    mode->Start();
    Frames(2);
    auto* pause = OpenPause(mode);
    ASSERT_TRUE(pause);
    // The pause turns off the behaviour trees of both sides.
    for (auto* u : {hero, hurt, bug})
        EXPECT_FALSE(u->m_BehaviourTree->enabled());
    // Set while the battle is paused, so the continue has to look at the health state at that
    // moment and not at the one it saw when pausing.
    hurt->m_InsectBaseData->m_healthState = Moru::HealthState::Injured;
    std::vector<int> states;
    events->Subscribe<Moru::FightPauseContinueEventArgs>(
        [&](Moru::FightPauseContinueEventArgs& e) { states.push_back(e.state); });
    Click(Button(pause, "BG/Button02"));
    // Button01 is the quit button, so this also shows that quitting has no effect once a continue
    // was chosen.
    Click(Button(pause, "BG/Button01")); // a second action does nothing
    Frames(2);
    EXPECT_TRUE(hero->m_BehaviourTree->enabled());
    EXPECT_TRUE(bug->m_BehaviourTree->enabled());
    EXPECT_FALSE(hurt->m_BehaviourTree->enabled());
    // A single event with state 1 comes from the two clicks.
    EXPECT_EQ(states, std::vector<int>{1});
}

TEST_F(BattleFormTest, QuittingGivesTheBattleToTheEnemyOnceAndTheTogglesOnlySwap) {
    auto* pause = OpenPause(mode);
    ASSERT_TRUE(pause);
    auto* musicOff = Button(pause, "BG/Music/Button01");
    auto* musicOn = Button(pause, "BG/Music/Button02");
    // The form opens with isOpenMusic false and Button01 visible. A click flips the flag and
    // brings up the other button, and the second click restores the first state.
    EXPECT_TRUE(musicOff->gameObject()->IsActiveSelf());
    EXPECT_FALSE(musicOn->gameObject()->IsActiveSelf());
    Click(musicOff);
    EXPECT_TRUE(pause->isOpenMusic);
    EXPECT_TRUE(musicOn->gameObject()->IsActiveSelf());
    Click(musicOn);
    EXPECT_FALSE(pause->isOpenMusic);
    EXPECT_TRUE(musicOff->gameObject()->IsActiveSelf());

    std::vector<int> winners;
    events->Subscribe<Moru::ExitFightSceneEventArgs>(
        [&](Moru::ExitFightSceneEventArgs& e) { winners.push_back(int(e.winCampType)); });
    Click(Button(pause, "BG/Button01"));
    // Pressed again before a frame has passed, while the form is still there; the winner must be
    // reported once all the same.
    Click(Button(pause, "BG/Button01"));
    Frames(2);
    EXPECT_EQ(winners, std::vector<int>{int(CampType::Enemy)});
}

TEST_F(BattleFormTest, ThePauseOpenedWithoutABattleCloses) {
    // Created before the form opens, so the message logged during opening is captured.
    engine::LogCapture log;
    Moru::UIExtension::OpenUIForm(*ui, UIFormId::UIPause);
    Frames(3);
    EXPECT_TRUE(log.Contains("UIPause: opened without a battle"));
    Frames(2);
    // The form closes itself; the test sends no close call.
    EXPECT_FALSE(Form<Moru::UIPause>(UIFormId::UIPause));
}

TEST_F(BattleFormTest, TheCountdownAndPauseActOnTheOccupyModeRunning) {
    // Hides the fixture's member mode for this test. This mode registers as the running occupy
    // mode without being an OccFightSystemNew, so the forms have to go through
    // IOccupyMode::Running.
    auto* mode = engine::GameObject::Create("Mode")->AddComponent<OtherOccupyMode>();
    Frames(2);
    ASSERT_EQ(Moru::IOccupyMode::Running(), mode);
    ASSERT_EQ(Moru::OccFightSystemNew::Instance(), nullptr);
    auto* form = OpenFight();
    ASSERT_TRUE(form);
    Click(Button(form, "Button"));
    Frames(3);
    auto* pause = Form<Moru::UIPause>(UIFormId::UIPause);
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->OwnerCtr, static_cast<Moru::IFight*>(mode));
    // The continue is needed first, as a paused countdown would not run out in the 181 s below.
    Click(Button(pause, "BG/Button02"));
    Frames(2);
    Seconds(181.f);
    Frames(1);
    EXPECT_EQ(mode->defeats, 1) << "the countdown's end";

    // A destroyed mode must unregister, or Running would keep pointing to it.
    engine::Destroy(mode->gameObject());
    Frames(2);
    EXPECT_EQ(Moru::IOccupyMode::Running(), nullptr);
}

} // namespace
} // namespace battletest
