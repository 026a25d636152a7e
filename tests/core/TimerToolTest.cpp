/*
 * Checks timers that count game time on scene objects and call back when their interval is
 * reached. Each test opens timers through the static TimerTool functions, steps frames by hand and
 * then looks at call counts and at the returned handle, which turns false once the timer is
 * destroyed. Ordinary timers hang under one shared TimerRoot in the active scene and go when that
 * scene is unloaded; those opened to survive live in the persistent scene instead. Callbacks
 * capture local variables by reference, so these must be declared before the frames run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/Harness.h"

namespace {

using Moru::TimerTool;

// 1/60 has no exact binary form, so sums of it are slightly off; the tests below allow for that
// with tolerances or a margin of some frames.
constexpr float kStep = 1.f / 60.f;

class TimerToolTest : public ::testing::Test {
protected:
    harness::Loop rt{harness::EngineOnly};
};

TEST_F(TimerToolTest, OnceFiresOnTheFrameTheCountReachesItsTime) {
    int calls = 0;
    // -1 stands for not fired yet.
    int64_t firedFrame = -1;
    auto timer = TimerTool::OpenOnce(1.5f, [&] {
        ++calls;
        firedFrame = engine::Time::frame;
    });
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->gameObject()->name(), "timer");
    EXPECT_EQ(timer->transform()->parent(), TimerTool::TimerRoot.Get());
    EXPECT_EQ(TimerTool::TimerRoot->gameObject()->name(), "TimerRoot");

    // The frame on which the counted single-precision time first reaches 1.5 s.
    float counted = 0.f;
    int64_t expected = 0;
    // Adds up the same steps in the same precision as the timer. Rounding decides whether 1.5 s is
    // reached on frame 90 or one later, so a fixed number would be fragile.
    while (counted < 1.5f) {
        counted += kStep;
        ++expected;
    }
    rt->RunFrames(int(expected) - 1, kStep);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(timer);
    rt->Step(kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firedFrame, engine::Time::frame);
    EXPECT_FALSE(timer); // destroyed at the end of its frame
    rt->RunFrames(120, kStep);
    EXPECT_EQ(calls, 1);
}

// A count of 3 fires three times, -1 has no end, and 0 still fires once. The finish callback of a
// counted loop runs once, after its last ordinary call.
TEST_F(TimerToolTest, LoopCountsFinishAndEndlessLoops) {
    int three = 0, threeDone = 0, endless = 0, zero = 0, zeroDone = 0;
    std::vector<int> order;
    auto counted = TimerTool::OpenLoop(
        1.f, 3, [&] { ++three; }, false, [&] { ++threeDone; });
    auto forever = TimerTool::OpenLoop(1.f, -1, [&] { ++endless; });
    auto once = TimerTool::OpenLoop(
        1.f, 0,
        [&] {
            ++zero;
            order.push_back(1);
        },
        false,
        [&] {
            ++zeroDone;
            order.push_back(2);
        });
    rt->RunGameSeconds(10.5f, kStep);
    EXPECT_EQ(three, 3);
    EXPECT_EQ(threeDone, 1);
    EXPECT_FALSE(counted);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(zeroDone, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(once);
    // Each interval restarts from 0 on the frame it fires, so it drifts by up to a frame.
    EXPECT_GE(endless, 9);
    EXPECT_LE(endless, 10);
    ASSERT_TRUE(forever);
    EXPECT_EQ(forever->LoopCount(), -1);
    // Even at 61 frames an interval, the roughly 6630 frames run by then give 108 calls, so 100
    // leaves room for the drift.
    rt->RunGameSeconds(100.f, kStep);
    EXPECT_TRUE(forever);
    EXPECT_GE(endless, 100);
}

TEST_F(TimerToolTest, TimeScaleZeroHoldsTimersButNotZeroIntervals) {
    int delayed = 0, everyFrame = 0;
    auto timer = TimerTool::OpenOnce(0.5f, [&] { ++delayed; });
    // An interval of 0 is due on each frame, as it needs no game time to pass.
    auto poll = TimerTool::OpenLoop(0.f, -1, [&] { ++everyFrame; });
    engine::Time::timeScale = 0.f;
    rt->RunFrames(300, kStep);
    EXPECT_EQ(delayed, 0);
    EXPECT_FLOAT_EQ(timer->CurrentTime(), 0.f);
    EXPECT_EQ(everyFrame, 300);
    engine::Time::timeScale = 1.f;
    rt->RunGameSeconds(0.6f, kStep);
    EXPECT_EQ(delayed, 1);
}

TEST_F(TimerToolTest, PauseContinueAddAndRestart) {
    int calls = 0;
    auto timer = TimerTool::OpenOnce(1.f, [&] { ++calls; });
    rt->RunFrames(30, kStep);
    timer->Pause();
    EXPECT_TRUE(timer->IsPause());
    const float before = timer->CurrentTime();
    EXPECT_NEAR(before, 0.5f, 0.02f);
    rt->RunFrames(600, kStep);
    // Exact equality is right here, since nothing may be added to the count while paused.
    EXPECT_EQ(timer->CurrentTime(), before);
    EXPECT_EQ(calls, 0);
    timer->Continue();
    timer->AddTime(1.f); // now due at 2 s
    EXPECT_NEAR(timer->TimeRemainder(), 1.5f, 0.02f);
    // The count goes from 0.5 s to about 1.5 s, past the old limit of 1 s but short of the new 2
    // s.
    rt->RunGameSeconds(1.f, kStep);
    EXPECT_EQ(calls, 0);
    // Replaces the limit and clears the count, so the earlier 1.5 s no longer matter.
    timer->RestartTime(0.25f);
    EXPECT_EQ(timer->CurrentTime(), 0.f);
    EXPECT_EQ(timer->MaxTime(), 0.25f);
    rt->RunGameSeconds(0.3f, kStep);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerToolTest, StopFromInsideACountedLoopEndsItOnce) {
    int calls = 0, finished = 0;
    // Declared ahead of the call so that the callback can capture it; by the first firing, in a
    // later frame, it has been assigned.
    engine::Ref<TimerTool> timer;
    timer = TimerTool::OpenLoop(
        0.1f, 5,
        [&] {
            ++calls;
            timer->Stop();
        },
        false, [&] { ++finished; });
    // Without the stop all five calls would fit into these 2 s. Stopping still runs the finish
    // callback, but only once.
    rt->RunGameSeconds(2.f, kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer);

    // An endless poll that stops itself.
    int polls = 0;
    engine::Ref<TimerTool> poll;
    poll = TimerTool::OpenLoop(0.05f, -1, [&] {
        if (++polls == 4) poll->Stop();
    });
    rt->RunGameSeconds(2.f, kStep);
    EXPECT_EQ(polls, 4);
    EXPECT_FALSE(poll);
}

TEST_F(TimerToolTest, UnloadingTheRootSceneDropsOrdinaryTimersOnly) {
    engine::Scene* level = engine::Scenes::Create("Level01");
    // The level must be active before the first timer opens, because the root is created in the
    // active scene.
    engine::Scenes::MarkLoaded(level);
    engine::Scenes::SetActive(level);
    int ordinary = 0, kept = 0;
    auto dropped = TimerTool::OpenOnce(1.f, [&] { ++ordinary; });
    auto survivor = TimerTool::OpenOnce(
        1.f, [&] { ++kept; }, true);
    ASSERT_EQ(TimerTool::TimerRoot->gameObject()->scene(), level);
    EXPECT_EQ(survivor->gameObject()->scene(), engine::Scenes::Persistent());
    EXPECT_EQ(survivor->transform()->parent(), nullptr);
    rt->RunFrames(10, kStep);

    // The handles are checked with no frame in between: unloading drops the root and its children
    // at once.
    engine::Scenes::Unload(level);
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(TimerTool::TimerRoot);
    rt->RunGameSeconds(2.f, kStep);
    EXPECT_EQ(ordinary, 0);
    EXPECT_EQ(kept, 1);

    // The next timer makes a new root in the scene active now.
    int next = 0;
    // The handle is thrown away on purpose of the check: the timer lives through its scene object,
    // not through the caller.
    TimerTool::OpenOnce(0.1f, [&] { ++next; });
    ASSERT_TRUE(TimerTool::TimerRoot);
    EXPECT_EQ(TimerTool::TimerRoot->gameObject()->scene(), engine::Scenes::Active());
    rt->RunGameSeconds(0.5f, kStep);
    EXPECT_EQ(next, 1);
}

} // namespace
