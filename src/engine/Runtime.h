#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"

namespace engine {

// The phases of one frame, in the order they run. Higher layers hook into them;
// nothing else drives the game.
enum class Phase : int {
    Clocks = 1,     // advance Time
    Input,          // sample devices, widget pointer dispatch
    FixedSteps,     // physics and OnFixedStep, while the accumulator allows
    Framework,      // framework services update (loads, events, state machines, forms, entities, sound)
    Components,     // OnStart then OnUpdate
    BehaviourTrees, // running trees tick
    Navigation,     // agents resolve paths and move
    Animation,      // animators advance, clip events
    LateUpdate,     // OnLateUpdate
    Routines,       // routines and awaitable tasks resume
    Tweens,         // tweens advance
    Render,         // layout pass, then the back end draws
    EndOfFrame,     // end-of-frame waits, pending destroys, finished unloads
};
const char* PhaseName(Phase phase);

// Owns the frame loop and the engine's world. One runtime at a time; tests create one
// per test, the executable one for the run. Destroying it tears every scene down.
class Runtime {
public:
    explicit Runtime(std::unique_ptr<IRenderBackend> backend = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // One frame with the given real step.
    void Step(float realSeconds);
    void RunFrames(int frames, float step = 1.f / 60.f);
    // Steps until the predicate holds (checked after each frame); false if it never did.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames, float step = 1.f / 60.f);
    // Steps until this much scaled game time has passed (at time scale 0: real time).
    void RunGameSeconds(float seconds, float step = 1.f / 60.f);

    // Hooks run in their phase by ascending order, then registration order. The fixed
    // steps phase calls its hooks once per fixed step.
    int AddHook(Phase phase, std::function<void()> fn, int order = 0, std::string name = {});
    void RemoveHook(int id);
    Phase CurrentPhase() const { return m_Phase; }
    bool InFrame() const { return m_InFrame; }
    int FixedStepsThisFrame() const { return m_FixedSteps; }

    IRenderBackend& Backend() { return *m_Backend; }
    void SetBackend(std::unique_ptr<IRenderBackend> backend);

    // Application events: every live component hears them.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    // OnAppQuit on every component, then scenes unload; the loop reports it should stop.
    void Quit();
    bool QuitRequested() const { return m_QuitRequested; }
    void RequestQuit() { m_QuitRequested = true; }

    // Callbacks run once at teardown, before scenes are destroyed (services hook here).
    int AddShutdownHook(std::function<void()> fn);

private:
    struct Hook {
        int id;
        Phase phase;
        int order;
        std::string name;
        std::function<void()> fn;
        bool removed = false;
    };
    static constexpr int kPhases = int(Phase::EndOfFrame) + 1;
    void RunPhase(Phase phase);
    void RebuildPhase(Phase phase);
    void SettleHooks();

    std::unique_ptr<IRenderBackend> m_Backend;
    // Hooks in the order added; per phase the run order, built when the hooks change.
    // Hooks added or removed while a phase runs are settled when it ends (a removed one
    // stays in memory until then, since it may be the one running).
    std::vector<std::unique_ptr<Hook>> m_Hooks;
    std::vector<Hook*> m_PhaseHooks[kPhases];
    bool m_PhaseDirty[kPhases] = {};
    bool m_HooksRemoved = false;
    int m_Running = 0;
    std::vector<std::pair<int, std::function<void()>>> m_ShutdownHooks;
    int m_NextHook = 1;
    Phase m_Phase = Phase::Clocks;
    bool m_InFrame = false;
    bool m_QuitRequested = false;
    float m_Accumulator = 0.f;
    int m_FixedSteps = 0;
    std::unique_ptr<DrawList> m_DrawList; // kept from frame to frame
};

// Engine subsystems hook themselves in here; called by the runtime's constructor.
void InstallEngineSystems(Runtime& runtime);

} // namespace engine
