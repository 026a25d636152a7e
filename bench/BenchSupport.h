// Helpers the frame benches share: the thread's own clock, medians and the current
// procedure of the booted game.
#pragma once
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "platform/PlatformTypes.h"

#include "framework/Framework.h"
#include "framework/Procedure.h"
#include "game/Game.h"
#include "shell/procedures/ProcedureBase.h"

namespace bench {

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

} // namespace bench
