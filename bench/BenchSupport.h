// Helpers the frame benches share: the thread's own clock, medians, the current
// procedure of the booted game, and timed runs of frames with the split of the worst.
#pragma once
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "platform/PlatformTypes.h"

#include "framework/Framework.h"
#include "framework/Procedure.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/Launcher.h"
#include "game/Game.h"
#include "shell/procedures/ProcedureBase.h"

namespace bench {

// A whole-number option of a bench's command line ("--runs 3"), kept at its least.
struct IntOption {
    const char* name;
    int* value;
    int least;
};

// Reads "--name N" pairs into their options; an unknown name is passed over.
inline void ReadIntOptions(int argc, char** argv, std::initializer_list<IntOption> options) {
    for (int i = 1; i + 1 < argc; i += 2)
        for (const IntOption& o : options)
            if (std::string(argv[i]) == o.name) *o.value = std::max(o.least, std::atoi(argv[i + 1]));
}

// The machine may be shared: besides the wall clock, the time this thread ran.
inline double ThreadMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A quiet game on our content with a data folder of its own (removed by the caller), and
// every component type registered.
inline std::filesystem::path PrepareGame(const std::string& name) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::App::SetContentDir(ANT_CONTENT_DIR);
    engine::App::SetDataDir(data.string());
    engine::Log::SetEcho(false);
    engine::Log::SetEnabled(false);
    engine::RegisterEngineTypes();
    platform::RegisterPlatformTypes();
    Moru::ComposeGame();
    return data;
}

inline std::string CurrentProcedure() {
    auto* procedures = framework::Svc<framework::ProcedureManager>();
    if (!procedures || !procedures->CurrentProcedure()) return {};
    return Moru::ProcedureTypes::NameOf(procedures->CurrentProcedure());
}

// Builds the launcher scene and runs until the colony has started; `beforeColony` runs
// once the scene change is reached (the save loaded, the colony not yet). False, with the
// reason on stderr under `who`, when a step is not reached.
template <class BeforeColony>
bool BootToColony(engine::Runtime& runtime, const char* who, float step, BeforeColony beforeColony) {
    if (!Moru::Launcher::Build()) {
        std::fprintf(stderr, "%s: the launcher scene could not be built\n", who);
        return false;
    }
    if (!runtime.RunUntil([] { return CurrentProcedure() == "ProcedureChangeScene"; }, 2000, step)) {
        std::fprintf(stderr, "%s: the scene change was not reached\n", who);
        return false;
    }
    beforeColony();
    if (!runtime.RunUntil(
            [] {
                auto* mgr = Moru::GameMgr::Existing();
                return mgr && mgr->IsStarted();
            },
            4000, step)) {
        std::fprintf(stderr, "%s: the colony did not start (%s)\n", who, CurrentProcedure().c_str());
        return false;
    }
    return true;
}

using Clock = std::chrono::steady_clock;
constexpr int kFirstPhase = int(engine::Phase::Clocks), kLastPhase = int(engine::Phase::EndOfFrame);

// Where a frame's time goes: each phase's hooks, timed from the first to the last, added
// up in `spent` (the clocks cost a little themselves).
struct PhaseClock {
    double spent[kLastPhase + 1] = {};
    Clock::time_point began;
    void Install(engine::Runtime& rt) {
        for (int p = kFirstPhase; p <= kLastPhase; ++p) {
            rt.AddHook(
                engine::Phase(p), [this] { began = Clock::now(); }, std::numeric_limits<int>::min());
            rt.AddHook(
                engine::Phase(p),
                [this, p] {
                    spent[p] += std::chrono::duration<double, std::micro>(Clock::now() - began).count();
                },
                std::numeric_limits<int>::max());
        }
    }
};

// Prints the phases that took half a microsecond or more, each divided by `frames`.
inline void PrintPhases(const char* title, const double* spent, double frames) {
    std::printf("  %s, us:", title);
    for (int p = kFirstPhase; p <= kLastPhase; ++p)
        if (spent[p] / frames >= 0.5)
            std::printf(" %s %.1f;", engine::PhaseName(engine::Phase(p)), spent[p] / frames);
    std::printf("\n");
}

struct FrameRun {
    std::vector<double> frames; // wall time of each, us
    double meanUs = 0.0, worstUs = 0.0, cpuUs = 0.0;
    // The most thread time one frame took: on a shared machine the worst wall time may be
    // time the thread waited.
    double worstCpuUs = 0.0;
    long long allocations = 0;
    std::vector<double> frameAllocations;    // of each frame
    double worstPhases[kLastPhase + 1] = {}; // the worst frame's split, with a phase clock
};

// Steps `frames` frames of `step` seconds: wall and thread time, the heap allocations the
// counter saw, and (given a phase clock) where the worst frame's time went.
// A bench runs frames far faster than real time, while a player's wall clock moves with
// every frame. A bench that wants the game's world as a player has it (what reads the wall
// clock, such as progress bars and cooldowns, ending with the game time it stands for)
// freezes the clock once booted; each frame then moves it by the frame's own step, as
// the game's own at-speed press player does.
inline void WallClockFollowsFrames() {
    engine::WallClock::SetNow(engine::WallClock::UtcTicks());
}
inline void StepFrame(engine::Runtime& runtime, float step) {
    runtime.Step(step);
    if (engine::WallClock::IsFrozen()) engine::WallClock::Advance(engine::Time::unscaledDt);
}
inline void RunFrames(engine::Runtime& runtime, int frames, float step) {
    for (int i = 0; i < frames && !runtime.QuitRequested(); ++i)
        StepFrame(runtime, step);
}

inline FrameRun TimeFrames(engine::Runtime& runtime, int frames, float step,
                           const std::atomic<long long>& allocations, PhaseClock* phases = nullptr) {
    FrameRun r;
    r.frames.reserve(size_t(frames));
    r.frameAllocations.reserve(size_t(frames));
    double before[kLastPhase + 1] = {};
    const long long allocated = allocations.load();
    const double cpu0 = ThreadMicros();
    for (int i = 0; i < frames; ++i) {
        if (phases) std::copy(std::begin(phases->spent), std::end(phases->spent), before);
        const long long allocatedBefore = allocations.load();
        const double cpuBefore = ThreadMicros();
        const auto t0 = Clock::now();
        runtime.Step(step);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        r.worstCpuUs = std::max(r.worstCpuUs, ThreadMicros() - cpuBefore);
        r.frameAllocations.push_back(double(allocations.load() - allocatedBefore));
        r.frames.push_back(us);
        if (engine::WallClock::IsFrozen()) engine::WallClock::Advance(engine::Time::unscaledDt);
        if (us > r.worstUs) {
            r.worstUs = us;
            if (phases)
                for (int p = kFirstPhase; p <= kLastPhase; ++p)
                    r.worstPhases[p] = phases->spent[p] - before[p];
        }
    }
    r.cpuUs = (ThreadMicros() - cpu0) / frames;
    r.allocations = allocations.load() - allocated;
    double total = 0.0;
    for (double us : r.frames)
        total += us;
    r.meanUs = total / frames;
    return r;
}

} // namespace bench
