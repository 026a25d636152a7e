// The press script: its reader, and its runner playing the real tutorial through the
// engine's input, with the bad presses a player makes on the way.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/UIService.h"
#include "game/PressScript.h"
#include "game/PressTargets.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/guide/UIGuideView.h"
#include "save/records/SaveGuideMgr.h"
#include "shell/forms/UIExtension.h"
#include "meta/GuideTestSupport.h"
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
                             "until-guide-done\n"
                             "until-guide-done 90\n"
                             "drag 10 20 -30 40\n";
    std::vector<Moru::PressStep> steps;
    std::string error;
    ASSERT_TRUE(Moru::ParsePressScript(text, steps, error)) << error;
    ASSERT_EQ(steps.size(), 8u);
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
    EXPECT_FLOAT_EQ(steps[5].seconds, 0.f);
    EXPECT_EQ(steps[6].verb, Verb::UntilGuideDone);
    EXPECT_FLOAT_EQ(steps[6].seconds, 90.f);
    EXPECT_EQ(steps[7].verb, Verb::Drag);
    EXPECT_TRUE(steps[7].fromPoint);
    EXPECT_EQ(steps[7].at, glm::vec2(10.f, 20.f));
    EXPECT_EQ(steps[7].by, glm::vec2(-30.f, 40.f));
    EXPECT_FALSE(steps[3].fromPoint);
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
        {"until-guide-done soon", "until-guide-done takes at most a number of seconds above 0, not 'soon'"},
        {"until-guide-done 0", "until-guide-done takes at most a number of seconds above 0"},
        {"until-guide-done 3 4", "until-guide-done takes at most a number of seconds above 0"},
        {"drag A/B 10", "drag needs a widget path and two numbers DX DY"},
        {"drag 10 20", "drag needs a widget path and two numbers DX DY"},
        {"drag A/B x 20", "drag needs a widget path and two numbers DX DY"},
        {"drag -1 20 30 40", "drag needs a point on the screen"},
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

// A script read and made the engine's input source under that name.
Moru::PressRunner& InstallScript(const std::string& script, const std::string& name) {
    std::vector<Moru::PressStep> steps;
    std::string error;
    EXPECT_TRUE(Moru::ParsePressScript(script, steps, error)) << error;
    return *Moru::InstallPressRunner(std::move(steps), name);
}

// Widgets of the test's own under a root tagged as the screen's UI root, pressed and dragged
// by scripts through the engine's event system.
class DragProbe : public engine::ComponentT<DragProbe>, public engine::IDragMoveHandler {
public:
    glm::vec2 moved{0.f};
    void OnDragMove(engine::PointerEvent& e) override { moved += e.delta; }
};

// Takes the first press of its button away from it: the button goes dead while the finger is
// down, as when a form or a load comes over it, and lives again a moment later.
class EatFirstPress : public engine::ComponentT<EatFirstPress>, public engine::IPointerDownHandler {
public:
    int eaten = 0;
    int deadFrames = 0;
    void OnPointerDown(engine::PointerEvent&) override {
        if (eaten++ > 0) return;
        gameObject()->Get<engine::Button>()->SetInteractable(false);
        deadFrames = 10;
    }
    void OnUpdate() override {
        if (deadFrames > 0 && --deadFrames == 0) gameObject()->Get<engine::Button>()->SetInteractable(true);
    }
};

class PressWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* root = engine::GameObject::Create("UI");
        root->SetTag("RootUI");
        root->UseTransform<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::HitTester>();
        group = Rect(root, "Group", {0.f, 0.f}, {1080.f, 1920.f});
        ok = Rect(group, "Ok", {0.f, 300.f})->AddComponent<engine::Button>();
        ok->OnClick().Add([this] { ++clicks; });
        knob = Rect(group, "Knob", {0.f, -300.f})->AddComponent<DragProbe>();
        Rect(group, "Hidden", {300.f, 0.f})->AddComponent<engine::Button>();
        Rect(group, "Cover", {300.f, 0.f}, {400.f, 200.f});
        late = Rect(group, "Late", {-300.f, 0.f});
        late->SetActive(false);
    }
    static engine::GameObject* Rect(engine::GameObject* parent, const std::string& name, glm::vec2 at,
                                    glm::vec2 size = {200.f, 100.f}) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto* rect = o->UseTransform<engine::RectTransform>();
        rect->SetSizeOffset(size);
        rect->SetAnchorPos(at);
        o->AddComponent<engine::Image>();
        return o;
    }
    static Moru::PressRunner& Install(const std::string& script) {
        return InstallScript(script, "widgets.presses");
    }
    void Seconds(float s) { rt.Frames(int(s / rt.Step() + 0.5f)); }

    harness::Loop rt{harness::EngineOnly};
    engine::GameObject* group = nullptr;
    engine::GameObject* late = nullptr;
    engine::Button* ok = nullptr;
    DragProbe* knob = nullptr;
    int clicks = 0;
};

TEST_F(PressWidgets, APressClicksOnceADragMovesByItsScreenPixelsAndALateWidgetIsWaitedFor) {
    Moru::PressRunner& runner = Install("press Group/Ok\n"
                                        "drag Group/Knob 120 -40\n"
                                        "press Group/Late\n"
                                        "press Group/Ok\n");
    Seconds(10.f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(knob->moved, glm::vec2(120.f, 40.f)) << "right, and up the screen";
    ASSERT_EQ(runner.Current()->line, 3) << "waiting for the hidden widget";
    late->SetActive(true);
    Seconds(1.f);
    EXPECT_TRUE(runner.Done());
    EXPECT_FALSE(runner.Failed()) << runner.Error();
    EXPECT_EQ(clicks, 2);
    // A drag from a point of the screen, counted from the top left: the knob's centre.
    Moru::PressTargets::ScreenRect rect;
    ASSERT_TRUE(Moru::PressTargets::ScreenRectOf(knob->gameObject(), rect));
    const glm::vec2 at{rect.Centre().x, float(engine::Screen::Height()) - rect.Centre().y};
    Moru::PressRunner& point =
        Install("drag " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " 0 60\n");
    Seconds(1.f);
    EXPECT_TRUE(point.Done() && !point.Failed()) << point.Error();
    EXPECT_EQ(knob->moved.x, 120.f);
    // 60 down the screen, less what the event system's drag threshold keeps of small steps.
    EXPECT_NEAR(knob->moved.y, 40.f - 60.f, 10.f);
}

TEST_F(PressWidgets, APressTheButtonNeverGotIsMadeAgain) {
    auto* eater = ok->gameObject()->AddComponent<EatFirstPress>();
    engine::LogCapture log;
    Moru::PressRunner& runner = Install("press Group/Ok\n");
    Seconds(2.f);
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(eater->eaten, 2) << "pressed twice";
    EXPECT_EQ(clicks, 1) << "the step is over once the button clicked";
    EXPECT_TRUE(
        log.Contains(engine::LogType::Debug, "widgets.presses:1 (press Group/Ok): the press did not reach"));
}

TEST_F(PressWidgets, ACoveredOrOffScreenWidgetIsNotPressedAndTheFailureSaysWhy) {
    const struct {
        const char* script;
        const char* why;
    } cases[] = {
        {"press Group/Hidden\n", "UI/Group/Hidden is covered at 840,960 by UI/Group/Cover"},
        {"press Group/Ok\n", "UI/Group/Ok lies off the screen at 540,3260"},
    };
    for (const auto& c : cases) {
        if (std::string(c.why).find("off the screen") != std::string::npos)
            ok->gameObject()->Get<engine::RectTransform>()->SetAnchorPos({0.f, 2300.f});
        Moru::PressRunner& runner = Install(c.script);
        Seconds(61.f);
        ASSERT_TRUE(runner.Failed()) << c.script;
        EXPECT_NE(runner.Error().find(c.why), std::string::npos) << runner.Error();
        EXPECT_EQ(clicks, 0);
    }
}

// The real content with its tutorial, played by a runner the test installs.
class PressRunnerGame : public harness::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content->keepTutorial = true;
        ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
    }
    static Moru::PressRunner& Install(const std::string& script) {
        return InstallScript(script, "test.presses");
    }
    // Plays a script to its end (or its failure).
    Moru::PressRunner& Play(const std::string& script) {
        Moru::PressRunner& runner = Install(script);
        Moru::PlayPresses(*runtime, runner, 0.0, 0, runtime.Step());
        return runner;
    }
};

// A tutorial group of the test's own on the main screen's real buttons: a dialog, then a
// dialog over the button the finger points at (the talk sits over the bottom bar) under a
// mask. Open features fill the bar's slots from the left, so the shop opens with the food
// button to put it in the second slot, under the talk.
class PressGuide : public guidetest::GuideTables {
protected:
    static constexpr const char* kFood =
        "UI Group - Default/UIMain(Clone)/BottomPanel/LeftGrid/FoodButton/Button";
    static guidetest::Cells Talk(guidetest::Cells c) {
        c["DialogTxtParam"] = "0|0|0|9990001";
        c["DialogPosParam"] = "0|-1100";
        return c;
    }
    static guidetest::Cells Click(const std::string& path, int clicks, guidetest::Cells c = {}) {
        c["GuideGroupId"] = "100";
        c["ClickRootTag"] = "RootUI";
        c["ClickPath"] = path;
        c["ArrowParam"] = "0|" + std::to_string(clicks);
        c["ArrowOffset"] = "0|90";
        return c;
    }
    static Moru::PressRunner& Install(const std::string& script) {
        return InstallScript(script, "guide.presses");
    }
};

TEST_F(PressGuide, GuidePressesFollowTheFingerAndReadTheDialogFirstDespiteStrayPresses) {
    Prepare(false);
    // A one-page talk of the test's own.
    content->Write("Assets/GameMain/DataTables/ExcelLanguage.txt",
                   content->Read("Assets/GameMain/DataTables/ExcelLanguage.txt") +
                       "\t9990001\tthe press test's talk\t按这里。\tPress here.\n");
    Tables(
        {{1, Talk(guidetest::Step("100",
                                  {{"ActionClass", "UnlockSystemAction"},
                                   {"ActionParam", R"({"isAni":false,"type":"Shop|Food","duration":0})"}}))},
         {2, Talk(Click(kFood, 1,
                        {{"MaskType", "1|11"}, {"HighlightRootTag", "RootUI"}, {"HighlightPath", kFood}}))},
         {3, guidetest::Step("100")}},
        {{1, guidetest::Trigger("100", "openUI", "UIMain")}});
    harness::ProbeForm::Register();
    harness::ProbeForm::Use(*content, "UIBuyNetGift");
    // A press in the first frame, while the launcher still loads the game; the first
    // talk; the second, which lies over the food button the finger points at and is read
    // first; then a press on the bare screen top left, which the mask takes.
    Moru::PressRunner& first = Install("tap 540 960\n"
                                       "guide\n"
                                       "guide\n"
                                       "tap 5 5\n"
                                       "wait 1\n");
    StartColony();
    Moru::PlayPresses(*runtime, first, 0.0, 0, runtime.Step());
    ASSERT_FALSE(first.Failed()) << first.Error();
    EXPECT_EQ(StepId(), 2) << "the stray presses lost no step";
    EXPECT_EQ(Form(Moru::UIFormId::UIPlantCollection), nullptr) << "and pressed no button";
    EXPECT_TRUE(log->Contains(
        engine::LogType::Debug,
        "guide.presses:3 (guide): UI/UI Form Instances/UI Group - Guide/UIGuideView(Clone)/TalkDialog"));
    const Moru::PressTargets::GuideTarget target = Moru::PressTargets::GuideClickTarget();
    EXPECT_EQ(target.object, Target("RootUI", kFood)) << "the finger's target";
    EXPECT_EQ(target.step, "GuideConfig 2");
    Moru::PressRunner& second = Install("until-guide-done\n");
    Moru::PlayPresses(*runtime, second, 0.0, 0, runtime.Step());
    ASSERT_FALSE(second.Failed()) << second.Error();
    EXPECT_NE(Form(Moru::UIFormId::UIPlantCollection), nullptr) << "the food button was pressed";
    EXPECT_FALSE(Moru::GameEntry::IsGuide());
    EXPECT_EQ(Ids(Save().finishGuideGroupLst), std::vector<std::string>{"100"});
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

// Group 101 of the real tutorial starts only once the workers have piled food in the hall,
// well after group 100 ends: a step that waits too little for it fails, one that waits
// long enough plays it.
TEST_F(PressRunnerGame, AGroupDueByPlayIsAwaitedForTheSecondsItsStepGives) {
    Boot();
    const auto finished = [](const char* group) {
        const auto& list = Moru::SaveGuideMgr::Instance().SaveData()->finishGuideGroupLst;
        return std::ranges::find(list, std::optional<std::string>(group)) != list.end();
    };
    Moru::PressRunner& tooSoon = Play("until-guide-done\nuntil-guide-done 5\n");
    ASSERT_TRUE(tooSoon.Failed());
    EXPECT_NE(tooSoon.Error().find("test.presses:2 (until-guide-done 5): no guide group started within 5 s"),
              std::string::npos)
        << tooSoon.Error();
    EXPECT_TRUE(finished("100"));
    Moru::PressRunner& patient = Play("until-guide-done 600\n");
    ASSERT_FALSE(patient.Failed()) << patient.Error();
    EXPECT_TRUE(finished("101"));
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
