// The press script: its reader, and its runner playing the real tutorial through the
// engine's input, with the bad presses a player makes on the way.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "game/PressScript.h"
#include "framework/UIService.h"
#include "game/PressTargets.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/guide/UIGuideView.h"
#include "save/records/SaveGuideMgr.h"
#include "shell/forms/UIExtension.h"
#include "support/GameHarness.h"
#include "tables/rows/GuideRows.h"

namespace {

using Verb = Moru::PressStep::Verb;

TEST(PressScriptReader, ReadsEachVerbAndSkipsCommentsAndBlankLines) {
    const std::string text = "# the first hour\n"
                             "\n"
                             "wait 2.5   # a pause\n"
                             "guide\n"
                             "press UI Group - Default/UIMain(Clone)/BottomPanel/LeftGrid/FoodButton/Button\n"
                             "  drag UI Group - Default/UIMain(Clone)/Map  -120 40\r\n"
                             "tap 10 20\n"
                             "until-guide-done\n";
    std::vector<Moru::PressStep> steps;
    std::string error;
    ASSERT_TRUE(Moru::ParsePressScript(text, steps, error)) << error;
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].verb, Verb::Wait);
    EXPECT_FLOAT_EQ(steps[0].seconds, 2.5f);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].text, "wait 2.5");
    EXPECT_EQ(steps[1].verb, Verb::Guide);
    EXPECT_EQ(steps[2].verb, Verb::Press);
    EXPECT_EQ(steps[2].path, "UI Group - Default/UIMain(Clone)/BottomPanel/LeftGrid/FoodButton/Button");
    EXPECT_EQ(steps[3].verb, Verb::Drag);
    EXPECT_EQ(steps[3].path, "UI Group - Default/UIMain(Clone)/Map");
    EXPECT_EQ(steps[3].by, glm::vec2(-120.f, 40.f));
    EXPECT_EQ(steps[3].line, 6);
    EXPECT_EQ(steps[4].verb, Verb::Tap);
    EXPECT_EQ(steps[4].by, glm::vec2(10.f, 20.f));
    EXPECT_EQ(steps[5].verb, Verb::UntilGuideDone);
}

TEST(PressScriptReader, RefusesAMalformedLineNamingItAndKeepsNothing) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump", "unknown step 'jump'"},
        {"wait", "wait needs a number of seconds"},
        {"wait soon", "wait needs a number of seconds (0 or more), not 'soon'"},
        {"wait -1", "wait needs a number of seconds"},
        {"wait nan", "wait needs a number of seconds"},
        {"press", "press needs a widget path"},
        {"press   # only a comment", "press needs a widget path"},
        {"guide now", "guide takes nothing after it"},
        {"until-guide-done 3", "until-guide-done takes nothing after it"},
        {"drag A/B 10", "drag needs a widget path and two numbers DX DY"},
        {"drag 10 20", "drag needs a widget path and two numbers DX DY"},
        {"drag A/B x 20", "drag needs a widget path and two numbers DX DY"},
        {"tap 10", "tap needs two numbers X Y"},
        {"tap A 10 20", "tap needs two numbers X Y"},
        {"tap -1 20", "tap needs a point on the screen"},
    };
    for (const auto& c : cases) {
        std::vector<Moru::PressStep> steps(1);
        std::string error;
        EXPECT_FALSE(Moru::ParsePressScript(std::string("guide\n\n") + c.line + "\nguide\n", steps, error))
            << c.line;
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.line << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        EXPECT_EQ(steps.size(), 1u) << "the steps given are left as they were";
    }
}

TEST(PressScriptReader, AFileThatCannotBeReadIsNamed) {
    std::vector<Moru::PressStep> steps;
    std::string error;
    EXPECT_FALSE(Moru::ReadPressScript("/nonexistent/first.presses", steps, error));
    EXPECT_NE(error.find("/nonexistent/first.presses"), std::string::npos) << error;
}

// The real content with its tutorial, played by a runner the test installs.
class PressRunnerGame : public harness::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content->keepTutorial = true;
        ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
    }
    Moru::PressRunner& Install(const std::string& script) {
        std::vector<Moru::PressStep> steps;
        std::string error;
        EXPECT_TRUE(Moru::ParsePressScript(script, steps, error)) << error;
        return *Moru::InstallPressRunner(std::move(steps), "test.presses");
    }
    // Plays a script to its end (or its failure).
    Moru::PressRunner& Play(const std::string& script) {
        Moru::PressRunner& runner = Install(script);
        Moru::PlayPresses(*runtime, runner, 0.0, 0, runtime.Step());
        return runner;
    }
    static int StepId() {
        auto* ui = framework::Svc<framework::UIService>();
        auto* view = ui ? dynamic_cast<Moru::UIGuideView*>(
                              Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIGuideView))
                        : nullptr;
        return view && view->curGuideConfig ? view->curGuideConfig->Id() : 0;
    }
};

TEST_F(PressRunnerGame, PlaysTheTutorialsFirstStepsThroughTheEnginesInputDespiteStrayPresses) {
    Boot();
    // A press in the first frame, while the launcher still loads the game; five pages of
    // dialog (the last lies over the food button the step points at, and is read first);
    // then a press on the bare screen top left, which the guide's mask takes.
    Moru::PressRunner& first = Play("tap 540 960\n"
                                    "guide\n"
                                    "guide\n"
                                    "guide\n"
                                    "guide\n"
                                    "guide\n"
                                    "tap 5 5\n"
                                    "wait 1\n");
    ASSERT_FALSE(first.Failed()) << first.Error();
    ASSERT_TRUE(first.Done());
    // The stray presses lost no step: the button's click is still awaited.
    EXPECT_EQ(StepId(), 10003);
    Moru::PressTargets::GuideTarget target = Moru::PressTargets::GuideClickTarget();
    ASSERT_NE(target.object, nullptr) << "the step's finger target";
    EXPECT_EQ(target.object->name(), "Button");
    EXPECT_EQ(target.step, "GuideConfig 10003");
    Moru::PressRunner& second = Play("guide\n"
                                     "press UI Group - Tips/UITips(Clone)/Panel/ButtonGrid/Button01\n"
                                     "wait 0.5\n");
    ASSERT_FALSE(second.Failed()) << second.Error();
    EXPECT_EQ(StepId(), 10005) << "the food button and the tip were pressed";
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);
}

TEST_F(PressRunnerGame, AStepWhoseTargetNeverShowsFailsTheRunNamingItsLine) {
    Boot();
    Moru::PressRunner& runner = Play("wait 1\n"
                                     "# nothing has this name\n"
                                     "press UI Group - Default/UIMain(Clone)/NoSuchPanel/Button\n"
                                     "guide\n");
    ASSERT_TRUE(runner.Failed());
    EXPECT_EQ(runner.Current()->line, 3) << "the failed step is where the script stopped";
    EXPECT_NE(
        runner.Error().find("test.presses:3 (press UI Group - Default/UIMain(Clone)/NoSuchPanel/Button)"),
        std::string::npos)
        << runner.Error();
    EXPECT_NE(runner.Error().find("no widget showed at that path"), std::string::npos) << runner.Error();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "press script test.presses:3"));
    // It waited its 60 s of game time for the widget, and no longer.
    EXPECT_GE(engine::Time::unscaledTime, 61.f);
    EXPECT_LT(engine::Time::unscaledTime, 64.f);
}

TEST_F(PressRunnerGame, ARunThatEndsFirstNamesTheStepLeft) {
    Boot();
    Moru::PressRunner& runner = Install("wait 30\nguide\n");
    Moru::PlayPresses(*runtime, runner, 5.0, 0, runtime.Step());
    ASSERT_TRUE(runner.Failed());
    EXPECT_NE(runner.Error().find("test.presses:1 (wait 30): the run ended before this step was played"),
              std::string::npos)
        << runner.Error();
}

} // namespace
