/*
 * Drives the engine's input through its script: events are queued for a numbered frame, a runtime
 * step plays that frame, and the test then reads what Input reports. The pointer flags, the touch
 * list, keys, axes and the wheel are read after each step, since most of them change from frame to
 * frame. Scripts start at the frame after the current one, so an event must be queued before the
 * step that should play it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"

using namespace engine;

namespace {
class InputRules : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    Runtime rt;
    ScriptedInput& in = Input::Script();
    // The number of the frame the next Frame() will run. Keep it in a variable when a script spans
    // several frames, because it moves on with each step.
    int64_t Next() const { return Time::frame + 1; }
    void Frame() { rt.Step(1.f / 60.f); }
};
} // namespace

TEST_F(InputRules, PressAndReleaseInOneFrameBothReport) {
    in.Tap(Next(), {100.f, 200.f}, 0);
    Frame();
    EXPECT_TRUE(Input::PressedThisFrame());
    EXPECT_TRUE(Input::ReleasedThisFrame());
    EXPECT_FALSE(Input::Held());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100.f, 200.f));
    Frame();
    EXPECT_FALSE(Input::PressedThisFrame());
    EXPECT_FALSE(Input::ReleasedThisFrame());
}

TEST_F(InputRules, TouchPhasesAcrossFrames) {
    // Press and move in the same frame: still Began, at the moved position, and the
    // pointer sits there before the press flag is read.
    int64_t f = Next();
    // Nothing is scripted for f + 1, which is what makes the second frame Stationary. The release
    // carries its own position, so the Ended touch sits at y 15 and not at the last move's 10.
    in.Press(f, {10.f, 10.f}).Move(f, {30.f, 10.f}).Move(f + 2, {40.f, 10.f}).Release(f + 3, {40.f, 15.f});
    struct Expect {
        int count;
        TouchPhase phase;
        glm::vec2 position;
        bool held;
    };
    const Expect frames[] = {
        {1, TouchPhase::Began, {30.f, 10.f}, true}, {1, TouchPhase::Stationary, {30.f, 10.f}, true},
        {1, TouchPhase::Moved, {40.f, 10.f}, true}, {1, TouchPhase::Ended, {40.f, 15.f}, false},
        {0, TouchPhase::Began, {}, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Frame();
        const Expect& e = frames[i];
        ASSERT_EQ(Input::TouchCount(), e.count);
        EXPECT_EQ(Input::Held(), e.held);
        // With no touch there is no index 0 to read; the last row's phase and position are
        // fillers.
        if (e.count == 0) continue;
        EXPECT_EQ(Input::GetTouch(0).phase, e.phase);
        EXPECT_EQ(Input::GetTouch(0).position, e.position);
        EXPECT_EQ(Input::PointerPosition(), e.position);
    }
}

// The pointer flags can report press and release in one frame, but a touch has a single phase. The
// end therefore waits a frame, and code that reads touches sees both Began and Ended.
TEST_F(InputRules, TouchLiftedInItsFirstFrameEndsInTheNext) {
    in.Tap(Next(), {5.f, 5.f}, 0);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputRules, PinchMovesTwoFingersAndOnlyTheFirstDrivesThePointer) {
    int64_t f = Next();
    // The fingers start 100 apart around x 500, so at 450 and 550. Over 4 frames the gap grows to
    // 300, 50 a frame: after three more frames it is 100 + 3 * 50 = 250.
    in.Pinch(f, {500.f, 800.f}, 100.f, 300.f, 4);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_FLOAT_EQ(glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position), 100.f);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(450.f, 800.f));
    rt.RunFrames(3);
    EXPECT_FLOAT_EQ(glm::distance(Input::GetTouch(0).position, Input::GetTouch(1).position), 250.f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::PointerPosition(), Input::GetTouch(0).position);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::ReleasedThisFrame());
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputRules, MultiTouchOffIgnoresFurtherFingers) {
    Input::multiTouch = false;
    int64_t f = Next();
    // Finger 1 presses and then moves, yet neither may show: the pointer must stay at finger 0's
    // point. The release falls in a third frame, which is not run here, so finger 0 is down at
    // both checks.
    in.Press(f, {1.f, 1.f}, 0)
        .Press(f, {9.f, 9.f}, 1)
        .Move(f + 1, {20.f, 20.f}, 1)
        .Release(f + 2, {1.f, 1.f}, 0);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 1);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(1.f, 1.f));
}

TEST_F(InputRules, KeysAxesButtonsAndWheel) {
    int64_t f = Next();
    // The left key is not released, so it is still down when right goes down in the third frame.
    // The wheel counts for its own frame only and reads 0 in the next.
    in.KeyDown(f, "left").KeyDown(f, "space").Wheel(f, 2.f).KeyUp(f + 1, "space").KeyDown(f + 2, "right");
    Frame();
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), -1.f);
    EXPECT_TRUE(Input::ButtonPressed("Jump"));
    EXPECT_FLOAT_EQ(Input::Wheel(), 2.f);
    Frame();
    EXPECT_FALSE(Input::ButtonHeld("Jump"));
    EXPECT_TRUE(Input::KeyReleased("space"));
    EXPECT_FLOAT_EQ(Input::Wheel(), 0.f);
    Frame();
    EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 0.f); // both held: no smoothing, they cancel
    EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.f);
}

TEST_F(InputRules, MousePressesDriveThePointerWithoutTouches) {
    int64_t f = Next();
    in.MouseMove(f, {3.f, 4.f}).MouseDown(f + 1, {5.f, 6.f}).MouseUp(f + 2, {7.f, 8.f});
    Frame();
    EXPECT_TRUE(Input::HasPointer());
    EXPECT_FALSE(Input::PressedThisFrame());
    Frame();
    EXPECT_TRUE(Input::PressedThisFrame());
    EXPECT_TRUE(Input::Held());
    EXPECT_EQ(Input::TouchCount(), 0);
    Frame();
    EXPECT_TRUE(Input::ReleasedThisFrame());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(7.f, 8.f));
    // The release moved the pointer from (5, 6) to (7, 8), so a mouse-up position counts as
    // movement too.
    EXPECT_EQ(Input::PointerDelta(), glm::vec2(2.f, 2.f));
}
