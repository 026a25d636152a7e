#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/KeptMemory.h"
#include "engine/WaitRule.h"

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

        // Frames live in kept memory: a routine started every time a form fades or a
        // countdown runs takes nothing from the heap.
        static void* operator new(std::size_t bytes) { return TakeKeptMemory(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { GiveKeptMemory(frame, bytes); }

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

// What a routine waits for: one of the wait rules, consumed by co_await.
class Wait {
public:
    explicit Wait(WaitRule rule) : m_Rule(std::move(rule)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    WaitRule m_Rule;
};

struct RoutineHandle::Awaiter : Wait {
    using Wait::Wait;
};

// The wait rules (engine/WaitRule.h) as routine waits. A condition is first checked in
// the routines pass after the wait began, even when it holds already.
// A condition whose lambda captures by value something with a destructor (a shared_ptr)
// is awaited as a named local, `auto wait = Until([keep] {...}); co_await wait;`: the
// compiler we build with destroys the captures of a lambda written inside a co_await
// expression twice, whatever the awaiter does with it.
Wait NextFrame();
Wait Seconds(float s);
Wait RealSeconds(float s);
Wait EndOfFrame();
Wait FixedStep();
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
