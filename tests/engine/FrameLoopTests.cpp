#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/LogHold.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using namespace engine;

namespace {
using CallLog = std::vector<std::string>;

void ExpectVec3(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

// Every phase runs once per frame in its fixed place (fixed steps as often as the
// accumulator allows), and hooks of one phase run by their order, then as added.
TEST(FrameLoop, PhasesRunInTheirFixedOrder) {
    Runtime rt;
    CallLog log;
    const Phase all[] = {Phase::Clocks,     Phase::Input,          Phase::FixedSteps, Phase::Framework,
                         Phase::Components, Phase::BehaviourTrees, Phase::Navigation, Phase::Animation,
                         Phase::LateUpdate, Phase::Routines,       Phase::Tweens,     Phase::Render,
                         Phase::EndOfFrame};
    // Added in reverse, so only the phase decides the order.
    for (int i = int(std::size(all)) - 1; i >= 0; --i)
        rt.AddHook(all[i], [&log, p = all[i]] { log.push_back(PhaseName(p)); });
    rt.AddHook(
        Phase::Render, [&] { log.push_back("render, early hook"); }, -1);
    rt.Step(0.045f); // two fixed steps of 0.02
    EXPECT_EQ(log, (CallLog{"clocks", "input", "fixed steps", "fixed steps", "framework", "components",
                            "behaviour trees", "navigation", "animation", "late update", "routines", "tweens",
                            "render, early hook", "render", "end of frame"}));
}

TEST(FrameLoop, ClocksScaledUnscaledAndReal) {
    Runtime rt;
    Time::timeScale = 0.5f;
    rt.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDt, 0.1f);
    EXPECT_FLOAT_EQ(Time::dt, 0.05f);
    // A long real step is cut to maxDt for the frame clocks; real time keeps all of it.
    rt.Step(2.f);
    EXPECT_FLOAT_EQ(Time::unscaledDt, Time::maxDt);
    EXPECT_FLOAT_EQ(Time::dt, Time::maxDt * 0.5f);
    EXPECT_NEAR(Time::realSinceStart, 2.1, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.1 + Time::maxDt, 1e-6);
    // Time scale 0 stops scaled time only.
    Time::timeScale = 0.f;
    const double before = Time::time;
    rt.RunFrames(3, 0.1f);
    EXPECT_EQ(Time::time, before);
    EXPECT_FLOAT_EQ(Time::dt, 0.f);
    EXPECT_NEAR(Time::unscaledTime, 0.4 + Time::maxDt, 1e-6);
    EXPECT_EQ(Time::frame, 5);
    // Game seconds at time scale 0 fall back to real time rather than running for ever.
    rt.RunGameSeconds(0.5f, 0.1f);
    EXPECT_EQ(Time::frame, 10);
    Time::timeScale = 2.f;
    rt.RunGameSeconds(1.f, 0.1f);
    EXPECT_EQ(Time::frame, 15);
    // Many small steps: exactly as many frames as the seconds hold.
    Time::timeScale = 1.f;
    rt.RunGameSeconds(2.5f, 1.f / 60.f);
    EXPECT_EQ(Time::frame, 15 + 150);
}

namespace {
class AppListener : public ComponentT<AppListener> {
public:
    CallLog* log = nullptr;
    void OnAppPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnAppFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnAppQuit() override { log->push_back("quit"); }
    void OnDisabled() override { log->push_back("disable"); }
    void OnDestroyed() override { log->push_back("destroy"); }
};
} // namespace

// Pause and focus reach every live component; quitting tells them all first, then
// unloads the loaded scenes (their objects see disable and destroy), and the loop stops.
TEST(FrameLoop, ApplicationEventsAndQuit) {
    CallLog log; // outlives the runtime, whose teardown still reaches the listeners
    Runtime rt;
    Scene* level = Scenes::Create("Level01", "Assets/GameMain/Scenes/Level01.scene");
    Scenes::MarkLoaded(level);
    GameObject* inLevel = GameObject::Create("InLevel", nullptr, level);
    inLevel->AddComponent<AppListener>()->log = &log;
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->AddComponent<AppListener>()->log = &log;
    asleep->SetActive(false); // inactive components hear application events too
    log.clear();

    rt.NotifyPause(true);
    rt.NotifyFocus(false);
    EXPECT_EQ(log, (CallLog{"pause", "pause", "blur", "blur"}));
    log.clear();
    int shutdowns = 0;
    rt.AddShutdownHook([&] {
        log.push_back("services down");
        ++shutdowns;
    });
    rt.Quit();
    EXPECT_EQ(log, (CallLog{"quit", "quit", "disable", "destroy", "services down"}));
    EXPECT_TRUE(rt.QuitRequested());
    const int64_t frame = Time::frame;
    rt.RunFrames(5);
    EXPECT_EQ(Time::frame, frame) << "no frame runs after quit";
    rt.Quit();
    EXPECT_EQ(shutdowns, 1);
}

namespace {
class UpdateCounter : public ComponentT<UpdateCounter> {
public:
    bool fail = false;
    int updates = 0;
    void OnUpdate() override {
        ++updates;
        if (fail) throw std::out_of_range("no such row");
    }
};
} // namespace

// A component or hook that throws is logged with its name; the components and hooks
// after it still run, and so do the next frames.
TEST(FrameLoop, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    Runtime rt;
    UpdateCounter* failing = GameObject::Create("Failing")->AddComponent<UpdateCounter>();
    failing->fail = true;
    UpdateCounter* after = GameObject::Create("After")->AddComponent<UpdateCounter>();
    int ends = 0;
    rt.AddHook(
        Phase::EndOfFrame, [] { throw 7; }, -1, "thrower");
    rt.AddHook(Phase::EndOfFrame, [&] { ++ends; });
    LogCapture log;
    rt.RunFrames(3);
    EXPECT_EQ(failing->updates, 3);
    EXPECT_EQ(after->updates, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(log.Count(LogType::Exception), 6);
    EXPECT_TRUE(log.Contains(LogType::Exception, ".OnUpdate threw: no such row"));
    EXPECT_TRUE(
        log.Contains(LogType::Exception, "end of frame hook 'thrower' threw an exception of unknown type"));
}

// A line is wanted only where it would go: a capture (any handler), a hold on this thread,
// the echo (debug lines only when verbose); a disabled console wants none. A debug line
// no one wants is dropped, one wanted arrives whole.
TEST(FrameLoop, LogLinesAreWantedOnlyWhereTheyWouldGo) {
    EXPECT_FALSE(Log::Wants(LogType::Debug));
    EXPECT_FALSE(Log::Wants(LogType::Error));
    Log::SetEcho(true);
    EXPECT_FALSE(Log::Wants(LogType::Debug));
    EXPECT_TRUE(Log::Wants(LogType::Error));
    Log::SetVerbose(true);
    EXPECT_TRUE(Log::Wants(LogType::Debug));
    Log::SetVerbose(false);
    Log::SetEcho(false);
    {
        LogHold hold;
        EXPECT_TRUE(Log::Wants(LogType::Debug));
        Log::Debug("held");
        ASSERT_EQ(hold.Take().size(), 1u);
    }
    EXPECT_FALSE(Log::Wants(LogType::Debug));
    LogCapture log;
    EXPECT_TRUE(Log::Wants(LogType::Debug));
    const std::string line(40, 'x');
    Log::Debug(std::string_view(line).substr(2));
    ASSERT_EQ(log.Count(LogType::Debug), 1);
    EXPECT_EQ(log.Entries()[0].message, line.substr(2));
    Log::SetEnabled(false);
    EXPECT_FALSE(Log::Wants(LogType::Debug));
    Log::Debug("dropped");
    Log::SetEnabled(true);
    EXPECT_EQ(log.Count(LogType::Debug), 1);
}

TEST(FrameLoop, TransformMoves) {
    Runtime rt;
    Transform* t = GameObject::Create("T")->transform();
    t->SetLocalEuler({0.f, 90.f, 0.f}); // facing +x
    t->Translate({0.f, 0.f, 2.f});      // along its own forward
    ExpectVec3(t->position(), {2.f, 0.f, 0.f});
    t->Translate({0.f, 0.f, 2.f}, Space::World);
    ExpectVec3(t->position(), {2.f, 0.f, 2.f});
    t->Rotate({0.f, 90.f, 0.f}); // turned on to face -z
    ExpectVec3(t->forward(), {0.f, 0.f, -1.f});

    t->LookAt({2.f, 5.f, 2.f}); // straight up: the forward follows the point
    ExpectVec3(t->forward(), {0.f, 1.f, 0.f});
    t->LookAt({-8.f, 0.f, 2.f});
    ExpectVec3(t->forward(), {-1.f, 0.f, 0.f});
    ExpectVec3(t->up(), {0.f, 1.f, 0.f});

    // A quarter turn about the vertical through the origin takes +z to +x.
    t->SetPosition({0.f, 1.f, 3.f});
    t->RotateAround({0.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 90.f);
    ExpectVec3(t->position(), {3.f, 1.f, 0.f});
    ExpectVec3(t->forward(), {0.f, 0.f, 1.f});

    Transform* child = GameObject::Create("C", t->gameObject())->transform();
    child->SetLocalPosition({0.f, 0.f, 1.f});
    ExpectVec3(child->position(), {3.f, 1.f, 1.f});
    ExpectVec3(t->WorldToLocal(child->position()), {0.f, 0.f, 1.f});
}
