#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/WaitRule.h"

// Awaitable tasks: C++20 coroutines that the frame loop resumes. A task starts at once
// and runs up to its first wait; every later step runs in the routines phase of a frame
// (end-of-frame waits in the end-of-frame phase), never inside the call that completed
// what it waited for.
namespace platform {

// Thrown at a co_await of a canceled task (and by Task::Result).
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("the task was canceled") {}
};

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

// ---- cancellation ----

namespace detail {
struct CancelState {
    bool canceled = false;
    int next = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
};
} // namespace detail

class CancelToken {
public:
    CancelToken() = default;
    explicit CancelToken(std::shared_ptr<detail::CancelState> s) : m_State(std::move(s)) {}
    bool IsCancellationRequested() const { return m_State && m_State->canceled; }
    bool CanBeCanceled() const { return m_State != nullptr; }
    // Runs fn when the source is canceled (at once when it already is). Returns an id for
    // Unregister, or 0 when it ran at once or the token cannot be canceled.
    int Register(std::function<void()> fn) const;
    void Unregister(int id) const;

private:
    std::shared_ptr<detail::CancelState> m_State;
};

class CancelSource {
public:
    CancelSource() : m_State(std::make_shared<detail::CancelState>()) {}
    // Once; the registered callbacks run in registration order.
    void Cancel();
    bool IsCancellationRequested() const { return m_State->canceled; }
    CancelToken Token() const { return CancelToken(m_State); }

private:
    std::shared_ptr<detail::CancelState> m_State;
};

namespace detail {

// A coroutine frame the scheduler knows. Waits and completions hold it, not the frame:
// once alive is false nothing resumes it.
struct FrameRecord {
    std::coroutine_handle<> handle;
    bool alive = true;
    bool suspended = false;
    std::vector<std::shared_ptr<engine::Life>> owners; // any one dead: canceled
    std::vector<CancelToken> tokens;                   // task-wide
    CancelToken waitToken;                             // the current wait's
    std::function<void()> markCanceled;                // completes the frame's task as canceled
    bool ShouldCancel() const;
};

// One per runtime, installed with it (InstallPlatformSystems) into the routines and
// end-of-frame phases, and torn down with it: suspended frames are destroyed then,
// never resumed.
class Scheduler {
public:
    // The running runtime's scheduler, or null when none is installed in it (or it has
    // been torn down).
    static Scheduler* Current();
    ~Scheduler() { Reset(); }

    void Register(const std::shared_ptr<FrameRecord>& rec);
    // Resume at the next routines pass (this one, when it is running now).
    void Schedule(const std::shared_ptr<FrameRecord>& rec);
    // Resume when the rule says so; the rule is begun here.
    void AddWait(const std::shared_ptr<FrameRecord>& rec, engine::WaitRule rule);

    void RunRoutines();
    void RunEndOfFrame();
    void Reset();
    size_t SuspendedCount() const;

private:
    friend void InstallTasks(engine::Runtime& runtime);
    void Resume(const std::shared_ptr<FrameRecord>& rec);
    void Cancel(const std::shared_ptr<FrameRecord>& rec);
    struct Wait {
        std::shared_ptr<FrameRecord> rec;
        engine::WaitRule rule;
    };
    std::vector<std::shared_ptr<FrameRecord>> m_Frames;
    std::vector<std::shared_ptr<FrameRecord>> m_Ready;
    std::vector<Wait> m_Waits;    // checked in the routines pass, in the order they began
    std::vector<Wait> m_EndWaits; // end-of-frame waits
};

// Hooks a new scheduler into the runtime; called by InstallPlatformSystems.
void InstallTasks(engine::Runtime& runtime);

// A frame that suspends where no scheduler could ever resume it is dropped at once and
// its task ends as canceled (logged unless the runtime is being torn down).
void DropUnscheduled(const std::shared_ptr<FrameRecord>& rec);

// Only task frames can wait here: the scheduler must know when a frame dies, which it
// cannot for other coroutine kinds (an engine routine waits on a task with Tasks::Done).
template <class P> std::shared_ptr<FrameRecord> RecordOf(std::coroutine_handle<P> h) {
    static_assert(
        requires { h.promise().rec; },
        "platform waits are awaited from platform::Task coroutines; routines use Tasks::Done(task)");
    return h.promise().rec;
}

struct Unit {};
template <class T> using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

class TaskStateBase {
public:
    virtual ~TaskStateBase();
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    bool observed = false;
    // Run once when the task ends; frame continuations only schedule their resume.
    std::vector<std::function<void()>> continuations;

    bool Done() const { return status != TaskStatus::Running; }
    void OnDone(std::function<void()> fn);
    // From a finished coroutine body: the result or error it left.
    void FinishFromBody();
    bool TryFinish(TaskStatus s, std::exception_ptr e);
    void RethrowIfFailed();

protected:
    void RunContinuations();
};

template <class T> class TaskState : public TaskStateBase {
public:
    std::optional<Stored<T>> value;
};

} // namespace detail

template <class T = void> class Task;

namespace detail {
template <class T> struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> h) noexcept {
        auto state = h.promise().state;
        auto rec = h.promise().rec;
        rec->alive = false;
        h.destroy();
        state->FinishFromBody();
    }
    void await_resume() const noexcept {}
};

template <class T> struct PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::shared_ptr<FrameRecord> rec = std::make_shared<FrameRecord>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter<T> final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }

protected:
    void Setup(std::coroutine_handle<> h) {
        rec->handle = h;
        rec->markCanceled = [s = std::weak_ptr<TaskState<T>>(state)] {
            if (auto p = s.lock()) p->TryFinish(TaskStatus::Canceled, nullptr);
        };
        if (auto* s = Scheduler::Current()) s->Register(rec);
    }
};

template <class T> struct Promise : PromiseBase<T> {
    Task<T> get_return_object();
    template <class U> void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
};
template <> struct Promise<void> : PromiseBase<void> {
    Task<void> get_return_object();
    void return_void() { state->value.emplace(); }
};

template <class T> struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->Done(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        auto rec = RecordOf(h);
        rec->suspended = true;
        if (!Scheduler::Current()) {
            DropUnscheduled(rec);
            return;
        }
        state->OnDone([rec] {
            if (auto* s = Scheduler::Current()) s->Schedule(rec);
        });
    }
    T await_resume() {
        state->observed = true;
        state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return *state->value;
            } else {
                return std::move(*state->value);
            }
        }
    }
};
} // namespace detail

// The result of a coroutine (co_return v) or of a CompletionSource.
template <class T> class Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    Task(std::shared_ptr<detail::TaskState<T>> state, std::shared_ptr<detail::FrameRecord> rec = nullptr)
        : m_State(std::move(state)), m_Rec(std::move(rec)) {}

    bool Valid() const { return m_State != nullptr; }
    TaskStatus Status() const { return m_State ? m_State->status : TaskStatus::Running; }
    bool IsCompleted() const { return m_State && m_State->Done(); }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Error() const { return m_State ? m_State->error : nullptr; }
    // The value of a finished task; rethrows its error, TaskCanceled when canceled.
    decltype(auto) Result() const {
        if (!IsCompleted()) throw std::logic_error("Task::Result: the task has not finished");
        m_State->observed = true;
        m_State->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*m_State->value);
    }

    // Cancels the task (no later step runs) once the object is destroyed: for tasks
    // whose code belongs to a component or reads a scene object.
    Task& BindTo(const engine::Object* owner) {
        if (owner && m_Rec && m_Rec->alive) m_Rec->owners.push_back(owner->LifeToken());
        return *this;
    }
    template <class U> Task& BindTo(const engine::Ref<U>& owner) {
        if (m_Rec && m_Rec->alive && owner.Token()) m_Rec->owners.push_back(owner.Token());
        return *this;
    }
    // Cancels the task at its current wait once the token is canceled.
    Task& WithCancellation(CancelToken token) {
        if (m_Rec && m_Rec->alive) m_Rec->tokens.push_back(std::move(token));
        return *this;
    }
    // Runs fn when the task ends (in whatever state), at once when it already has.
    void OnDone(std::function<void()> fn) const {
        if (m_State) m_State->OnDone(std::move(fn));
    }

    detail::TaskAwaiter<T> operator co_await() const { return {m_State}; }

    const std::shared_ptr<detail::TaskState<T>>& State() const { return m_State; }

private:
    std::shared_ptr<detail::TaskState<T>> m_State;
    std::shared_ptr<detail::FrameRecord> m_Rec;
};

namespace detail {
template <class T> Task<T> Promise<T>::get_return_object() {
    this->Setup(std::coroutine_handle<Promise<T>>::from_promise(*this));
    return Task<T>(this->state, this->rec);
}
inline Task<void> Promise<void>::get_return_object() {
    Setup(std::coroutine_handle<Promise<void>>::from_promise(*this));
    return Task<void>(state, rec);
}
} // namespace detail

// A task completed by hand, once: with a result, an error or as canceled. Copies share
// the one task.
template <class T = void> class CompletionSource {
public:
    CompletionSource() : m_State(std::make_shared<detail::TaskState<T>>()) {}
    platform::Task<T> Task() const { return platform::Task<T>(m_State); }
    bool IsCompleted() const { return m_State->Done(); }

    template <class... U> bool TrySetResult(U&&... v) {
        if (m_State->Done()) return false;
        m_State->value.emplace(std::forward<U>(v)...);
        return m_State->TryFinish(TaskStatus::Succeeded, nullptr);
    }
    bool TrySetException(std::exception_ptr e) {
        return !m_State->Done() && m_State->TryFinish(TaskStatus::Faulted, std::move(e));
    }
    bool TrySetCanceled() { return !m_State->Done() && m_State->TryFinish(TaskStatus::Canceled, nullptr); }

    template <class... U> void SetResult(U&&... v) {
        if (!TrySetResult(std::forward<U>(v)...)) Twice();
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) Twice();
    }
    template <class E> void SetException(const E& e) { SetException(std::make_exception_ptr(e)); }
    void SetCanceled() {
        if (!TrySetCanceled()) Twice();
    }

private:
    [[noreturn]] static void Twice() {
        throw std::logic_error("CompletionSource: the task is already completed");
    }
    std::shared_ptr<detail::TaskState<T>> m_State;
};

namespace detail {
struct WaitAwaiter {
    engine::WaitRule rule;
    CancelToken token;
    // A task's condition wait goes on at once when the condition holds already.
    bool await_ready() const { return rule.HoldsNow(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) {
        auto rec = RecordOf(h);
        rec->suspended = true;
        rec->waitToken = token;
        if (auto* s = Scheduler::Current()) {
            s->AddWait(rec, std::move(rule));
        } else {
            DropUnscheduled(rec);
        }
    }
    void await_resume() const noexcept {}
};
} // namespace detail

namespace Tasks {

// The wait rules (engine/WaitRule.h) as task waits; a token cancels the task at the wait.
detail::WaitAwaiter NextFrame(CancelToken token = {});
// Scaled seconds.
detail::WaitAwaiter Delay(float seconds, CancelToken token = {});
// Unscaled seconds.
detail::WaitAwaiter DelayReal(float seconds, CancelToken token = {});
detail::WaitAwaiter EndOfFrame(CancelToken token = {});
// Goes on at once when the condition already holds, else checked every routines pass.
detail::WaitAwaiter Until(std::function<bool()> condition, CancelToken token = {});
detail::WaitAwaiter While(std::function<bool()> condition, CancelToken token = {});

// A task completed by a callback-driven operation: start receives the source and hands
// it to the operation's completion (SetResult / SetException).
template <class T, class F> Task<T> FromCallback(F&& start) {
    CompletionSource<T> source;
    start(source);
    return source.Task();
}

// Every result in argument order once all have finished; the first error (in argument
// order) is rethrown.
template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> out;
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            out.push_back(co_await t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return out;
}
Task<void> WhenAll(std::vector<Task<void>> tasks);

void LogTaskError(const std::string& what, const std::string& message);

// Started and not awaited: the task runs to its end; an error it ends with is logged.
template <class T> void Run(const Task<T>& task, std::string what = "task") {
    auto state = task.State();
    if (!state) return;
    std::weak_ptr<detail::TaskState<T>> weak = state;
    state->OnDone([weak, what] {
        auto s = weak.lock();
        if (!s || s->status != TaskStatus::Faulted) return;
        s->observed = true;
        std::string message = "unknown error";
        try {
            std::rethrow_exception(s->error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        LogTaskError(what, message);
    });
}

// For a task: goes on once the task has ended, in whatever state; the token cancels the
// waiting task at this wait. Await it as a named local: a condition lambda written inside
// the co_await expression is destroyed twice by the compiler we build with.
template <class T> detail::WaitAwaiter Ended(const Task<T>& task, CancelToken token = {}) {
    auto state = task.State();
    return Until([state] { return !state || state->Done(); }, std::move(token));
}

// For an engine routine: waits until the task has ended, in whatever state (checked in
// each routines pass after the wait began).
template <class T> engine::Wait Done(const Task<T>& task) {
    auto state = task.State();
    return engine::Until([state] { return !state || state->Done(); });
}

// Frames suspended now (for tests).
size_t SuspendedCount();

} // namespace Tasks
} // namespace platform
