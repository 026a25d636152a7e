#include "engine/Routine.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/NestedScratch.h"
#include "engine/Runtime.h"
#include "engine/SpareNodes.h"
#include "engine/Time.h"

namespace engine {
namespace detail {

struct RoutineRecord {
    static void* operator new(std::size_t bytes) { return TakeKeptMemory(bytes); }
    static void operator delete(void* record, std::size_t bytes) noexcept { GiveKeptMemory(record, bytes); }

    uint64_t id = 0;
    Ref<Component> owner;
    const GameObject* object = nullptr; // owner's object, for stopping by object
    Routine::Handle top;                // outermost frame (owns the nested ones)
    Routine::Handle current;            // innermost frame, the one to resume
    bool running = false;               // inside resume: freeing must wait
    bool stopRequested = false;
    bool waiting = false;
    WaitRule wait = WaitRule::NextFrame();
};

namespace {

constexpr std::size_t kSpareRoutineNodes = 256;

class Scheduler {
public:
    using Records = std::map<uint64_t, std::unique_ptr<RoutineRecord>, std::less<uint64_t>,
                             KeptAllocator<std::pair<const uint64_t, std::unique_ptr<RoutineRecord>>>>;
    Records records; // by start order, records and nodes in kept memory
    // Finished routines' nodes for the next ones: a routine started in play (a form's fade)
    // then needs no node of a size everything else shares.
    SpareNodes<Records> spare{kSpareRoutineNodes};
    uint64_t nextId = 1;
    uint64_t fixedCount = 0;
    Runtime* runtime = nullptr;

    RoutineRecord* Find(uint64_t id) {
        auto it = records.find(id);
        return it == records.end() ? nullptr : it->second.get();
    }

    void Free(uint64_t id) {
        auto it = records.find(id);
        if (it == records.end()) return;
        // Take it out first: destructors of the frame's locals may start or stop routines.
        std::unique_ptr<RoutineRecord> rec = std::move(it->second);
        spare.Keep(records.extract(it));
        if (rec->top) rec->top.destroy();
    }

    void Stop(uint64_t id) {
        RoutineRecord* rec = Find(id);
        if (!rec) return;
        if (rec->running) {
            rec->stopRequested = true;
            return;
        }
        Free(id);
    }

    bool OwnerGone(const RoutineRecord& rec) const {
        Component* c = rec.owner.Get();
        if (!c) return true;
        GameObject* o = c->gameObject();
        return !o || !o->IsAlive() || !o->IsActiveInTree();
    }

    // Runs the routine until its next wait or its end.
    void Resume(uint64_t id) {
        RoutineRecord* rec = Find(id);
        if (!rec) return;
        rec->waiting = false;
        rec->running = true;
        // The wait is over: its condition and what it captured go now, not at the next wait
        // (while running, so a stop from their destructors waits).
        rec->wait = WaitRule::NextFrame();
        rec->current.resume();
        rec = Find(id); // the routine may have freed itself through a nested stop
        if (!rec) return;
        rec->running = false;
        if (rec->top.done()) {
            if (rec->top.promise().error) {
                try {
                    std::rethrow_exception(rec->top.promise().error);
                } catch (const std::exception& e) {
                    Log::Exception(std::string("routine ended by an exception: ") + e.what());
                } catch (...) {
                    Log::Exception("routine ended by an unknown exception");
                }
            }
            Free(id);
            return;
        }
        if (rec->stopRequested) Free(id);
    }

    // The waiting routines' ids, in a list whose storage is handed back after the pass.
    std::vector<uint64_t> Snapshot() {
        std::vector<uint64_t> ids = std::move(spareIds);
        ids.clear();
        for (auto& [id, rec] : records)
            if (rec->waiting) ids.push_back(id);
        return ids;
    }
    void Recycle(std::vector<uint64_t>& ids) { spareIds = std::move(ids); }
    std::vector<uint64_t> spareIds;

    // Drops a record whose owner died or left the hierarchy without telling us.
    bool DropIfOwnerGone(RoutineRecord* rec) {
        if (!OwnerGone(*rec)) return false;
        Free(rec->id);
        return true;
    }

    void RoutinesPass() {
        auto ids = Snapshot();
        for (uint64_t id : ids) {
            RoutineRecord* rec = Find(id);
            if (!rec || !rec->waiting || DropIfOwnerGone(rec)) continue;
            // The condition may stop this very routine.
            if (rec->wait.CheckInRoutinesPass() && Find(id)) Resume(id);
        }
        Recycle(ids);
    }

    void EndOfFramePass() {
        auto ids = Snapshot();
        for (uint64_t id : ids) {
            RoutineRecord* rec = Find(id);
            if (!rec || !rec->waiting || rec->wait.GetKind() != WaitRule::Kind::EndOfFrame) continue;
            if (DropIfOwnerGone(rec)) continue;
            if (rec->wait.DueAtEndOfFrame()) Resume(id);
        }
        Recycle(ids);
    }

    void FixedStepPass() {
        ++fixedCount;
        auto ids = Snapshot();
        for (uint64_t id : ids) {
            RoutineRecord* rec = Find(id);
            if (!rec || !rec->waiting || rec->wait.GetKind() != WaitRule::Kind::FixedStep) continue;
            if (DropIfOwnerGone(rec)) continue;
            if (rec->wait.DueAtFixedStep(fixedCount)) Resume(id);
        }
        Recycle(ids);
    }
};

std::unique_ptr<Scheduler>& CurrentScheduler() {
    static std::unique_ptr<Scheduler> s;
    return s;
}

} // namespace

void StopRoutinesOnObject(const GameObject* object) {
    auto& s = CurrentScheduler();
    if (!s || !object) return;
    // A stop may run a frame's destructors, which may stop routines in turn.
    NestedScratch<std::vector<uint64_t>> scratch;
    std::vector<uint64_t>& ids = scratch.Get();
    ids.clear();
    for (auto& [id, rec] : s->records)
        if (rec->object == object) ids.push_back(id);
    for (uint64_t id : ids)
        s->Stop(id);
}

size_t RunningRoutineCount() {
    return CurrentScheduler() ? CurrentScheduler()->records.size() : 0;
}

void InstallRoutines(Runtime& runtime) {
    CurrentScheduler() = std::make_unique<Scheduler>();
    CurrentScheduler()->runtime = &runtime;
    // Fixed-step waits resume after physics and OnFixedStep of the same step.
    runtime.AddHook(
        Phase::FixedSteps, [] { CurrentScheduler()->FixedStepPass(); }, 1000, "routines (fixed step)");
    runtime.AddHook(
        Phase::Routines, [] { CurrentScheduler()->RoutinesPass(); }, -100, "routines");
    // End-of-frame waits resume before the pending destroys are carried out.
    runtime.AddHook(
        Phase::EndOfFrame, [] { CurrentScheduler()->EndOfFramePass(); }, -1000, "routines (end of frame)");
    // Frames go before the scenes so no routine outlives the components it captured.
    runtime.AddShutdownHook([] {
        auto s = std::move(CurrentScheduler());
        while (!s->records.empty())
            s->Free(s->records.begin()->first);
    });
}

} // namespace detail

using detail::CurrentScheduler;
using detail::RoutineRecord;

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = m_Handle.promise();
    child.parent = parent;
    child.record = parent.promise().record;
    if (child.record) child.record->current = m_Handle;
    return m_Handle;
}

void Routine::await_resume() const {
    if (m_Handle && m_Handle.promise().error) std::rethrow_exception(m_Handle.promise().error);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.record) p.record->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
    return m_Id != 0 && CurrentScheduler() && CurrentScheduler()->Find(m_Id) != nullptr;
}

RoutineHandle::Awaiter RoutineHandle::operator co_await() const {
    // Done once the scheduler no longer knows it.
    return Awaiter(
        WaitRule::Until([id = m_Id] { return !CurrentScheduler() || !CurrentScheduler()->Find(id); }));
}

void Wait::await_suspend(Routine::Handle h) {
    RoutineRecord* rec = h.promise().record;
    if (!rec) return; // not run by the scheduler: never resumed
    rec->wait = std::move(m_Rule);
    rec->wait.Begin(CurrentScheduler() ? CurrentScheduler()->fixedCount : 0);
    rec->waiting = true;
}

Wait NextFrame() {
    return Wait(WaitRule::NextFrame());
}
Wait Seconds(float s) {
    return Wait(WaitRule::Seconds(s));
}
Wait RealSeconds(float s) {
    return Wait(WaitRule::RealSeconds(s));
}
Wait EndOfFrame() {
    return Wait(WaitRule::EndOfFrame());
}
Wait FixedStep() {
    return Wait(WaitRule::FixedStep());
}
Wait Until(std::function<bool()> predicate) {
    return Wait(WaitRule::Until(std::move(predicate)));
}
Wait While(std::function<bool()> predicate) {
    return Wait(WaitRule::While(std::move(predicate)));
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    auto& s = CurrentScheduler();
    if (!routine.Valid()) {
        Log::Error("StartRoutine: empty routine");
        return {};
    }
    if (!s) {
        Log::Error("StartRoutine: no runtime is running");
        return {};
    }
    if (!owner || !owner->IsAlive()) {
        Log::Error("StartRoutine: the owner component is missing");
        return {};
    }
    GameObject* object = owner->gameObject();
    if (!object || !object->IsActiveInTree()) {
        Log::Error("StartRoutine: cannot start a routine on inactive object '" +
                   (object ? object->name() : "") + "'");
        return {};
    }
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = s->nextId++;
    rec->owner = Ref<Component>(owner);
    rec->object = object;
    rec->top = routine.Release();
    rec->current = rec->top;
    rec->top.promise().record = rec.get();
    uint64_t id = rec->id;
    s->spare.Insert(s->records, id) = std::move(rec);
    s->Resume(id);
    return RoutineHandle(id);
}

void StopRoutine(RoutineHandle handle) {
    if (CurrentScheduler() && handle) CurrentScheduler()->Stop(handle.Id());
}

void StopAllRoutines(Component* owner) {
    auto& s = CurrentScheduler();
    if (!s || !owner) return;
    NestedScratch<std::vector<uint64_t>> scratch;
    std::vector<uint64_t>& ids = scratch.Get();
    ids.clear();
    for (auto& [id, rec] : s->records)
        if (rec->owner.Raw() == owner) ids.push_back(id);
    for (uint64_t id : ids)
        s->Stop(id);
}

} // namespace engine
