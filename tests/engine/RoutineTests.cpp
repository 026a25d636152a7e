/*
 * Drives coroutines on a Runtime frame by frame and compares the strings they log, often naming
 * the frame and phase of a segment, with the expected order. StartRoutine runs a routine at once
 * up to its first wait, and RunFrames resumes it when that wait is over. A routine belongs to a
 * component: deactivating or destroying the owner's object frees the coroutine frame, which a
 * guard object reports from its destructor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Gives "frame:phase" for the moment of the call, such as "2:routines", or "0:outside" before the
// first RunFrames. Needs a current Runtime.
std::string Stamp() {
    Runtime* rt = Runtime::Current();
    if (!rt->InFrame()) return std::to_string(Time::frame) + ":outside";
    return std::to_string(Time::frame) + ":" + PhaseName(rt->CurrentPhase());
}

Routine WaitOnce(std::vector<std::string>* log, Wait wait) {
    log->push_back("start " + Stamp());
    co_await wait;
    log->push_back("resume " + Stamp());
}

Routine CountEndsOfFrame(int* count) {
    for (;;) {
        co_await EndOfFrame();
        ++*count;
    }
}

// Records, from its destructor, whether the owner was still alive when the frame went.
struct FrameGuard {
    Ref<Component> owner;
    std::vector<std::string>* log;
    ~FrameGuard() { log->push_back(owner.IsAlive() ? "freed, owner alive" : "freed after owner"); }
};

// Never ends by itself, so the guard in its coroutine frame is destroyed only when the runtime
// frees that frame. Nothing is logged at the start; the first tick comes with the first resume.
Routine Ticker(Component* owner, std::vector<std::string>* log) {
    FrameGuard guard{Ref<Component>(owner), log};
    for (;;) {
        co_await NextFrame();
        log->push_back("tick " + std::to_string(Time::frame));
    }
}

class Host : public ComponentT<Host> {
public:
    // Starts `make()` from OnUpdate in the given frame (phase 5).
    int startFrame = -1;
    // A factory, so that the coroutine and its wait are created in the start frame itself and not
    // when the test sets up the host.
    std::function<Routine()> make;
    void OnUpdate() override {
        if (Time::frame == startFrame && make) StartRoutine(this, make());
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    std::vector<std::string> log; // outlives the runtime: frames freed at teardown write to it
    Runtime rt;
};

} // namespace

// Each wait started from OnUpdate of frame 1 (step 1/60, fixed step 0.02), and where
// it resumes.
TEST(RoutineWaits, ResumeInTheirPhase) {
    struct Case {
        const char* name;
        std::function<Wait()> wait;
        std::string resumes;
    };
    // Waits begin in frame 1 and each later frame adds 1/60 s, so 0.05 s is reached with frames 2,
    // 3 and 4. Fixed time stands at 0.0167 s in frame 1, short of 0.02, and at 0.0333 s in frame
    // 2, enough for one step. Conditions are tested in the routines pass, which follows the
    // components phase of the same frame.
    const std::vector<Case> cases = {
        {"next frame", [] { return NextFrame(); }, "resume 2:routines"},
        {"end of frame", [] { return EndOfFrame(); }, "resume 1:end of frame"},
        {"seconds 0 is the next frame", [] { return Seconds(0.f); }, "resume 2:routines"},
        {"three frames of scaled time", [] { return Seconds(0.05f); }, "resume 4:routines"},
        {"three frames of real time", [] { return RealSeconds(0.05f); }, "resume 4:routines"},
        {"first fixed step (frame 2)", [] { return FixedStep(); }, "resume 2:fixed steps"},
        {"condition already true: same frame's pass", [] { return Until([] { return true; }); },
         "resume 1:routines"},
        {"while: ends when false", [] { return While([] { return Time::frame < 3; }); }, "resume 3:routines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame count starts over with each Runtime, which is what lets startFrame 1 match in
        // every case.
        Runtime rt;
        std::vector<std::string> log;
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        host->startFrame = 1;
        host->make = [&] { return WaitOnce(&log, c.wait()); };
        rt.RunFrames(5, 1.f / 60.f);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], "start 1:components") << "the first segment runs inside StartRoutine";
        EXPECT_EQ(log[1], c.resumes);
    }
}

TEST_F(Routines, EndOfFrameLoopRunsOncePerFrame) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int count = 0;
    StartRoutine(host, CountEndsOfFrame(&count));
    rt.RunFrames(3);
    EXPECT_EQ(count, 3) << "a wait begun in phase 13 resumes in the next frame's phase 13";
}

TEST_F(Routines, ScaledSecondsStopAtTimeScaleZeroRealSecondsDoNot) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> scaled, real;
    StartRoutine(host, WaitOnce(&scaled, Seconds(0.1f)));
    StartRoutine(host, WaitOnce(&real, RealSeconds(0.1f)));
    Time::timeScale = 0.f;
    // 0.1 s at 0.01 s a frame is ten frames: the real wait ends in frame 10, while the scaled one
    // gains nothing in the 30 paused frames and needs frames 31 to 40.
    rt.RunFrames(30, 0.01f);
    EXPECT_EQ(scaled.size(), 1u) << "paused game time";
    ASSERT_EQ(real.size(), 2u);
    EXPECT_EQ(real[1], "resume 10:routines");
    Time::timeScale = 1.f;
    rt.RunFrames(10, 0.01f);
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_EQ(scaled[1], "resume 40:routines") << "counts only time after the pause";
}

TEST_F(Routines, OwnerDeactivationStopsRoutinesComponentDisableDoesNot) {
    GameObject* o = GameObject::Create("host");
    auto* host = o->AddComponent<Host>();
    RoutineHandle h = StartRoutine(host, Ticker(host, &log));
    rt.RunFrames(1);
    host->SetEnabled(false);
    rt.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"tick 1", "tick 2"})) << "disabled component keeps its routines";

    o->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(log.back(), "freed, owner alive") << "the frame is freed at deactivation";
    o->SetActive(true);
    host->SetEnabled(true);
    rt.RunFrames(2);
    EXPECT_EQ(log.size(), 3u) << "re-activation does not restart it";
    EXPECT_EQ(detail::RunningRoutineCount(), 0u);
}

TEST_F(Routines, DestroyedOwnerFreesFramesFirst) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* onChild = child->AddComponent<Host>();
    auto* alone = GameObject::Create("other")->AddComponent<Host>();
    StartRoutine(onChild, Ticker(onChild, &log));
    StartRoutine(alone, Ticker(alone, &log));
    // Destruction is deferred: both routines still tick in frame 1, then their frames are freed
    // while the owners are alive. One owner goes with its parent object, the other as a component
    // on its own.
    Destroy(parent);
    Destroy(static_cast<Component*>(alone));
    rt.RunFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"tick 1", "tick 1", "freed, owner alive", "freed, owner alive"}));
    rt.RunFrames(1);
    EXPECT_EQ(detail::RunningRoutineCount(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    GameObject* o = GameObject::Create("host");
    auto* host = o->AddComponent<Host>();
    o->SetActive(false);
    LogCapture capture;
    // WaitOnce is called before StartRoutine can refuse, yet logs nothing, because the coroutine's
    // body does not run until it is started.
    RoutineHandle h = StartRoutine(host, WaitOnce(&log, NextFrame()));
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains(LogType::Error, "inactive object 'host'"));
}

namespace {
// Runs its first segment inside the parent's co_await, hence "child 0:outside" when the parent is
// started before any frame. Two waits for the next frame put its end in frame 2.
Routine Child(std::vector<std::string>* log) {
    log->push_back("child " + Stamp());
    co_await NextFrame();
    co_await NextFrame();
    log->push_back("child done " + Stamp());
}
Routine Parent(std::vector<std::string>* log) {
    co_await Child(log);
    log->push_back("parent " + Stamp());
}
Routine AwaitHandle(std::vector<std::string>* log, RoutineHandle other) {
    co_await other;
    log->push_back("other ended " + Stamp());
}
// The handle comes by pointer because it exists only once StartRoutine returns; the first wait
// gives the caller time to store it. Stopping does not cut the running segment short, it keeps the
// next wait from resuming.
Routine StopsItself(std::vector<std::string>* log, RoutineHandle* self) {
    co_await NextFrame();
    StopRoutine(*self);
    log->push_back("runs on to its wait");
    co_await NextFrame();
    log->push_back("never");
}
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("broken step");
}
} // namespace

TEST_F(Routines, NestedRoutinesHandlesAndStopping) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    RoutineHandle parent = StartRoutine(host, Parent(&log));
    StartRoutine(host, AwaitHandle(&log, parent));
    RoutineHandle self;
    self = StartRoutine(host, StopsItself(&log, &self));
    // Frame 1 runs the self-stopping routine; in frame 2 the child, the parent and the handle's
    // waiter end one after another in a single pass. The two extra frames would show "never" if
    // the stopped routine were resumed.
    rt.RunFrames(4);
    EXPECT_EQ(log,
              (std::vector<std::string>{"child 0:outside", "runs on to its wait", "child done 2:routines",
                                        "parent 2:routines", "other ended 2:routines"}));
    EXPECT_EQ(detail::RunningRoutineCount(), 0u);
}

namespace {
// An owning capture, with the wait named as Until asks.
Routine HoldsWhileWaiting(std::shared_ptr<int> shared, const bool* go) {
    auto wait = Until([keep = shared, go] { return *go && *keep == 1; });
    co_await wait;
}
Routine AwaitsHolder(std::vector<std::string>* log, std::shared_ptr<int> shared, const bool* go) {
    co_await HoldsWhileWaiting(shared, go);
    // Two holders are left here: the test's own pointer and this routine's parameter. The count
    // after another wait would fall below 2 if something were released twice.
    log->push_back("child done, holders " + std::to_string(shared.use_count()));
    co_await NextFrame();
    log->push_back("next wait done, holders " + std::to_string(shared.use_count()));
}
} // namespace

// Each holder lets go once, and the condition as soon as its wait is over.
TEST_F(Routines, NestedConditionCaptureIsReleasedOnce) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto shared = std::make_shared<int>(1);
    bool go = false;
    // Held here, by both routine frames' parameters and by the condition.
    StartRoutine(host, AwaitsHolder(&log, shared, &go));
    rt.RunFrames(2);
    EXPECT_EQ(shared.use_count(), 4);
    go = true;
    rt.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child done, holders 2", "next wait done, holders 2"}));
    EXPECT_EQ(detail::RunningRoutineCount(), 0u);
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int count = 0;
    LogCapture capture;
    RoutineHandle bad = StartRoutine(host, Throws());
    StartRoutine(host, CountEndsOfFrame(&count));
    // The throw comes in frame 1, and that frame still reaches its end-of-frame phase, so the
    // count is 2 after two frames.
    rt.RunFrames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(capture.Contains(LogType::Exception, "broken step"));
    EXPECT_EQ(count, 2);
}

TEST_F(Routines, StopAllRoutinesOfOneOwner) {
    auto* a = GameObject::Create("a")->AddComponent<Host>();
    auto* b = GameObject::Create("b")->AddComponent<Host>();
    StartRoutine(a, Ticker(a, &log));
    StartRoutine(a, Ticker(a, &log));
    RoutineHandle kept = StartRoutine(b, Ticker(b, &log));
    StopAllRoutines(a);
    // Counted without running a frame: the first owner's two routines are gone when
    // StopAllRoutines returns.
    EXPECT_EQ(detail::RunningRoutineCount(), 1u);
    EXPECT_TRUE(kept.IsRunning());
}
