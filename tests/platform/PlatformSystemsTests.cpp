/*
 * Checks when waiting code resumes and what depends on the platform systems being installed in a
 * runtime. The first test starts a routine and a task with matching waits in the same phase of the
 * same frame and compares the phase and frame in which each goes on. The second runs one scene
 * with and without the systems and expects tweens, tasks, trees and globals to work in the first
 * case, and to fail in a defined way in the second.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/BehaviorTree.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "platform/Task.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "support/Harness.h"
#include "PlatformTestSupport.h"

namespace {
using namespace platform;

using platformtest::Where;

// Has no behaviour of its own; it gives the routine a component to run on.
class Host : public engine::ComponentT<Host> {};

// The wait is taken by value, so it lives in the coroutine's frame until the routine resumes. The
// string behind at belongs to the caller and must still exist then.
engine::Routine RoutineWait(engine::Wait wait, std::string* at) {
    co_await wait;
    *at = Where();
}

// Every wait a routine and a task both offer, begun in the components phase of frame 1:
// the two resume at the same place.
TEST(SharedWaitRules, RoutinesAndTasksResumeAlike) {
    // The waits are held as functions, so each one is created inside the hook in frame 1 and not
    // while the table is built.
    struct Case {
        const char* name;
        std::function<engine::Wait()> routine;
        std::function<detail::WaitAwaiter()> task;
        float step;
        const char* resumes;
    };
    auto fromFrame3 = [] { return engine::Time::frame >= 3; };
    const Case cases[] = {
        {"next frame", [] { return engine::NextFrame(); }, [] { return Tasks::NextFrame(); }, 0.25f,
         "routines@2"},
        {"zero seconds", [] { return engine::Seconds(0.f); }, [] { return Tasks::Delay(0.f); }, 0.25f,
         "routines@2"},
        {"three steps of scaled time", [] { return engine::Seconds(0.05f); },
         [] { return Tasks::Delay(0.05f); }, 1.f / 60.f, "routines@4"},
        {"three steps of real time", [] { return engine::RealSeconds(0.05f); },
         [] { return Tasks::DelayReal(0.05f); }, 1.f / 60.f, "routines@4"},
        // 50 steps of 0.02 fall just short of 1 in floats: still one second.
        {"a second of 0.02 steps", [] { return engine::Seconds(1.f); }, [] { return Tasks::Delay(1.f); },
         0.02f, "routines@51"},
        {"end of frame", [] { return engine::EndOfFrame(); }, [] { return Tasks::EndOfFrame(); }, 0.25f,
         "end of frame@1"},
        {"until", [&] { return engine::Until(fromFrame3); }, [&] { return Tasks::Until(fromFrame3); }, 0.25f,
         "routines@3"},
        {"while", [&] { return engine::While([&] { return !fromFrame3(); }); },
         [&] { return Tasks::While([&] { return !fromFrame3(); }); }, 0.25f, "routines@3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::Loop rt(InstallPlatformSystems, c.step);
        engine::Time::maxDt = 1.f;
        auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
        std::string routineAt, taskAt;
        std::optional<Task<void>> task;
        // A coroutine lambda reads its captures from the lambda object, so body has to outlive the
        // wait; it stays in scope until the frames below have run.
        auto body = [&]() -> Task<void> {
            co_await c.task();
            taskAt = Where();
        };
        // The hook runs again in later frames, hence the frame check. Starting in frame 1 explains
        // the expected numbers: 0.05 seconds at 1/60 is three steps, so frame 4, and one second at
        // 0.02 is 50 steps, so frame 51.
        rt->AddHook(engine::Phase::Components, [&] {
            if (engine::Time::frame != 1) return;
            engine::StartRoutine(host, RoutineWait(c.routine(), &routineAt));
            task = body();
        });
        rt.Frames(60);
        EXPECT_EQ(routineAt, c.resumes);
        EXPECT_EQ(taskAt, c.resumes);
    }
}

TEST(PlatformSystems, TweensTasksAndTreesRunOnlyInARuntimeTheyAreInstalledIn) {
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "not installed");
        engine::LogCapture log;
        harness::Loop rt(harness::EngineOnly, 0.25f);
        RegisterPlatformTypes();
        if (installed) {
            InstallPlatformSystems(*rt);
            InstallPlatformSystems(*rt); // once per runtime: a second call changes nothing
        }
        auto* obj = engine::GameObject::Create("obj");
        // Half a second is two steps of 0.25, so the four frames below are enough to reach 4.
        Tween tween = Tweens::LocalMoveX(obj->transform(), 4.f, 0.5f).Ease(Ease::Linear);
        bool resumed = false;
        auto body = [&]() -> Task<void> {
            co_await Tasks::NextFrame();
            resumed = true;
        };
        Task<void> task = body();
        auto* tree = engine::GameObject::Create("unit")->AddComponent<BehaviorTree>();
        // The event is never raised and the repeater has no end, so the tree stays busy and should
        // be ticked once in each of the four frames.
        tree->SetTreeAsset(BehaviorTreeAsset::Parse(
            "Idle", nlohmann::json::parse(R"({"root": {"type": "Repeater", "fields": {"forever": true},
                "children": [{"type": "EventReceived", "fields": {"eventName": "Never"}}]}})")));
        Globals::Set("AllWorkAnts", std::make_shared<TransformList>());
        rt.Frames(4);
        EXPECT_EQ(obj->transform()->localPosition().x, installed ? 4.f : 0.f);
        EXPECT_EQ(resumed, installed);
        // Holds in both passes: with a scheduler the task runs to its end, without one it is
        // canceled instead of waiting forever.
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.IsCanceled(), !installed) << "a task that can never resume ends, canceled";
        EXPECT_EQ(log.Contains(engine::LogType::Error, "no tween service"), !installed);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "no task scheduler"), !installed);
        EXPECT_EQ(tree->TickCount(), installed ? 4u : 0u);
        EXPECT_EQ(Globals::Get("AllWorkAnts") != nullptr, installed);
        EXPECT_EQ(log.Contains(engine::LogType::Error, "no behaviour-tree system"), !installed);
    }
}

} // namespace
