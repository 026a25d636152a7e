/*
 * Parks suspended coroutine frames and resumes them from the engine's frame loop, then settles the
 * tasks they belong to. A waiting frame's record sits in a wait list that the routines or
 * end-of-frame hook checks. When a task ends, its continuations put the frames awaiting it on the
 * ready list, so they go on in a routines pass, not inside the call that finished the task.
 * Cancellation is polled: owners and tokens are read when a routines pass starts and again just
 * before a resume. Without InstallTasks for the current runtime, a frame is dropped at its first
 * suspending wait.
 */
#include "platform/Task.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace platform {

// ---- cancellation ----

int CancelToken::Register(std::function<void()> fn) const {
    if (!m_State || !fn) return 0;
    if (m_State->canceled) {
        fn();
        return 0;
    }
    // Ids start at 1, which leaves 0 free to mean that nothing was stored.
    int id = m_State->next++;
    m_State->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancelToken::Unregister(int id) const {
    if (m_State) std::erase_if(m_State->callbacks, [id](auto& c) { return c.first == id; });
}

void CancelSource::Cancel() {
    if (m_State->canceled) return;
    // Set before the callbacks run, so a nested Cancel returns at once and a Register made from a
    // callback runs its function immediately.
    m_State->canceled = true;
    // Moved out because a callback may call Unregister, which would otherwise erase from the list
    // being walked.
    auto callbacks = std::move(m_State->callbacks);
    m_State->callbacks.clear();
    for (auto& [id, fn] : callbacks)
        fn();
}

namespace detail {

bool FrameRecord::ShouldCancel() const {
    if (waitToken.IsCancellationRequested()) return true;
    for (auto& t : tokens)
        if (t.IsCancellationRequested()) return true;
    // An empty owner entry counts as a dead owner.
    for (auto& o : owners)
        if (!o || !o->alive) return true;
    return false;
}

// ---- task state ----

TaskStateBase::~TaskStateBase() {
    // An error counts as observed once it is awaited, read through Result or logged by Tasks::Run.
    // Otherwise it is reported here, when the last reference to the state goes.
    if (status == TaskStatus::Faulted && !observed) {
        std::string message = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
        }
        engine::Log::Error("Task: an error nobody awaited: " + message);
    }
}

void TaskStateBase::OnDone(std::function<void()> fn) {
    if (!fn) return;
    if (Done()) {
        fn();
        return;
    }
    continuations.push_back(std::move(fn));
}

void TaskStateBase::RunContinuations() {
    auto list = std::move(continuations);
    continuations.clear();
    for (auto& fn : list)
        fn();
}

// The first ending wins and later ones return false. Status and error are in place before the
// continuations run, so a continuation can read them, and an OnDone made from inside one runs at
// once.
bool TaskStateBase::TryFinish(TaskStatus s, std::exception_ptr e) {
    if (Done()) return false;
    status = s;
    error = std::move(e);
    RunContinuations();
    return true;
}

// FinalAwaiter calls this after destroying the frame, so the body's locals are gone before a
// continuation runs.
void TaskStateBase::FinishFromBody() {
    if (Done()) return;
    if (!error) {
        TryFinish(TaskStatus::Succeeded, nullptr);
        return;
    }
    // A cancellation that escapes the body ends the task as canceled, not failed.
    try {
        std::rethrow_exception(error);
    } catch (const TaskCanceled&) {
        TryFinish(TaskStatus::Canceled, nullptr);
        return;
    } catch (...) {
    }
    TryFinish(TaskStatus::Faulted, error);
}

void TaskStateBase::RethrowIfFailed() {
    if (status == TaskStatus::Faulted) std::rethrow_exception(error);
    if (status == TaskStatus::Canceled) throw TaskCanceled();
}

// ---- scheduler ----

namespace {
struct Installed {
    std::unique_ptr<Scheduler> scheduler;
    engine::Runtime* runtime = nullptr; // the one it runs in
    bool tornDown = false;
};
Installed& TaskSlot() {
    static Installed s;
    return s;
}
} // namespace

Scheduler* Scheduler::Current() {
    auto& s = TaskSlot();
    // The slot outlives a runtime, so a scheduler left from an earlier one is not handed out.
    if (!s.scheduler || s.tornDown || s.runtime != engine::Runtime::Current()) return nullptr;
    return s.scheduler.get();
}

void InstallTasks(engine::Runtime& runtime) {
    auto& slot = TaskSlot();
    if (slot.scheduler && slot.runtime == &runtime && !slot.tornDown) return; // once per runtime
    slot.scheduler = std::make_unique<Scheduler>();
    slot.runtime = &runtime;
    slot.tornDown = false;
    Scheduler* s = slot.scheduler.get();
    runtime.AddHook(
        engine::Phase::Routines, [s] { s->RunRoutines(); }, 100, "tasks");
    // Before the engine carries out the frame's destroys.
    runtime.AddHook(
        engine::Phase::EndOfFrame, [s] { s->RunEndOfFrame(); }, -100, "tasks end of frame");
    runtime.AddShutdownHook([&slot, s] {
        // A later install may have replaced this scheduler, and its slot must then stay as it is.
        if (slot.scheduler.get() != s) return;
        // Set before Reset, so that a task completed by a destructor in a dying frame finds no
        // current scheduler and queues nothing.
        slot.tornDown = true;
        s->Reset();
    });
}

void DropUnscheduled(const std::shared_ptr<FrameRecord>& rec) {
    auto& slot = TaskSlot();
    const bool tearingDown = slot.tornDown && slot.runtime == engine::Runtime::Current();
    if (!tearingDown)
        engine::Log::Error("Task: no task scheduler is installed in this runtime (InstallPlatformSystems); "
                           "the task is canceled at its first wait");
    rec->alive = false;
    auto mark = rec->markCanceled;
    // The awaiter that called this lives inside the frame, so it must not touch its own members
    // afterwards. The record survives through the caller's shared_ptr.
    rec->handle.destroy();
    rec->handle = nullptr;
    if (mark) mark();
}

void Scheduler::Register(const std::shared_ptr<FrameRecord>& rec) {
    m_Frames.push_back(rec);
}

void Scheduler::Schedule(const std::shared_ptr<FrameRecord>& rec) {
    m_Ready.push_back(rec);
}

void Scheduler::AddWait(const std::shared_ptr<FrameRecord>& rec, engine::WaitRule rule) {
    rule.Begin();
    auto& list = rule.GetKind() == engine::WaitRule::Kind::EndOfFrame ? m_EndWaits : m_Waits;
    list.push_back({rec, std::move(rule)});
}

void Scheduler::Cancel(const std::shared_ptr<FrameRecord>& rec) {
    if (!rec->alive) return;
    rec->alive = false;
    auto mark = rec->markCanceled;
    // The frame is dropped without running another step: only its locals' destructors run.
    if (rec->handle) rec->handle.destroy();
    rec->handle = nullptr;
    // Runs last, so whoever awaits the task goes on after the frame's locals are gone. The
    // function holds the task weakly and does nothing when no one keeps the state.
    if (mark) mark();
}

void Scheduler::Resume(const std::shared_ptr<FrameRecord>& rec) {
    // Queue entries can be stale: the frame may have been canceled since it was queued.
    if (!rec->alive || !rec->suspended) return;
    // Checked again because a frame resumed earlier in this pass may have canceled the token or
    // destroyed the owner.
    if (rec->ShouldCancel()) {
        Cancel(rec);
        return;
    }
    rec->suspended = false;
    // The token belonged to the wait that just ended and must not cancel the next one.
    rec->waitToken = CancelToken();
    // Nothing may use the frame after this, since a body that runs to its end destroys it.
    rec->handle.resume();
}

void Scheduler::RunRoutines() {
    // Frames whose owner died or whose token was canceled end before anything else runs.
    auto frames = m_Frames;
    // Walks a copy, because canceling runs destructors and continuations that may start tasks and
    // so grow m_Frames.
    for (auto& rec : frames)
        if (rec->alive && rec->suspended && rec->ShouldCancel()) Cancel(rec);
    std::erase_if(m_Frames, [](auto& r) { return !r->alive; });

    // Waits first (in the order they began), then continuations of finished tasks.
    auto waits = std::move(m_Waits);
    m_Waits.clear();
    // Due frames are resumed only after the rules are checked, so a wait begun by a resumed frame
    // is first checked in the next pass. With waits A, B, C and only B due, m_Waits becomes A, C,
    // then A, C, B if B waits again.
    std::vector<std::shared_ptr<FrameRecord>> due;
    for (auto& w : waits) {
        if (!w.rec->alive) continue;
        if (w.rule.CheckInRoutinesPass()) {
            due.push_back(w.rec);
        } else {
            m_Waits.push_back(std::move(w));
        }
    }
    for (auto& rec : due)
        Resume(rec);
    // Continuations scheduled while this runs join the same pass.
    for (size_t i = 0; i < m_Ready.size(); ++i) {
        // Copied, because the resumed frame may finish a task whose continuation appends to
        // m_Ready and reallocates it. The size is read again on each turn, so that new entry is
        // still reached.
        auto rec = m_Ready[i];
        Resume(rec);
    }
    m_Ready.clear();
}

void Scheduler::RunEndOfFrame() {
    std::vector<std::shared_ptr<FrameRecord>> due;
    auto waits = std::move(m_EndWaits);
    m_EndWaits.clear();
    for (auto& w : waits) {
        if (!w.rec->alive) continue;
        if (w.rule.DueAtEndOfFrame()) {
            due.push_back(w.rec);
        } else {
            m_EndWaits.push_back(std::move(w));
        }
    }
    // A task that finishes here only queues its awaiting frames; they resume in the next routines
    // pass.
    for (auto& rec : due)
        Resume(rec);
}

void Scheduler::Reset() {
    m_Ready.clear();
    m_Waits.clear();
    m_EndWaits.clear();
    auto frames = std::move(m_Frames);
    m_Frames.clear();
    for (auto& rec : frames) {
        // Only a suspended frame may be destroyed, so one that is running now is left alone.
        // Unlike Cancel, this does not mark the task as canceled.
        if (!rec->alive || !rec->suspended) continue;
        rec->alive = false;
        rec->handle.destroy();
        rec->handle = nullptr;
    }
}

size_t Scheduler::SuspendedCount() const {
    // Finished records stay in m_Frames until the next routines pass, hence the alive test.
    return size_t(
        std::count_if(m_Frames.begin(), m_Frames.end(), [](auto& r) { return r->alive && r->suspended; }));
}

} // namespace detail

// ---- waits ----

namespace Tasks {
namespace {
// The rule is not begun here but in AddWait, once the awaiting frame suspends.
detail::WaitAwaiter Make(engine::WaitRule rule, CancelToken token) {
    return detail::WaitAwaiter{std::move(rule), std::move(token)};
}
} // namespace

detail::WaitAwaiter NextFrame(CancelToken token) {
    return Make(engine::WaitRule::NextFrame(), std::move(token));
}
detail::WaitAwaiter Delay(float seconds, CancelToken token) {
    return Make(engine::WaitRule::Seconds(seconds), std::move(token));
}
detail::WaitAwaiter DelayReal(float seconds, CancelToken token) {
    return Make(engine::WaitRule::RealSeconds(seconds), std::move(token));
}
detail::WaitAwaiter EndOfFrame(CancelToken token) {
    return Make(engine::WaitRule::EndOfFrame(), std::move(token));
}
detail::WaitAwaiter Until(std::function<bool()> condition, CancelToken token) {
    return Make(engine::WaitRule::Until(std::move(condition)), std::move(token));
}
detail::WaitAwaiter While(std::function<bool()> condition, CancelToken token) {
    return Make(engine::WaitRule::While(std::move(condition)), std::move(token));
}

// The tasks are already running, so awaiting them in turn does not serialise them. Later ones are
// still awaited after an error, which also marks their errors as observed. If task 0 succeeds, 1
// is canceled and 2 fails, the TaskCanceled from 1 is rethrown and this task ends as canceled.
Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void LogTaskError(const std::string& what, const std::string& message) {
    engine::Log::Error(what + " failed: " + message);
}

size_t SuspendedCount() {
    auto* s = detail::Scheduler::Current();
    return s ? s->SuspendedCount() : 0;
}

} // namespace Tasks
} // namespace platform
