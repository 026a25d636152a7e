// The executable: builds the launcher scene and runs the frame loop, headless or in a window.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/AtomicFile.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RenderBackend.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/WindowModule.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/Procedure.h"
#include "game/PressScript.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/BuildInfo.h"
#include "game/Game.h"
#include "game/ScreenLayer.h"
#include "shell/Launcher.h"
#include "shell/procedures/ProcedureBase.h"
#include "shell/procedures/ProcedureLoadConfig.h"

namespace {
// The window back end's module, beside the program.
constexpr const char* kWindowModule = "antcolony-window.so";

struct Options {
    bool headless = false;
    long frames = -1;
    double seconds = -1.0;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;
    std::vector<engine::WindowRun::Tap> taps;
    std::string signalShot; // --screenshot-on-signal: a picture at each SIGUSR1, at real time
    float step = 1.f / 60.f;
    // The player's presses from a script file, headless; the log's debug traces.
    std::string presses;
    bool verbose = false;
};

void Usage(std::FILE* to) {
    std::fprintf(
        to, "usage: antcolony [--headless] [--frames N | --seconds S] [--data-dir DIR] [--content-dir DIR]\n"
            "                 [--screenshot FILE --frames N [--tap X,Y@FRAME[-RELEASE]]...]\n"
            "                 [--screenshot-on-signal FILE]\n"
            "                 [--headless --presses FILE] [--verbose]\n");
}

bool Refuse(const std::string& message) {
    std::fprintf(stderr, "antcolony: %s\n", message.c_str());
    Usage(stderr);
    return false;
}

// The whole text must be a number above zero: "abc", "5x", "0" and "-3" are refused.
bool PositiveFrames(const char* text, long& out) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || v <= 0 || v > INT_MAX) return false;
    out = v;
    return true;
}
bool PositiveSeconds(const char* text, double& out) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(float(v)) || !(v > 0.0))
        return false;
    out = v;
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                Refuse(std::string(what) + " needs a value");
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = next("--frames");
            if (!v) return false;
            if (!PositiveFrames(v, o.frames))
                return Refuse(std::string("--frames needs a whole number above 0, not '") + v + "'");
        } else if (a == "--seconds") {
            const char* v = next("--seconds");
            if (!v) return false;
            if (!PositiveSeconds(v, o.seconds))
                return Refuse(std::string("--seconds needs a number above 0, not '") + v + "'");
        } else if (a == "--data-dir") {
            const char* v = next("--data-dir");
            if (!v) return false;
            o.dataDir = v;
        } else if (a == "--content-dir") {
            const char* v = next("--content-dir");
            if (!v) return false;
            o.contentDir = v;
        } else if (a == "--screenshot") {
            const char* v = next("--screenshot");
            if (!v) return false;
            o.screenshot = v;
        } else if (a == "--tap") {
            const char* v = next("--tap");
            if (!v) return false;
            engine::WindowRun::Tap t;
            char end = 0;
            const int n = std::sscanf(v, "%d,%d@%ld-%ld%c", &t.x, &t.y, &t.frame, &t.release, &end);
            if (n == 3) t.release = t.frame + 1;
            if ((n != 3 && n != 4) || t.x < 0 || t.y < 0 || t.frame <= 0 || t.release <= t.frame)
                return Refuse(
                    std::string("--tap needs X,Y@FRAME or X,Y@FRAME-RELEASE (pixels from the top left, "
                                "frames above 0, the release after the press), not '") +
                    v + "'");
            o.taps.push_back(t);
        } else if (a == "--screenshot-on-signal") {
            const char* v = next("--screenshot-on-signal");
            if (!v) return false;
            o.signalShot = v;
        } else if (a == "--presses") {
            const char* v = next("--presses");
            if (!v) return false;
            o.presses = v;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            Usage(stdout);
            std::exit(0);
        } else {
            return Refuse("unknown option " + a);
        }
    }
    if (o.frames > 0 && o.seconds > 0) return Refuse("--frames and --seconds cannot be used together");
    if (!o.screenshot.empty()) {
        if (o.frames < 0) return Refuse("--screenshot needs --frames N (the frame to keep)");
        if (o.headless) return Refuse("--screenshot draws a window and cannot be used with --headless");
    }
    if (!o.taps.empty() && o.screenshot.empty()) return Refuse("--tap plays only in a --screenshot run");
    if (!o.signalShot.empty() && (o.headless || !o.screenshot.empty()))
        return Refuse(
            "--screenshot-on-signal plays at real time in a window: not with --headless or --screenshot");
    if (!o.presses.empty() && !o.headless) return Refuse("--presses plays only in a --headless run");
    return true;
}

// Makes sure a file can be written before the run spends its frames.
bool Writable(const std::string& path) {
    const bool existed = std::filesystem::exists(path);
    std::ofstream f(path, std::ios::binary | std::ios::app);
    const bool ok = bool(f);
    f.close();
    if (ok && !existed) std::filesystem::remove(path);
    return ok;
}

// The picture kept last and its layer file beside it (FILE.texts.json), each written whole
// under a temporary name and renamed, so a reader never sees half of one.
bool WriteShot(engine::IWindowModule& windows, const std::string& path, long shot, std::string& error) {
    const std::string part = path + ".tmp";
    if (!windows.SaveCapture(part, error)) return false;
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    engine::PosixFileWriter writer;
    if (!engine::file::WriteAtomically(path + ".texts.json",
                                       Moru::ScreenLayerJson(windows.CapturedTextsJson(), shot), writer)) {
        error = "cannot write its layer file";
        return false;
    }
    return true;
}

// Pictures asked for by SIGUSR1 while the game runs (the handler only counts them).
std::atomic<int> g_ShotsAsked{0};
extern "C" void AskForShot(int) {
    g_ShotsAsked.fetch_add(1, std::memory_order_relaxed);
}

// Why the start-up chain stopped before the game could run, or empty.
std::string StartupStopReason() {
    auto* procedures = framework::Svc<framework::ProcedureManager>();
    auto* loading =
        procedures ? dynamic_cast<Moru::ProcedureLoadConfig*>(procedures->CurrentProcedure()) : nullptr;
    if (!loading || loading->FailedLoads().empty()) return {};
    return loading->FailedLoads().front();
}
} // namespace

int main(int argc, char** argv) {
    // A start-up makes most of its memory at once, on the main thread and the loader
    // threads: each heap grows a few megabytes at a time rather than page by page (every
    // growth of a thread's heap takes the process's memory lock that page faults wait on).
    mallopt(M_TOP_PAD, 4 << 20);
    Options opt;
    if (!Parse(argc, argv, opt)) return 2;
    const bool signalShots = !opt.signalShot.empty();
    if (signalShots) {
        // Before anything slow: a signal that came before the handler would end the game.
        struct sigaction sa {};
        sa.sa_handler = AskForShot;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &sa, nullptr);
    }
    std::vector<Moru::PressStep> presses;
    if (!opt.presses.empty()) {
        std::string error;
        if (!Moru::ReadPressScript(opt.presses, presses, error)) {
            Refuse(error);
            return 2;
        }
    }
    engine::Log::SetEcho(true);
    engine::Log::SetVerbose(opt.verbose);
    engine::App::SetContentDir(opt.contentDir.empty() ? ANT_CONTENT_DIR : opt.contentDir);
    engine::App::SetDataDir(opt.dataDir.empty() ? engine::App::DefaultDataDir() : opt.dataDir);
    {
        // A new folder is synced into its parent, or a power cut could take it with the save inside.
        engine::PosixFileWriter writer;
        std::string error;
        if (!engine::file::CreateDirectories(engine::App::DataDir(), writer, error)) {
            std::fprintf(stderr, "antcolony: cannot create data folder %s: %s\n",
                         engine::App::DataDir().c_str(), error.c_str());
            return 1;
        }
    }
    const bool screenshot = !opt.screenshot.empty();
    const std::string shotPath = screenshot ? opt.screenshot : opt.signalShot;
    const std::string textsPath = shotPath + ".texts.json";
    const char* shotOption = screenshot ? "--screenshot" : "--screenshot-on-signal";
    if ((screenshot || signalShots) && (!Writable(shotPath) || !Writable(textsPath))) {
        std::fprintf(stderr, "antcolony: cannot write the screenshot to %s\n", shotPath.c_str());
        return 1;
    }
    // A window when a display is there; SDL's offscreen and dummy drivers are none. The
    // window back end is a module beside the program, opened only here.
    std::unique_ptr<engine::IRenderBackend> window;
    engine::IWindowModule* windows = nullptr;
    if (!opt.headless) {
        std::string driver, error;
        windows = engine::OpenWindowModule(kWindowModule, error);
        if (!windows) {
            if (screenshot || signalShots) {
                std::fprintf(stderr, "antcolony: %s needs the window: %s\n", shotOption, error.c_str());
                return 1;
            }
            engine::Log::Error("window: " + error + "; running headless");
        } else if (!windows->DisplayPresent(driver)) {
            if (screenshot || signalShots) {
                std::fprintf(stderr, "antcolony: %s needs a display; there is none (SDL video driver '%s')\n",
                             shotOption, driver.c_str());
                return 1;
            }
            engine::Log::Info("no display (SDL video driver '" + driver + "'): running headless");
        } else if (!(error = windows->CheckFonts()).empty()) {
            std::fprintf(stderr, "antcolony: %s\n", error.c_str());
            return 1;
        } else if (!(window = windows->OpenWindow(error))) {
            if (screenshot || signalShots) {
                std::fprintf(stderr, "antcolony: %s\n", error.c_str());
                return 1;
            }
            engine::Log::Error("window: " + error + "; running headless");
        } else {
            engine::Log::Info("running in a window (SDL video driver '" + driver + "')");
        }
    }
    if (!window) {
        if (opt.headless) engine::Log::Info("running headless");
        // A press script without a length runs until its last step is played.
        if (opt.frames < 0 && opt.seconds < 0 && opt.presses.empty()) opt.frames = 600;
    }
    engine::Log::Info("save folder " + engine::App::DataDir());
    Moru::Launcher::ReadAhead(); // parsed while the types are registered and the game composed

    engine::RegisterEngineTypes();
    platform::RegisterPlatformTypes();
    Moru::ComposeGame();
    const bool inWindow = window != nullptr;
    engine::Runtime runtime(std::move(window));
    platform::InstallPlatformSystems(runtime);
    if (!Moru::Launcher::Build()) {
        std::fprintf(stderr, "antcolony: the launcher scene could not be built\n");
        return 1;
    }
    Moru::PressRunner* runner = presses.empty() && opt.presses.empty()
                                    ? nullptr
                                    : Moru::InstallPressRunner(std::move(presses), opt.presses);
    if (runner) {
        Moru::PlayPresses(runtime, *runner, opt.seconds, opt.frames, opt.step);
    } else if (inWindow) {
        engine::WindowRun run;
        run.frames = opt.frames;
        run.seconds = opt.seconds;
        run.fixedStep = screenshot;
        run.step = opt.step;
        run.captureFrame = screenshot ? opt.frames : -1;
        run.taps = opt.taps;
        long shots = 0;
        if (signalShots) {
            run.shotWanted = [] { return g_ShotsAsked.exchange(0, std::memory_order_relaxed) > 0; };
            run.shotTaken = [&] {
                std::string error;
                if (!WriteShot(*windows, shotPath, ++shots, error))
                    engine::Log::Error("screenshot " + shotPath + " was not written: " + error);
            };
        }
        run.namesKey = ANT_DEVELOPER_TOOLS != 0; // names are a developer view, off in play
        run.isChinese = [] {
            auto* loc = framework::Svc<framework::Localization>();
            return loc && (loc->Language() == framework::Language::ChineseSimplified ||
                           loc->Language() == framework::Language::ChineseTraditional);
        };
        windows->Run(runtime, run);
    } else if (opt.frames >= 0) {
        runtime.RunFrames(int(opt.frames), opt.step);
    } else {
        runtime.RunGameSeconds(float(opt.seconds), opt.step);
    }

    std::string procedure = "none";
    if (auto* procedures = framework::Svc<framework::ProcedureManager>();
        procedures && procedures->CurrentProcedure())
        procedure = Moru::ProcedureTypes::NameOf(procedures->CurrentProcedure());
    // What the save holds: the logins count every start, the play time every frame.
    int logins = 0;
    double played = 0.0;
    if (auto* archive = Moru::ArchiveMgr::Existing(); archive && archive->SaveData()) {
        logins = archive->SaveData()->LoginCount;
        played = archive->SaveData()->gameLength;
    }
    std::printf("%s: %s run of %lld frames, %.2f s game time, procedure %s, logins %d, played %.1f s, "
                "%zu live components, back end %s\n",
                Moru::BuildInfo::Describe().c_str(), inWindow ? "window" : "headless",
                static_cast<long long>(engine::Time::frame), double(engine::Time::time), procedure.c_str(),
                logins, played, engine::World::Get().LiveCount(), runtime.Backend().Name().c_str());
    const std::string stopped = StartupStopReason();
    std::fflush(stdout);
    int code = 0;
    if (screenshot) {
        std::string error;
        if (!WriteShot(*windows, opt.screenshot, 1, error)) {
            std::fprintf(stderr, "antcolony: the screenshot %s was not written: %s\n", opt.screenshot.c_str(),
                         error.c_str());
            code = 1;
        } else {
            engine::Log::Info("screenshot " + opt.screenshot + ": " +
                              std::to_string(windows->CapturedWidth()) + " x " +
                              std::to_string(windows->CapturedHeight()) + ", text layer " + textsPath);
        }
    }
    runtime.Quit();
    if (!stopped.empty()) {
        // After everything the quit logs, so a script sees the cause as the last line.
        std::fflush(stderr);
        std::printf("antcolony: start-up stopped: %s\n", stopped.c_str());
        return 1;
    }
    if (runner && runner->Failed()) {
        std::fflush(stderr);
        std::printf("antcolony: the press script stopped: %s\n", runner->Error().c_str());
        return 1;
    }
    return code;
}
