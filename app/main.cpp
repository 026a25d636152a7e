// The executable: builds the launcher scene and runs the frame loop, headless or in a window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/Procedure.h"
#include "platform/PlatformTypes.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/BuildInfo.h"
#include "shell/GameEntry.h"
#include "shell/GameTypes.h"
#include "shell/Launcher.h"
#include "shell/procedures/ProcedureBase.h"

namespace {
struct Options {
    bool headless = false;
    long frames = -1;
    double seconds = -1.0;
    std::string dataDir;
    std::string contentDir;
    float step = 1.f / 60.f;
};

void Usage() {
    std::printf(
        "usage: antcolony [--headless] [--frames N] [--seconds S] [--data-dir DIR] [--content-dir DIR]\n");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "antcolony: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = next("--frames");
            if (!v) return false;
            o.frames = std::strtol(v, nullptr, 10);
        } else if (a == "--seconds") {
            const char* v = next("--seconds");
            if (!v) return false;
            o.seconds = std::strtod(v, nullptr);
        } else if (a == "--data-dir") {
            const char* v = next("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--content-dir") {
            const char* v = next("--content-dir");
            if (!v) return false;
            o.contentDir = v;
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "antcolony: unknown option %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) return 2;
    engine::Log::SetEcho(true);
    engine::App::SetContentDir(opt.contentDir.empty() ? ANT_CONTENT_DIR : opt.contentDir);
    engine::App::SetDataDir(opt.dataDir.empty() ? engine::App::DefaultDataDir() : opt.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(engine::App::DataDir(), ec);
    if (ec) {
        std::fprintf(stderr, "antcolony: cannot create data folder %s: %s\n", engine::App::DataDir().c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (!opt.headless) {
        // No window back end yet: run headless and say so.
        engine::Log::Warn("no window back end in this build; running headless");
        opt.headless = true;
    }
    if (opt.frames < 0 && opt.seconds < 0) opt.frames = 600;

    engine::RegisterEngineTypes();
    platform::RegisterPlatformTypes();
    Moru::RegisterGameTypes();
    engine::Runtime runtime;
    if (!Moru::Launcher::Build()) {
        std::fprintf(stderr, "antcolony: the launcher scene could not be built\n");
        return 1;
    }
    if (opt.frames >= 0)
        runtime.RunFrames(int(opt.frames), opt.step);
    else
        runtime.RunGameSeconds(float(opt.seconds), opt.step);

    std::string procedure = "none";
    if (auto* procedures = Moru::GameEntry::Procedure(); procedures && procedures->CurrentProcedure())
        procedure = Moru::ProcedureTypes::NameOf(procedures->CurrentProcedure());
    // What the save holds: the logins count every start, the play time every frame.
    int logins = 0;
    double played = 0.0;
    if (auto* archive = Moru::ArchiveMgr::Existing(); archive && archive->SaveData()) {
        logins = archive->SaveData()->LoginCount;
        played = archive->SaveData()->gameLength;
    }
    std::printf("%s: headless run of %lld frames, %.2f s game time, procedure %s, logins %d, played %.1f s, "
                "%zu live components, back end %s\n",
                Moru::BuildInfo::Describe().c_str(), static_cast<long long>(engine::Time::frame),
                double(engine::Time::time), procedure.c_str(), logins, played,
                engine::World::Get().LiveCount(), runtime.Backend().Name().c_str());
    runtime.Quit();
    return 0;
}
