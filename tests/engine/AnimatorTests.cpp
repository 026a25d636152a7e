/*
 * Checks three animation players: the state-machine Animator, the baked-mesh MeshAnimator and the
 * clip-by-name Animation. The tests set up an object, step a Runtime by fixed times and compare
 * logs in which listener components note events together with the frame number. Those expected
 * frames follow from the step: at 0.125 s a frame, a time of 0.5 s is reached on the fourth.
 * Controllers load through the content folder, which is pointed at the fixtures first, and
 * component types must be registered before a template naming them is built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshAnimator.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"

using namespace engine;

namespace {

constexpr float kAnimStep = 0.125f; // exact in binary: event times land on frames
const char* kFighter = "animators/fighter.json";

// Notes every clip event with the frame it came in, and checks it came in phase 8.
class EventLog : public ComponentT<EventLog> {
public:
    std::vector<std::string>* log = nullptr;
    void OnAnimationEvent(const std::string& function, const std::string& text) override {
        std::string phase = Runtime::Current()->CurrentPhase() == Phase::Animation ? "" : " (wrong phase)";
        // An entry reads function, then a colon and the text if there is any, then @ and the
        // frame, as in "Damage:hit@4". An event from another phase gets a suffix that makes the
        // comparison fail.
        log->push_back(function + (text.empty() ? "" : ":" + text) + "@" + std::to_string(Time::frame) +
                       phase);
    }
};

// The caller keeps the log; the component only points to it, so it has to exist for as long as
// frames run.
Animator* MakeFighter(std::vector<std::string>* log, const std::string& name = "fighter") {
    GameObject* o = GameObject::Create(name);
    auto* a = o->AddComponent<Animator>();
    a->SetController(AnimatorController::Load(kFighter));
    o->AddComponent<EventLog>()->log = log;
    return a;
}

// Content comes from the test fixtures while a test runs.
class FixtureContent {
public:
    FixtureContent() { App::SetContentDir(ANT_FIXTURE_DIR); }
    ~FixtureContent() { App::SetContentDir(m_Old); }

private:
    // A member initialiser runs before the constructor body, so this holds the folder from before
    // the switch.
    std::string m_Old = App::ContentDir();
};

// Members are destroyed in reverse order: the runtime goes first, while the log its components
// point to still exists, and the content folder is restored last.
class Animators : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    Animator* Make(const std::string& name = "fighter") { return MakeFighter(&log, name); }
    FixtureContent content;
    std::vector<std::string> log;
    Runtime rt;
};

} // namespace

TEST(AnimatorEvents, FireOncePerPass) {
    RegisterEngineTypes();
    FixtureContent content;
    struct Case {
        const char* name;
        const char* play; // state to play first, or null for the default
        float speed;
        int frames;
        std::vector<std::string> expected;
    };
    // Attack and idle both last 1 s, or 8 steps. In the first case the attack ends on frame 8 and
    // idle starts within that same frame, so its quarter mark at 0.25 s comes on frame 10. At
    // speed 8 a single step covers the whole second; at speed 16 it covers 2 s, so two full passes
    // fire and the third begins.
    const std::vector<Case> cases = {
        {"attack: at 0 on entering, at its time, at the end, never past the end; then idle",
         "Attack",
         1.f,
         10,
         {"AtkStart@1", "Damage:hit@4", "AtkEnd@8", "Start@8", "Quarter@10"}},
        {"one step jumping past several events keeps their order",
         "Attack",
         8.f,
         1,
         {"AtkStart@1", "Damage:hit@1", "AtkEnd@1", "Start@1"}},
        {"a looping clip fires again on each loop",
         nullptr,
         1.f,
         18,
         {"Start@1", "Quarter@2", "Start@8", "Quarter@10", "Start@16", "Quarter@18"}},
        {"a step spanning two loops fires both passes",
         nullptr,
         16.f,
         1,
         {"Start@1", "Quarter@1", "Start@1", "Quarter@1", "Start@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case starts the frame count over, which is why every expected
        // list begins at frame 1.
        Runtime rt;
        std::vector<std::string> log;
        Animator* a = MakeFighter(&log);
        a->speed = c.speed;
        // Without a name the animator is left to enter the controller's default state.
        if (c.play) a->Play(c.play);
        rt.RunFrames(c.frames, kAnimStep);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(Animators, TriggersTransitionsAndTheDeathState) {
    Animator* a = Make();
    rt.Step(kAnimStep);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetTrigger("IsTgAttack");
    rt.Step(kAnimStep);
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    EXPECT_FALSE(a->GetTrigger(Animator::ParamId("IsTgAttack"))) << "consumed by the transition it fired";

    // A hit during the attack waits for the attack to end: the damage event still fires.
    a->SetTrigger("IsTgHit");
    // The attack was entered on frame 2, and frame 10 completes its eighth step.
    rt.RunFrames(8, kAnimStep);
    EXPECT_EQ(a->CurrentStateName(), "Hit");
    EXPECT_FALSE(a->GetTrigger(Animator::ParamId("IsTgHit")));
    // Entered in frame 2 after idle's step; the attack's own time runs from frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"Start@1", "Quarter@2", "AtkStart@2", "Damage:hit@6",
                                             "AtkEnd@10", "Hurt@10"}));
    rt.RunFrames(2, kAnimStep);
    EXPECT_EQ(a->CurrentStateName(), "Idle") << "a clip that does not loop goes on to its next state";

    // Death from any state, mid-clip included; nothing leaves it.
    a->SetTrigger("IsTgAttack");
    rt.Step(kAnimStep);
    // The attack has only just been entered, so reaching Die on the next step shows that this
    // transition does not wait for the clip to end.
    a->SetInteger("AnimCondition", 8);
    rt.Step(kAnimStep);
    EXPECT_EQ(a->CurrentStateName(), "Die");
    a->SetTrigger("IsTgHit");
    a->SetTrigger("IsTgAttack");
    // Cleared after the death event has fired, so anything logged from here on would come from
    // leaving or entering a state again.
    log.clear();
    // 20 steps are 2.5 s, enough for a pending trigger or a repeated pass to show.
    rt.RunFrames(20, kAnimStep);
    EXPECT_EQ(a->CurrentStateName(), "Die");
    EXPECT_TRUE(log.empty()) << "no re-entering: 'Dead' fired once, on the way in";
}

TEST_F(Animators, RunTimeEventsAreSharedByTheController) {
    Animator* a = Make("a");
    Animator* b = Make("b");
    ASSERT_EQ(a->controller(), b->controller()) << "one asset, one controller";
    EXPECT_FALSE(a->controller()->HasEvent("Idle", "CallBack_Event_1", 0.5f));
    // Added through one animator but stored in the controller, so the other fires it too. At 0.5 s
    // it falls on frame 4 for both.
    EXPECT_TRUE(a->AddEvent("Idle", "CallBack_Event_1", 0.5f, "x"));
    EXPECT_TRUE(b->controller()->HasEvent("Idle", "CallBack_Event_1", 0.5f));
    rt.RunFrames(4, kAnimStep);
    EXPECT_EQ(log, (std::vector<std::string>{"Start@1", "Start@1", "Quarter@2", "Quarter@2",
                                             "CallBack_Event_1:x@4", "CallBack_Event_1:x@4"}));
    // Removes the events that came with the asset as well: the 16 frames cover two idle loops, and
    // Start and Quarter stay silent.
    b->ClearAllEvents();
    log.clear();
    rt.RunFrames(16, kAnimStep);
    EXPECT_TRUE(log.empty()) << "cleared for every instance";

    LogCapture capture;
    // An unknown clip is refused with a warning instead of being created.
    EXPECT_FALSE(a->AddEvent("Fly", "CallBack_Event_1", 0.1f, ""));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "no clip 'Fly'"));
}

TEST_F(Animators, ParametersCopiesAndRebind) {
    Animator* a = Make();
    EXPECT_TRUE(a->GetBool("IsIdle")) << "defaults from the controller";
    EXPECT_EQ(a->GetFloat("MoveSpeed"), 1.5f);
    a->SetBool("IsIdle", false);
    a->SetInteger("AnimCondition", 3);
    a->Play("Attack");
    rt.RunFrames(2, kAnimStep);

    // Rebinding must lose neither the state, nor its time, nor the changed parameters.
    a->Rebind();
    EXPECT_EQ(a->CurrentStateName(), "Attack");
    // Play before the first frame lets both steps count, giving 0.25 s. A state entered by a
    // transition, as in the trigger test, gets no time in its entering frame.
    EXPECT_EQ(a->StateTime(), 2 * kAnimStep);
    EXPECT_FALSE(a->GetBool("IsIdle"));

    // Cloned mid-attack, so the copy shows what carries over: parameters do, the running state
    // does not.
    GameObject* copy = Clone(*a->gameObject());
    auto* ca = copy->Get<Animator>();
    EXPECT_EQ(ca->controller(), a->controller());
    EXPECT_EQ(ca->GetInteger("AnimCondition"), 3) << "parameter values are copied";
    EXPECT_EQ(ca->CurrentStateName(), "Idle") << "the copy starts in the default state";

    LogCapture capture;
    // The repeated call adds no warning. Setting the bool as an integer adds the second one and
    // leaves its value false.
    a->SetBool("IsWalk", true);
    a->SetBool("IsWalk", true);
    a->SetInteger("IsIdle", 1);
    EXPECT_EQ(capture.Count(LogType::Warning), 2) << "each missing or mistyped parameter reported once";
    EXPECT_TRUE(capture.Contains("no parameter 'IsWalk'"));
    EXPECT_FALSE(a->GetBool("IsIdle"));
}

TEST_F(Animators, FrozenAtTimeScaleZeroAndWhenDisabled) {
    Animator* a = Make();
    a->Play("Attack");
    // Even the event at time 0 has to wait until game time moves, although the state is already
    // chosen.
    Time::timeScale = 0.f;
    rt.RunFrames(5, kAnimStep);
    EXPECT_TRUE(log.empty());
    Time::timeScale = 1.f;
    a->SetEnabled(false);
    rt.RunFrames(5, kAnimStep);
    EXPECT_TRUE(log.empty());
    a->SetEnabled(true);
    rt.Step(kAnimStep);
    // Frame numbers go on while the animator stands still: 5 frames frozen, 5 disabled, and the
    // first live one is 11.
    EXPECT_EQ(log, (std::vector<std::string>{"AtkStart@11"}));
}

TEST_F(Animators, ControllerDocumentErrorsNameTheProblem) {
    using nlohmann::json;
    struct Case {
        const char* name;
        json doc;
        std::string message;
    };
    // In this JSON library a braced list of pairs starting with a string becomes an object and
    // other lists become arrays; hence the extra pair of braces around each one-element array of
    // objects below.
    const json clip = {{"name", "Idle"}, {"length", 1}};
    const std::vector<Case> cases = {
        {"state with unknown clip",
         {{"states", {{{"name", "Idle"}, {"clip", "Run"}}}}},
         "unknown clip 'Run'"},
        {"no states", {{"clips", {clip}}}, "at least one state"},
        {"transition to unknown state",
         {{"states", {{{"name", "Idle"}}}}, {"transitions", {{{"from", "any"}, {"to", "Jump"}}}}},
         "unknown state 'Jump'"},
        {"condition on unknown parameter",
         {{"states", {{{"name", "Idle"}}}},
          {"transitions", {{{"from", "any"}, {"to", "Idle"}, {"conditions", {{{"param", "Speed"}}}}}}}},
         "unknown parameter 'Speed'"},
        {"int condition without operator",
         {{"parameters", {{{"name", "N"}, {"type", "int"}}}},
          {"states", {{{"name", "Idle"}}}},
          {"transitions",
           {{{"from", "Idle"}, {"to", "Idle"}, {"conditions", {{{"param", "N"}, {"value", 1}}}}}}}},
         "needs op"},
        {"unknown parameter type",
         {{"parameters", {{{"name", "N"}, {"type", "vector"}}}}},
         "unknown parameter type"},
    };
    // The last document has no states either, yet must report its parameter type, so parameters
    // have to be read before states are required.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AnimatorController::FromJson(c.doc);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    LogCapture capture;
    EXPECT_EQ(AnimatorController::Load("animators/missing.json"), nullptr);
    EXPECT_EQ(AnimatorController::Load("animators/missing.json"), nullptr);
    // The failed load is remembered: the second call returns null again without a second error.
    EXPECT_EQ(capture.Count(LogType::Error), 1);
}

// Both clones get the controller through the path in the document, so they must share one asset
// while each has its own speed.
TEST_F(Animators, DocumentFieldsNameTheController) {
    auto tpl = SceneDocument::BuildTemplate(nlohmann::json::parse(R"({"name": "Model", "components": [
        {"type": "Animator", "controller": "animators/fighter.json", "speed": 3.2}]})"));
    GameObject* one = Clone(*tpl);
    GameObject* two = Clone(*tpl);
    EXPECT_EQ(one->Get<Animator>()->controller(), two->Get<Animator>()->controller());
    EXPECT_EQ(one->Get<Animator>()->controller()->name(), "fighter");
    EXPECT_EQ(two->Get<Animator>()->speed, 3.2f);
}

// ---------------------------------------------------------------- baked-mesh animator

namespace {
// Serves as both a component and a listener, so a template can carry it. The object's name goes
// into the log because several instances write to the same one.
class Relay : public ComponentT<Relay>, public MeshAnimEventListener {
public:
    std::vector<std::string>* log = nullptr;
    void CustomEvent(const std::string& text) override {
        log->push_back(gameObject()->name() + " " + text + "@" + std::to_string(Time::frame));
    }
};

class MeshAnimators : public Animators {
protected:
    // The log pointer and the listener link are not part of the template, so they are set on each
    // clone. This hides the base class's Make, which builds an Animator instead.
    MeshAnimator* Make(const std::string& name) {
        GameObject* o = Clone(*m_Template);
        o->SetName(name);
        auto* relay = o->Get<Relay>();
        relay->log = &log;
        auto* m = o->Get<MeshAnimator>();
        m->AddListener(relay);
        return m;
    }
    void SetUp() override {
        // The engine types and then Relay must be registered first, since the document below names
        // both of its components by type.
        Animators::SetUp();
        ComponentTypes::Register<Relay>("Test.Relay");
        m_Template = SceneDocument::BuildTemplate(nlohmann::json::parse(R"({"name": "Ant", "components": [
            {"type": "MeshAnimator", "clips": [{"name": "Walk", "length": 1.0, "loop": true},
                                               {"name": "Attack", "length": 0.5}]},
            {"type": "Test.Relay"}]})"));
    }
    // As a member of the derived class it is destroyed before the base's runtime.
    std::unique_ptr<GameObject> m_Template;
};
} // namespace

TEST_F(MeshAnimators, CustomEventsBelongToTheInstance) {
    MeshAnimator* a = Make("a");
    MeshAnimator* b = Make("b");
    // Each pooled instance's set-up adds its own marks, without a duplicate test.
    a->AddCustomEvent("Attack", 0.25f, "CustomEvent", "bite");
    b->AddCustomEvent("Attack", 0.375f, "CustomEvent", "sting");
    // Would fire on frame 1, but Relay takes only CustomEvent, so it must not show in the log. It
    // still counts as a mark, which makes two on the copy.
    a->AddCustomEvent("Attack", 0.125f, "OtherEvent", "ignored");
    a->Play("Attack");
    b->Play("Attack");
    rt.RunFrames(4, kAnimStep);
    EXPECT_EQ(log, (std::vector<std::string>{"a bite@2", "b sting@3"}));

    GameObject* copy = Clone(*a->gameObject());
    EXPECT_EQ(copy->Get<MeshAnimator>()->CustomEvents("Attack")->size(), 2u) << "a copy keeps what it had";
    EXPECT_EQ(b->CustomEvents("Attack")->size(), 1u);
    EXPECT_EQ(m_Template->Get<MeshAnimator>()->CustomEvents("Attack"), nullptr)
        << "the template is untouched";
}

TEST_F(MeshAnimators, PlaySemanticsFinishAndFreeze) {
    MeshAnimator* m = Make("a");
    m->AddCustomEvent("Attack", 0.25f, "CustomEvent", "bite");
    std::vector<std::string> finished;
    m->OnClipFinished(
        [&](const std::string& clip) { finished.push_back(clip + "@" + std::to_string(Time::frame)); });

    m->Play("Walk");
    rt.RunFrames(3, kAnimStep);
    m->Play("Walk");
    // Had it restarted, the time would be 0 here rather than 0.375 s.
    EXPECT_EQ(m->time(), 3 * kAnimStep) << "a looping clip already playing goes on";

    m->Play("Attack");
    // The clip needs four of these six frames: the mark comes on frame 5 and the end on frame 7.
    // The other two show that the end is neither passed nor reported again.
    rt.RunFrames(6, kAnimStep);
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_EQ(m->CurrentClipName(), "Attack");
    EXPECT_EQ(m->time(), 0.5f) << "holds its last frame";
    EXPECT_EQ(finished, (std::vector<std::string>{"Attack@7"})) << "reported once";

    m->Play("Attack"); // each attack passes its mark again
    rt.RunFrames(2, kAnimStep);
    // Stopped at 0.25 s, on the mark that has just fired on frame 11; going on from there must not
    // fire it a second time.
    m->SetEnabled(false);
    rt.RunFrames(4, kAnimStep);
    EXPECT_EQ(m->time(), 2 * kAnimStep) << "disabled: frozen";
    m->SetEnabled(true);
    rt.RunFrames(4, kAnimStep);
    EXPECT_EQ(log, (std::vector<std::string>{"a bite@5", "a bite@11"}));
    EXPECT_EQ(finished.size(), 2u);

    LogCapture capture;
    EXPECT_FALSE(m->Play("Fly"));
    EXPECT_EQ(m->CurrentClipName(), "Attack");
    EXPECT_TRUE(capture.Contains(LogType::Warning, "no clip 'Fly'"));
}

// A clip without marks and one with marks must arrive at bit-identical times, so an exact
// comparison is made on every frame. The 40 steps come to 2.8 s and therefore wrap a 1 s clip
// twice.
TEST_F(MeshAnimators, LoopWithoutMarksStepsAsTheFullStepAndTakesAMarkAddedWhilePlaying) {
    MeshAnimator* plain = Make("plain");
    MeshAnimator* full = Make("full");
    // A mark past the clip's end never fires, but the step then goes the full way.
    full->AddCustomEvent("Walk", 2.f, "CustomEvent", "never");
    plain->Play("Walk");
    full->Play("Walk");
    for (int i = 0; i < 40; ++i) {
        rt.Step(0.07f); // not exact in binary: the wraps leave remainders
        ASSERT_EQ(plain->time(), full->time()) << "frame " << i;
    }
    EXPECT_TRUE(log.empty());
    // A mark added while the clip plays fires when the time next passes it.
    const float at = plain->time() + 0.2f < 1.f ? plain->time() + 0.2f : 0.1f;
    plain->AddCustomEvent("Walk", at, "CustomEvent", "step");
    rt.RunFrames(10, 0.07f); // less than a pass
    ASSERT_EQ(log.size(), 1u);
    // Tests only the start of the entry, because the exact frame depends on rounding.
    EXPECT_EQ(log[0].rfind("plain step@", 0), 0u) << log[0];
}

// One case per rule, each on a fresh instance of a pooled soldier's model: "Walk" loops
// (1 s), "Attack" does not (1 s); both carry the mark "hit" at 0.47 s.
TEST(MeshAnimatorRules, Cases) {
    struct Case {
        const char* rule;
        std::function<void(MeshAnimator&, Runtime&)> script;
        const char* clip;
        float time;
        bool playing;
        int fired;
        int finished;
        int warnings = 0;
    };
    // At 0.25 s a step the mark at 0.47 s is passed on the second step and the clip ends on the
    // fourth.
    auto steps = [](Runtime& rt, int n, float dt = 0.25f) { rt.RunFrames(n, dt); };
    const Case cases[] = {
        {"another clip starts at 0",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Walk");
             // Two steps reach 0.5 s, so the one firing counted belongs to Walk, and Attack has
             // yet to pass its own mark.
             steps(rt, 2);
             m.Play("Attack");
         },
         "Attack", 0.f, true, 1, 0},
        {"the looping clip already playing goes on",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Walk");
             steps(rt, 3);
             m.Play("Walk");
         },
         "Walk", 0.75f, true, 1, 0},
        {"the clip already playing that does not loop restarts",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Attack");
             // At 0.75 s the mark is behind it and the end not yet reached: one firing, no finish,
             // and then the time is 0 again.
             steps(rt, 3);
             m.Play("Attack");
         },
         "Attack", 0.f, true, 1, 0},
        {"the end holds the last frame and is reported once",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Attack");
             // 2 s of steps for a 1 s clip: the time must stop at 1 and not wrap.
             steps(rt, 8);
         },
         "Attack", 1.f, false, 1, 1},
        {"a frame stepping from 0.4 to 0.6 passes the mark once",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Attack");
             rt.Step(0.4f);
             rt.Step(0.2f);
         },
         "Attack", 0.6f, true, 1, 0},
        {"a looping clip fires once per pass",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Walk");
             // 2.5 s pass the mark at 0.47, 1.47 and 2.47 s and leave the time at 0.5 s.
             steps(rt, 10);
         },
         "Walk", 0.5f, true, 3, 0},
        {"set up twice, still once per pass",
         [&](MeshAnimator& m, Runtime& rt) {
             // The set-up below has already added this very mark, so a second copy must not fire
             // as well.
             m.AddCustomEvent("Attack", 0.47f, "CustomEvent", "hit");
             m.Play("Attack");
             steps(rt, 4);
         },
         "Attack", 1.f, false, 1, 1},
        {"disabled: nothing moves or fires",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Attack");
             // One step stops at 0.25 s, short of the mark, so a firing could only come from the
             // disabled frames.
             steps(rt, 1);
             m.SetEnabled(false);
             steps(rt, 4);
         },
         "Attack", 0.25f, true, 0, 0},
        {"time scale 0: nothing moves or fires",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Attack");
             steps(rt, 1);
             Time::timeScale = 0.f;
             steps(rt, 4);
         },
         "Attack", 0.25f, true, 0, 0},
        {"a clip the model lacks is logged and the current one plays on",
         [&](MeshAnimator& m, Runtime& rt) {
             m.Play("Walk");
             steps(rt, 1);
             m.Play("Fly");
             // Adding a mark to a missing clip warns separately from playing it, which makes the
             // two warnings expected.
             m.AddCustomEvent("Fly", 0.1f, "CustomEvent", "flap");
             steps(rt, 1);
         },
         "Walk", 0.5f, true, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Runtime rt;
        // The scripts step by up to 0.4 s, so the limit on a frame's time must not lie below that
        // or the expected times would not come out.
        Time::maxDt = 1.f;
        RegisterEngineTypes();
        ComponentTypes::Register<Relay>("Test.Relay");
        auto model = SceneDocument::BuildTemplate(nlohmann::json::parse(R"({"name": "Soldier", "components": [
            {"type": "MeshAnimator", "clips": [{"name": "Walk", "length": 1.0, "loop": true},
                                               {"name": "Attack", "length": 1.0}]},
            {"type": "Test.Relay"}]})"));
        GameObject* o = Clone(*model);
        std::vector<std::string> fired;
        o->Get<Relay>()->log = &fired;
        auto* m = o->Get<MeshAnimator>();
        m->AddListener(o->Get<Relay>());
        m->AddCustomEvent("Walk", 0.47f, "CustomEvent", "hit");
        m->AddCustomEvent("Attack", 0.47f, "CustomEvent", "hit");
        int finished = 0;
        m->OnClipFinished([&](const std::string&) { ++finished; });
        // Capturing starts after the set-up, so only warnings raised by the script are counted.
        LogCapture capture;
        c.script(*m, rt);
        EXPECT_EQ(m->CurrentClipName(), c.clip);
        EXPECT_FLOAT_EQ(m->time(), c.time);
        EXPECT_EQ(m->IsPlaying(), c.playing);
        EXPECT_EQ(int(fired.size()), c.fired);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(capture.Count(LogType::Warning), c.warnings);
    }
}

TEST_F(Animators, LegacyAnimationPlaysClipsByName) {
    auto tpl = SceneDocument::BuildTemplate(nlohmann::json::parse(R"({"name": "Arrow", "components": [
        {"type": "Animation", "clip": "Bounce", "clips": [{"name": "Bounce", "length": 0.5, "loop": true},
                                                          {"name": "Pop", "length": 0.25}]}]})"));
    GameObject* o = Clone(*tpl);
    auto* anim = o->Get<Animation>();
    // No frame has run yet, so the clip must have begun when the clone was enabled.
    EXPECT_TRUE(anim->IsPlaying("Bounce")) << "plays its default clip when enabled";
    // 1.25 s is two and a half passes of the 0.5 s clip, so still playing shows that it loops.
    rt.RunFrames(10, kAnimStep);
    EXPECT_TRUE(anim->IsPlaying("Bounce"));
    EXPECT_TRUE(anim->Play("Pop"));
    rt.Step(kAnimStep);
    EXPECT_TRUE(anim->IsPlaying());
    // The second step reaches Pop's 0.25 s. It does not loop, and playback does not fall back to
    // the default clip.
    rt.Step(kAnimStep);
    EXPECT_FALSE(anim->IsPlaying());
    LogCapture capture;
    EXPECT_FALSE(anim->Play("Spin"));
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
}
