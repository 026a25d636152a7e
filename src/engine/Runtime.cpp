/*
 * Drives the game one frame at a time: Step advances the clocks, then runs each phase's hooks in a
 * fixed order, with drawing between the Render and EndOfFrame phases. Subsystems take part only
 * through hooks, which the constructor has installed after resetting time, world and scenes. Hook
 * changes made while a phase runs are only flagged, then settled once no phase is running. The Run
 * methods repeat Step until a count, condition or amount of time is reached. Component callbacks
 * are themselves hooks, which walk lists kept by the World.
 */
#include "engine/Runtime.h"

#include "engine/DebugGui.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/DebugGui.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {
Runtime*& CurrentRuntime() {
    static Runtime* r = nullptr;
    return r;
}
} // namespace

const char* PhaseName(Phase p) {
    switch (p) {
    case Phase::Clocks:
        return "clocks";
    case Phase::Input:
        return "input";
    case Phase::FixedSteps:
        return "fixed steps";
    case Phase::Framework:
        return "framework";
    case Phase::Components:
        return "components";
    case Phase::BehaviourTrees:
        return "behaviour trees";
    case Phase::Navigation:
        return "navigation";
    case Phase::Animation:
        return "animation";
    case Phase::LateUpdate:
        return "late update";
    case Phase::Routines:
        return "routines";
    case Phase::Tweens:
        return "tweens";
    case Phase::Render:
        return "render";
    case Phase::EndOfFrame:
        return "end of frame";
    }
    return "?";
}

// A null backend is replaced by a NullBackend, and SetBackend ignores null, so Backend() can
// dereference without a check. The runtime is made current before the systems install, so they can
// already reach it through Current().
Runtime::Runtime(std::unique_ptr<IRenderBackend> backend)
    : m_Backend(backend ? std::move(backend) : std::make_unique<NullBackend>()) {
    if (CurrentRuntime()) Log::Error("Runtime: a second runtime replaces the running one");
    CurrentRuntime() = this;
    Time::Reset();
    World::Get().Reset();
    Scenes::ResetForRuntime();
    InstallEngineSystems(*this);
}

Runtime::~Runtime() {
    // The list is moved out before it runs, here and in Quit, so hooks that Quit has already
    // called are not called again by the destructor.
    auto hooks = std::move(m_ShutdownHooks);
    m_ShutdownHooks.clear();
    for (auto& [id, fn] : hooks)
        fn();
    Scenes::TearDown();
    World::Get().Reset();
    for (auto& list : m_PhaseHooks)
        list.clear();
    m_Hooks.clear();
    // A second runtime may have taken over the pointer; its registration must survive this one's
    // end.
    if (CurrentRuntime() == this) CurrentRuntime() = nullptr;
}

Runtime* Runtime::Current() {
    return CurrentRuntime();
}

int Runtime::AddHook(Phase phase, std::function<void()> fn, int order, std::string name) {
    int id = m_NextHook++;
    // Each hook has its own allocation because the phase lists keep raw pointers, which must stay
    // valid when m_Hooks grows.
    m_Hooks.push_back(std::make_unique<Hook>(Hook{id, phase, order, std::move(name), std::move(fn)}));
    m_PhaseDirty[int(phase)] = true;
    if (!m_Running) RebuildPhase(phase);
    return id;
}

void Runtime::RemoveHook(int id) {
    for (auto& h : m_Hooks)
        if (h->id == id && !h->removed) {
            h->removed = true;
            m_HooksRemoved = true;
            m_PhaseDirty[int(h->phase)] = true;
        }
    if (!m_Running) SettleHooks();
}

void Runtime::RebuildPhase(Phase phase) {
    auto& list = m_PhaseHooks[int(phase)];
    list.clear();
    for (auto& h : m_Hooks)
        if (h->phase == phase && !h->removed) list.push_back(h.get());
    // By order, then as added.
    std::stable_sort(list.begin(), list.end(),
                     [](const Hook* a, const Hook* b) { return a->order < b->order; });
    m_PhaseDirty[int(phase)] = false;
}

// Rebuilding comes before erasing: RemoveHook marked the phase dirty, so the rebuild drops the
// pointers to removed hooks before those hooks are freed.
void Runtime::SettleHooks() {
    for (int p = 0; p < kPhases; ++p)
        if (m_PhaseDirty[p]) RebuildPhase(Phase(p));
    if (m_HooksRemoved) {
        std::erase_if(m_Hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
        m_HooksRemoved = false;
    }
}

int Runtime::AddShutdownHook(std::function<void()> fn) {
    int id = m_NextHook++;
    m_ShutdownHooks.emplace_back(id, std::move(fn));
    return id;
}

void Runtime::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    if (backend) m_Backend = std::move(backend);
}

void Runtime::RunPhase(Phase phase) {
    m_Phase = phase;
    // The list stays as it is while it runs: hooks added now wait for the phase's next
    // run, hooks removed now are skipped.
    ++m_Running;
    // Settling happens in a destructor, so it also runs if an exception leaves the loop. The count
    // lets phases nest: if a hook calls Step, the inner phases end without rebuilding the list the
    // outer one is still walking.
    struct Done {
        Runtime& rt;
        ~Done() {
            if (--rt.m_Running == 0) rt.SettleHooks();
        }
    } done{*this};
    const auto& list = m_PhaseHooks[int(phase)];
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]->removed)
            RunGuarded([&] { list[i]->fn(); },
                       [&] { return std::string(PhaseName(phase)) + " hook '" + list[i]->name + "'"; });
}

void Runtime::Step(float realSeconds) {
    m_InFrame = true;
    // 1. clocks
    m_Phase = Phase::Clocks;
    // A negative step counts as zero. Only realSinceStart takes the full step; the other clocks
    // are capped. With maxDt 0.1, timeScale 2 and a 0.5 s hitch, unscaledDt is 0.1, dt is 0.2 and
    // realSinceStart grows by 0.5.
    float real = std::max(0.f, realSeconds);
    Time::unscaledDt = std::min(real, Time::maxDt);
    Time::dt = Time::unscaledDt * std::max(0.f, Time::timeScale);
    Time::time += Time::dt;
    Time::unscaledTime += Time::unscaledDt;
    Time::realSinceStart += real;
    Time::frame += 1;
    m_Accumulator += Time::dt;
    RunPhase(Phase::Clocks);
    // 2. input
    RunPhase(Phase::Input);
    // 3. fixed steps, as many as the accumulator holds
    m_FixedSteps = 0;
    // The margin lets a step run when float rounding leaves the accumulator a hair short of
    // fixedDt. That can take the remainder slightly below zero, hence the reset after the loop.
    // With fixedDt 0.02, a dt of 0.05 on an empty accumulator runs two steps and carries about
    // 0.01 over.
    const float eps = 1e-6f;
    while (Time::fixedDt > 0.f && m_Accumulator + eps >= Time::fixedDt) {
        m_Accumulator -= Time::fixedDt;
        ++m_FixedSteps;
        RunPhase(Phase::FixedSteps);
    }
    if (m_Accumulator < 0.f) m_Accumulator = 0.f;
    // 4 .. 13
    for (Phase p : {Phase::Framework, Phase::Components, Phase::BehaviourTrees, Phase::Navigation,
                    Phase::Animation, Phase::LateUpdate, Phase::Routines, Phase::Tweens})
        RunPhase(p);
    RunPhase(Phase::Render);
    m_Backend->BeginFrame();
    if (m_Backend->WantsDrawList()) {
        if (!m_DrawList) m_DrawList = std::make_unique<DrawList>();
        BuildDrawList(*m_DrawList);
        m_Backend->Draw(*m_DrawList);
    }
    m_Backend->EndFrame();
    RunPhase(Phase::EndOfFrame);
    m_InFrame = false;
}

void Runtime::RunFrames(int frames, float step) {
    for (int i = 0; i < frames && !m_QuitRequested; ++i)
        Step(step);
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, int maxFrames, float step) {
    // Tested before any step, so a condition that already holds costs no frame.
    if (predicate()) return true;
    for (int i = 0; i < maxFrames && !m_QuitRequested; ++i) {
        Step(step);
        if (predicate()) return true;
    }
    return false;
}

void Runtime::RunGameSeconds(float seconds, float step) {
    if (step <= 0.f) return;
    bool scaled = Time::timeScale > 0.f;
    // An upper bound on frames, with ten to spare, which ends the loop even if the time scale
    // drops to zero midway and dt stops adding up. For 2 s at step 0.0625 (within maxDt) and time
    // scale 0.5, 64 frames are needed and 74 allowed.
    long guard = long(std::ceil(seconds / std::min(step, Time::maxDt) /
                                std::max(1e-3f, scaled ? Time::timeScale : 1.f))) +
                 10;
    // The steps are summed here in double: the float clocks drift by more than a rounding
    // margin over a few hundred frames, which would run one frame too many.
    double passed = 0.0;
    while (!m_QuitRequested && guard-- > 0) {
        if (passed + 1e-6 >= seconds) break;
        Step(step);
        passed += scaled ? Time::dt : Time::unscaledDt;
    }
}

void Runtime::NotifyPause(bool paused) {
    // Works on a snapshot and tests each reference just before its call, since a callback may
    // change which components exist.
    for (auto& c : World::Get().Snapshot())
        if (auto* p = c.Get()) p->OnAppPause(paused);
}

void Runtime::NotifyFocus(bool focused) {
    for (auto& c : World::Get().Snapshot())
        if (auto* p = c.Get()) p->OnAppFocus(focused);
}

void Runtime::Quit() {
    if (m_QuitRequested) return;
    for (auto& c : World::Get().Snapshot())
        if (auto* p = c.Get()) p->OnAppQuit();
    // Loaded scenes go first, while the services still exist.
    for (Scene* s : Scenes::All())
        if (s != Scenes::Launcher() && s != Scenes::Persistent()) Scenes::Unload(s);
    // Runs after the unloads above, so code that runs as those scenes go can still use the
    // services these hooks shut down.
    auto hooks = std::move(m_ShutdownHooks);
    m_ShutdownHooks.clear();
    for (auto& [id, fn] : hooks)
        fn();
    m_QuitRequested = true;
}

// ---- engine systems owned by the core: component updates and destroys ----

void InstallCoreSystems(Runtime& rt) {
    // Each walk takes the components created before it began (see CallbackList).
    rt.AddHook(
        Phase::FixedSteps,
        [] {
            // Components get their first OnStart in the later Components phase, so one created
            // before this frame's fixed steps misses them. Order 50 puts this ahead of the
            // fixed-step routine waits at 1000.
            World::Get().FixedSteps().Walk(World::Get().LastSequence(), [](Component* c) {
                if (c->HasStarted() && c->IsEnabledCalled())
                    RunGuarded([c] { c->OnFixedStep(); }, [c] { return c->TypeName() + ".OnFixedStep"; });
            });
        },
        50, "OnFixedStep");
    rt.AddHook(
        Phase::Components,
        [] {
            World& w = World::Get();
            // One limit serves both walks: a component created inside an OnStart gets neither
            // OnStart nor OnUpdate until the next frame, while one started here is updated in this
            // same frame.
            const uint64_t upTo = w.LastSequence();
            w.Starts().Walk(upTo, [](Component* c) {
                if (!c->HasStarted() && c->IsEnabledCalled()) {
                    // Marked before the call, so an OnStart that throws is not tried again next
                    // frame.
                    World::MarkStarted(c);
                    RunGuarded([c] { c->OnStart(); }, [c] { return c->TypeName() + ".OnStart"; });
                }
            });
            w.Updates().Walk(upTo, [](Component* c) {
                if (c->HasStarted() && c->IsEnabledCalled())
                    RunGuarded([c] { c->OnUpdate(); }, [c] { return c->TypeName() + ".OnUpdate"; });
            });
        },
        0, "components");
    rt.AddHook(
        Phase::LateUpdate,
        [] {
            World::Get().LateUpdates().Walk(World::Get().LastSequence(), [](Component* c) {
                if (c->HasStarted() && c->IsEnabledCalled())
                    RunGuarded([c] { c->OnLateUpdate(); }, [c] { return c->TypeName() + ".OnLateUpdate"; });
            });
        },
        0, "late update");
    // Order 100 draws overlays after the OnLateUpdate hook at 0, so they show its results.
    rt.AddHook(
        Phase::LateUpdate,
        [] {
            if (!DebugGui::Enabled()) return;
            DebugGui::NewFrame();
            World::Get().DebugOverlays().Walk(World::Get().LastSequence(), [](Component* c) {
                if (c->HasStarted() && c->IsEnabledCalled()) c->OnDebugOverlay();
            });
        },
        100, "debug overlay");
    rt.AddHook(
        Phase::EndOfFrame,
        [] {
            // Delays tick before the flush, so a destroy that one of them queues is carried out
            // this frame. End-of-frame routines, at order -1000, have resumed by now and still saw
            // the objects about to go.
            World::Get().TickDelays(Time::dt);
            World::Get().FlushDestroys();
            Scenes::FinishQueuedUnloads();
        },
        100, "destroys and unloads");
}

} // namespace engine
