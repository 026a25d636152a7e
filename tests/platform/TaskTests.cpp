/*
 * Drives coroutine tasks by stepping a frame loop by hand and checks in which phase of which frame
 * each one goes on. A test starts a coroutine, which runs at once up to its first wait, then
 * settles a completion source, cancels a token or lets time pass, and steps again so that the
 * waiting code can continue. Order is read from Where() strings such as "routines@2", a phase and
 * a frame number. The coroutines point at locals and fixture fields, so those must live as long as
 * a coroutine may still run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/Framework.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTestSupport.h"
#include "platform/Task.h"
#include "support/Harness.h"

namespace {
using namespace platform;
using engine::Phase;

using platformtest::Where;

class Tasking : public ::testing::Test {
protected:
    void SetUp() override { fw = &framework::Framework::Install(*rt); }
    void TearDown() override { framework::Framework::ResetForTests(); }
    harness::Loop rt{platform::InstallPlatformSystems};
    framework::Framework* fw = nullptr;
    std::vector<std::string> log;
};

// A load that, like the framework's services, completes in the framework phase of the
// next frame and reports through a callback.
Task<std::string> LoadText(framework::Framework& fw, std::string path) {
    return Tasks::FromCallback<std::string>([&](CompletionSource<std::string> done) {
        // The scheduled work holds its own copies of done and path because it runs in a later
        // frame, when the parameters of LoadText are gone.
        fw.Async().Schedule([done, path]() mutable {
            if (path.empty()) {
                done.SetException(std::runtime_error("no path"));
            } else {
                done.SetResult("text of " + path);
            }
        });
    });
}

TEST_F(Tasking, AwaitedLoadResumesInTheRoutinesPhaseOfALaterFrame) {
    // The closure has a name because a coroutine lambda reads its captures through the closure
    // object after each wait; a temporary one would be gone by then.
    auto body = [&]() -> Task<int> {
        log.push_back("begin " + Where());
        std::string text = co_await LoadText(*fw, "a.txt");
        log.push_back(text + " " + Where());
        co_return int(text.size());
    };
    rt->Step(0.1f);
    Task<int> t = body(); // runs up to its first wait at once
    EXPECT_EQ(log, (std::vector<std::string>{"begin end of frame@1"}));
    EXPECT_FALSE(t.IsCompleted());
    // One step is enough: the load completes in the framework phase and the routines phase of the
    // same frame picks it up. The 13 below is the length of "text of a.txt", 8 + 5.
    rt->Step(0.1f);
    EXPECT_EQ(log.back(), "text of a.txt routines@2");
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_EQ(t.Result(), 13);
}

TEST_F(Tasking, CompletionNeverResumesInline) {
    CompletionSource<int> source;
    auto waiter = [&]() -> Task<void> {
        int v = co_await source.Task();
        log.push_back("got " + std::to_string(v) + " " + Where());
    };
    Task<void> t = waiter();
    // Completed from inside a frame phase, as an event handler would.
    int hook = rt->AddHook(Phase::Components, [&] {
        if (engine::Time::frame == 2) {
            // If SetResult resumed the waiter inline, "got" would be logged before "set". The
            // waiter goes on in the routines phase instead, later in the same frame.
            source.SetResult(5);
            log.push_back("set " + Where());
        }
    });
    rt->RunFrames(2);
    rt->RemoveHook(hook);
    EXPECT_EQ(log, (std::vector<std::string>{"set components@2", "got 5 routines@2"}));
    EXPECT_TRUE(t.IsSucceeded());
    EXPECT_FALSE(source.TrySetResult(6));
    EXPECT_THROW(source.SetResult(7), std::logic_error);
    EXPECT_THROW(source.SetCanceled(), std::logic_error);
}

TEST_F(Tasking, WaitsResumeOnTheirFrames) {
    struct Case {
        const char* name;
        std::function<detail::WaitAwaiter()> wait;
        float timeScale;
        const char* resumed; // phase@frame, or "" when still waiting after 6 frames
    } cases[] = {
        {"next frame", [] { return Tasks::NextFrame(); }, 1.f, "routines@2"},
        {"zero seconds", [] { return Tasks::Delay(0.f); }, 1.f, "routines@2"},
        {"half a second", [] { return Tasks::Delay(0.5f); }, 1.f, "routines@3"},
        {"scaled at scale 0", [] { return Tasks::Delay(0.5f); }, 0.f, ""},
        {"real at scale 0", [] { return Tasks::DelayReal(0.5f); }, 0.f, "routines@3"},
        {"end of frame", [] { return Tasks::EndOfFrame(); }, 1.f, "end of frame@1"},
        {"next frame at scale 0", [] { return Tasks::NextFrame(); }, 0.f, "routines@2"},
    };
    // Half a second started in frame 1 has seen 0.25 by frame 2 and 0.5 by frame 3, hence
    // routines@3. Next-frame waits skip the routines phase of frame 1, although it comes after the
    // components phase they started in.
    for (auto& c : cases) {
        engine::Time::timeScale = c.timeScale;
        std::string resumed;
        auto body = [&]() -> Task<void> {
            co_await c.wait();
            resumed = Where();
        };
        std::optional<Task<void>> t;
        // Started in the components phase of the first frame.
        int hook = rt->AddHook(Phase::Components, [&] {
            if (!t) t = body();
        });
        int64_t first = engine::Time::frame + 1;
        rt->RunFrames(6, 0.25f);
        rt->RemoveHook(hook);
        std::string expect = c.resumed;
        // The table counts from a first frame of 1, while the frame counter runs on between cases.
        // Seven frames go by per case, so the second one has first = 8 and "routines@2" becomes 8
        // - 1 + 2, routines@9.
        if (!expect.empty()) {
            auto at = expect.find('@');
            expect = expect.substr(0, at + 1) + std::to_string(first - 1 + std::stoi(expect.substr(at + 1)));
        }
        EXPECT_EQ(resumed, expect) << c.name;
        // One still waiting must not outlive the locals it points at.
        CancelSource stop;
        t->WithCancellation(stop.Token());
        stop.Cancel();
        rt->Step(0.25f);
        EXPECT_TRUE(t->IsCompleted()) << c.name;
        engine::Time::timeScale = 1.f;
    }
}

TEST_F(Tasking, EndOfFrameWaitStartedInEndOfFrameResumesNextFrame) {
    std::vector<int64_t> checks;
    auto loop = [&]() -> Task<void> {
        for (int i = 0; i < 3; ++i) {
            co_await Tasks::EndOfFrame();
            checks.push_back(engine::Time::frame);
        }
    };
    rt->Step(0.1f);
    // The first wait begins while the phase is still end of frame 1, and each further round starts
    // its wait inside that phase too. Each must move on by a frame, otherwise the three checks
    // would land in one.
    Task<void> t = loop();
    rt->RunFrames(3, 0.1f);
    EXPECT_EQ(checks, (std::vector<int64_t>{2, 3, 4}));
}

TEST_F(Tasking, UntilGoesOnAtOnceWhenTheConditionHolds) {
    bool flag = true;
    int steps = 0;
    auto body = [&]() -> Task<void> {
        co_await Tasks::Until([&] { return flag; });
        ++steps; // synchronously
        flag = false;
        co_await Tasks::Until([&] { return flag; });
        ++steps;
    };
    Task<void> t = body();
    EXPECT_EQ(steps, 1);
    rt->RunFrames(3);
    EXPECT_EQ(steps, 1);
    flag = true;
    rt->Step(0.1f);
    EXPECT_EQ(steps, 2);
}

class Owner : public engine::ComponentT<Owner> {
public:
    int counter = 0;
    // Reads counter through this after both waits, so it may go on only while the component
    // exists; BindTo gives the task that tie. The source is taken by value and thus lives in the
    // coroutine's own frame.
    Task<void> Count(CompletionSource<int> source) {
        int v = co_await source.Task();
        counter += v; // would touch freed memory if resumed after the owner died
        co_await Tasks::NextFrame();
        counter += v;
    }
};

TEST_F(Tasking, ATaskWhoseOwnerDiedIsNeverResumed) {
    auto* go = engine::GameObject::Create("owner");
    auto* owner = go->AddComponent<Owner>();
    CompletionSource<int> source;
    Task<void> t = owner->Count(source).BindTo(owner);
    bool awaiterSawCancel = false;
    auto outer = [&]() -> Task<void> {
        try {
            co_await t;
        } catch (const TaskCanceled&) {
            awaiterSawCancel = true;
        }
    };
    Task<void> o = outer();
    engine::Destroy(go);
    rt->Step(0.1f); // destroyed at the end of this frame
    // The source completes after the owner is gone. The waiting task must end as cancelled instead
    // of running its next line, and whoever awaits it gets TaskCanceled.
    source.SetResult(3);
    rt->Step(0.1f);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(awaiterSawCancel);
    EXPECT_THROW(t.Result(), TaskCanceled);
    EXPECT_EQ(Tasks::SuspendedCount(), 0u);

    // Bound to a live owner, the same task runs to its end.
    auto* go2 = engine::GameObject::Create("owner2");
    auto* owner2 = go2->AddComponent<Owner>();
    CompletionSource<int> source2;
    Task<void> t2 = owner2->Count(source2).BindTo(engine::Ref<Owner>(owner2));
    source2.SetResult(2);
    // The first frame resumes from the source, the second from NextFrame; each adds 2, giving 4.
    rt->RunFrames(2);
    EXPECT_TRUE(t2.IsSucceeded());
    EXPECT_EQ(owner2->counter, 4);
}

TEST_F(Tasking, CancellationEndsAtTheCurrentWait) {
    CancelSource cancel;
    int steps = 0;
    auto body = [&]() -> Task<void> {
        ++steps;
        co_await Tasks::Delay(10.f, cancel.Token());
        ++steps;
    };
    Task<void> t = body();
    int calls = 0;
    cancel.Token().Register([&] { ++calls; });
    rt->RunFrames(2);
    // Cancelling twice runs the registered callback once. The body ends at its Delay, so the
    // second ++steps is not reached.
    cancel.Cancel();
    cancel.Cancel();
    EXPECT_EQ(calls, 1);
    rt->Step(0.1f);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_EQ(steps, 1);

    // A task-wide token ends whatever the task waits on.
    CancelSource wide;
    CompletionSource<int> never;
    auto waits = [&]() -> Task<int> { co_return co_await never.Task(); };
    Task<int> w = waits().WithCancellation(wide.Token());
    wide.Cancel();
    rt->Step(0.1f);
    EXPECT_TRUE(w.IsCanceled());
}

TEST_F(Tasking, EndedGoesOnWhenTheTaskEndsInAnyStateOrStopsAtItsToken) {
    CompletionSource<int> opened;
    CancelSource cancel;
    std::vector<std::string> seen;
    auto waiter = [&](std::string name, CancelToken token) -> Task<void> {
        auto ended = Tasks::Ended(opened.Task(), token);
        co_await ended;
        seen.push_back(name);
    };
    Task<void> plain = waiter("plain", {});
    Task<void> canceled = waiter("canceled", cancel.Token());
    rt->RunFrames(2);
    // Both happen between the same two frames. The waiter without a token goes on normally
    // although the task it watched was cancelled; the other stops at its own token, so its name is
    // missing from seen.
    cancel.Cancel();
    opened.SetCanceled();
    rt->RunFrames(2);
    EXPECT_EQ(seen, std::vector<std::string>{"plain"}) << "a canceled task has ended too";
    EXPECT_TRUE(plain.IsSucceeded());
    EXPECT_TRUE(canceled.IsCanceled());
}

TEST_F(Tasking, ErrorsReachTheAwaiterOrTheLog) {
    auto body = [&]() -> Task<std::string> { co_return co_await LoadText(*fw, ""); };
    std::string caught;
    auto outer = [&]() -> Task<void> {
        try {
            co_await body();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    Task<void> o = outer();
    // One step carries the error all the way: the load fails in the framework phase, body rethrows
    // at its wait, and outer catches it, all in this frame.
    rt->Step(0.1f);
    EXPECT_EQ(caught, "no path");
    EXPECT_TRUE(o.IsSucceeded());

    engine::LogCapture capture;
    // Nobody awaits this task, so its error goes to the log under the given text; the capture has
    // to be open before that.
    Tasks::Run(body(), "loading the empty path");
    rt->Step(0.1f);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "loading the empty path failed: no path"));
}

TEST_F(Tasking, WhenAllKeepsArgumentOrder) {
    CompletionSource<int> a, b, c;
    Task<std::vector<int>> all = Tasks::WhenAll(std::vector<Task<int>>{a.Task(), b.Task(), c.Task()});
    // Completed as c, a, b so that completion order differs from argument order; the result must
    // still read 1, 2, 3.
    c.SetResult(3);
    a.SetResult(1);
    rt->Step(0.1f);
    EXPECT_FALSE(all.IsCompleted());
    b.SetResult(2);
    rt->Step(0.1f);
    ASSERT_TRUE(all.IsSucceeded());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    CompletionSource<> x, y;
    Task<void> both = Tasks::WhenAll(std::vector<Task<void>>{x.Task(), y.Task()});
    // y fails first in time, but the error reported is that of x, the earlier argument.
    y.SetException(std::runtime_error("y"));
    x.SetException(std::runtime_error("x"));
    rt->Step(0.1f);
    ASSERT_TRUE(both.IsFaulted());
    try {
        both.Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "x");
    }
}

// Uses no fixture, because the loop has to be destroyed inside the test. The flag lies outside
// that block so that it can still be written while the loop goes away.
TEST(TaskTeardown, SuspendedTasksAreDroppedWithTheRuntime) {
    bool destroyed = false;
    struct Flag {
        bool* f;
        ~Flag() { *f = true; }
    };
    {
        harness::Loop rt(platform::InstallPlatformSystems);
        CompletionSource<int> never;
        auto body = [&]() -> Task<void> {
            // A local of the coroutine, so its destructor runs when the coroutine frame is
            // destroyed and records that in destroyed.
            Flag flag{&destroyed};
            co_await never.Task();
        };
        Task<void> t = body();
        rt->Step(0.1f);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed); // the frame was freed, never resumed
}

} // namespace

namespace {
class RoutineOwner : public engine::ComponentT<RoutineOwner> {
public:
    std::vector<std::string> seen;
    engine::Routine WaitFor(platform::Task<int> task) {
        co_await platform::Tasks::Done(task);
        seen.push_back("done " + std::to_string(task.Result()) + "@" + std::to_string(engine::Time::frame));
    }
};

TEST_F(Tasking, RoutinesWaitOnTasksThroughTheEngine) {
    auto* owner = engine::GameObject::Create("r")->AddComponent<RoutineOwner>();
    CompletionSource<int> source;
    rt->Step(0.1f);
    engine::StartRoutine(owner, owner->WaitFor(source.Task()));
    rt->Step(0.1f);
    // Set between frames 2 and 3: the routine does not move until the next step, and then reports
    // frame 3.
    source.SetResult(9);
    EXPECT_TRUE(owner->seen.empty());
    rt->Step(0.1f);
    EXPECT_EQ(owner->seen, (std::vector<std::string>{"done 9@3"}));
}
} // namespace
