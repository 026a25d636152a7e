#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;
class GameObject;
class Runtime;

namespace detail {
struct RoutineRecord;
}

// A coroutine run by the routine scheduler. It does nothing until handed to
// StartRoutine, which runs its first segment at once, up to its first wait.
// Awaiting another Routine runs it inline as a nested step; the awaiting routine
// continues as soon as the nested one returns.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        Handle parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_Handle); }
    Handle Release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }

    // Nested await.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;

private:
    Handle m_Handle;
};

// Identifies a started routine; stays valid (and reports not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : m_Id(id) {}
    uint64_t Id() const { return m_Id; }
    bool IsRunning() const;
    explicit operator bool() const { return m_Id != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // Awaiting a handle waits until that routine has ended (checked each routine pass).
    struct Awaiter;
    Awaiter operator co_await() const;

private:
    uint64_t m_Id = 0;
};

// What a routine waits for; made by the functions below and consumed by co_await.
struct WaitSpec {
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, While, Routine };
    Kind kind = Kind::NextFrame;
    float seconds = 0.f;
    std::function<bool()> predicate;
    uint64_t routine = 0;
};

class Wait {
public:
    explicit Wait(WaitSpec spec) : m_Spec(std::move(spec)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    WaitSpec m_Spec;
};

struct RoutineHandle::Awaiter : Wait {
    using Wait::Wait;
};

// Resumes in the routines phase of the next frame.
Wait NextFrame();
// Resumes in the first routines pass where the scaled frame time summed since the wait
// reaches s (overshoot dropped; Seconds(0) is the next frame). Stops at time scale 0.
Wait Seconds(float s);
// The same with unscaled frame time; runs on at time scale 0.
Wait RealSeconds(float s);
// Resumes in the end-of-frame phase of this frame; waited from inside that phase, of
// the next frame (so an "every end of frame" loop runs once per frame).
Wait EndOfFrame();
// Resumes after the next fixed step's physics and OnFixedStep calls.
Wait FixedStep();
// Checked in every routines pass after the wait began.
Wait Until(std::function<bool()> predicate);
Wait While(std::function<bool()> predicate);

// Starts a routine bound to owner: its first segment runs before this returns. The
// routine stops silently when the owner's object is deactivated or destroyed (and is
// not restarted on re-activation); disabling the component alone does not stop it.
// An owner that is missing or not active in the hierarchy is an error: logged, and the
// routine is dropped unrun.
RoutineHandle StartRoutine(Component* owner, Routine routine);
// Stops a routine and frees its frame. A routine stopping itself runs on to its next
// wait and is freed there.
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component* owner);

namespace detail {
// Called by the object model when an object leaves the active hierarchy or is about to
// be destroyed: every routine owned by a component of that object stops.
void StopRoutinesOnObject(const GameObject* object);
// Test inspection: routines currently alive.
size_t RunningRoutineCount();
void InstallRoutines(Runtime& runtime);
} // namespace detail

} // namespace engine
