#pragma once
// The one test harness, lowest layer: what every test program can use, the engine's alone
// included. A runtime on the fixed step (Loop), the app's content and data folders for one
// test (Folders), folders of a test's own (TempDir) and whole-file reads and writes. The
// framework's tables (Tables.h), the game (GameHarness.h) and the form driver (UiDriver.h)
// build on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Runtime.h"

namespace harness {

// The step a test's frames run on unless it says otherwise.
inline constexpr float kStep = 1.f / 60.f;

// The whole file, or "" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes the bytes over the file, making its folder when missing.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A folder of its own under the temporary directory, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "moru_test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr) << "no temporary folder " << pattern;
        m_Path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// The app's content and data folders for one test: the game's content, a fixture folder
// of tests/fixtures or any other, and a fresh data folder; put back as they were when it
// goes.
class Folders {
public:
    Folders() : m_OldContent(engine::App::ContentDir()), m_OldData(engine::App::DataDir()) {}
    ~Folders() {
        engine::App::SetContentDir(m_OldContent);
        engine::App::SetDataDir(m_OldData);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    static std::string GameContentDir() { return ANT_CONTENT_DIR; }
    static std::string FixtureDir(const std::string& name) {
        return std::string(ANT_FIXTURE_DIR) + "/" + name;
    }

    void UseContent(const std::string& dir) const { engine::App::SetContentDir(dir); }
    void UseGameContent() const { UseContent(GameContentDir()); }
    void UseFixture(const std::string& name) const { UseContent(FixtureDir(name)); }
    void UseData(const std::string& dir) const { engine::App::SetDataDir(dir); }
    // A new empty data folder of its own as the app's; the previous one is removed.
    const std::string& UseFreshData(const std::string& prefix = "moru_data") {
        m_Data.reset();
        m_Data = std::make_unique<TempDir>(prefix);
        UseData(m_Data->Path());
        return m_Data->Path();
    }
    // The data folder made by UseFreshData ("" before).
    std::string Data() const { return m_Data ? m_Data->Path() : std::string(); }
    std::string DataFile(const std::string& name) const { return Data() + "/" + name; }

private:
    std::string m_OldContent;
    std::string m_OldData;
    std::unique_ptr<TempDir> m_Data;
};

// The installer of a runtime that needs only the engine's own systems, which every
// runtime installs itself.
inline void EngineOnly(engine::Runtime&) {}

// A copy of a fixture folder of tests/fixtures with files and folders of the game's content
// (paths below content/) laid over it: made once per test program for each fixture and
// list, removed when the program ends.
inline std::string FixtureWithGameContent(const std::string& fixture,
                                          const std::vector<std::string>& gamePaths) {
    namespace fs = std::filesystem;
    static std::map<std::string, std::unique_ptr<TempDir>> made;
    std::string key = fixture;
    for (const auto& p : gamePaths)
        key += "|" + p;
    std::unique_ptr<TempDir>& dir = made[key];
    if (!dir) {
        dir = std::make_unique<TempDir>("moru_" + fixture);
        const fs::path to = dir->Path();
        const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(Folders::FixtureDir(fixture), to, opts);
        for (const auto& p : gamePaths) {
            fs::create_directories((to / p).parent_path());
            fs::copy(fs::path(Folders::GameContentDir()) / p, to / p, opts);
        }
    }
    return dir->Path();
}

// A test's runtime, stepped on a fixed step through the loop the executable runs. Each
// start is a new runtime (a new process as far as the game can tell), with the systems
// its installer adds: platform::InstallPlatformSystems where tweens or tasks run,
// EngineOnly elsewhere. A fixture holds one unstarted and starts it in its set-up; a test
// body makes one started.
class Loop {
public:
    using Installer = void (*)(engine::Runtime&);

    Loop() = default;
    explicit Loop(Installer installer, float step = kStep) { Start(installer, step); }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // A new runtime (the running one goes first) with the installer's systems.
    engine::Runtime& Start(Installer installer, float step = kStep,
                           std::unique_ptr<engine::IRenderBackend> backend = nullptr) {
        m_Installer = installer ? installer : &EngineOnly;
        m_Step = step;
        return Restart(std::move(backend));
    }
    // A new runtime with the same installer and step.
    engine::Runtime& Restart(std::unique_ptr<engine::IRenderBackend> backend = nullptr) {
        m_Runtime.reset();
        m_Runtime = std::make_unique<engine::Runtime>(std::move(backend));
        m_Installer(*m_Runtime);
        return *m_Runtime;
    }
    // Drops the runtime: its scenes unload without the quit.
    void Stop() { m_Runtime.reset(); }
    // Quits like the application (every component hears the quit), then drops it.
    void Quit() {
        if (!m_Runtime) return;
        m_Runtime->Quit();
        m_Runtime.reset();
    }

    bool Running() const { return m_Runtime != nullptr; }
    explicit operator bool() const { return Running(); }
    engine::Runtime& operator*() const { return *m_Runtime; }
    engine::Runtime* operator->() const { return m_Runtime.get(); }
    float Step() const { return m_Step; }

    void Frames(int n) const { m_Runtime->RunFrames(n, m_Step); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) const {
        return m_Runtime->RunUntil(done, maxFrames, m_Step);
    }
    void GameSeconds(float seconds) const { m_Runtime->RunGameSeconds(seconds, m_Step); }

private:
    std::unique_ptr<engine::Runtime> m_Runtime;
    Installer m_Installer = &EngineOnly;
    float m_Step = kStep;
};

} // namespace harness
