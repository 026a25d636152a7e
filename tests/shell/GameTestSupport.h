#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace shelltest {

// A folder of its own under the temporary directory, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& prefix);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// A content folder for one test: a copy of the game's content, or a small game of its
// own, with whatever a test changes written over it.
class Content {
public:
    Content();
    const std::string& Root() const { return m_Dir.Path(); }
    bool HasRealContent() const;
    // Copies the game's content folder; false when there is none.
    bool CopyGameContent();
    // Every start-up table with its heading only, the configuration, a dictionary, the
    // scene rows of two worlds and a battle, the rows of the two main forms, two musics,
    // the loading view and the first world's scene.
    void WriteSmallGame();
    void Write(const std::string& relative, const std::string& text) const;
    std::string Read(const std::string& relative) const;
    // The world scene document, for tests that add their own systems.
    nlohmann::json ReadJson(const std::string& relative) const;
    void WriteJson(const std::string& relative, const nlohmann::json& doc) const;
    // Appends components (by type name) to the object "System" of a scene document.
    void AddSystems(const std::string& sceneRelative, const std::vector<std::string>& types) const;
    // Makes the forms of rows 100 and 101 the test's own main forms.
    void UseTestMainForms() const;
    // The AssetName cell of a row of a table in this content, or "".
    std::string CellOf(const std::string& table, int id, size_t cell) const;

private:
    TempDir m_Dir;
};

// What happened, in order: the probe systems, the main forms and the tests write here.
std::vector<std::string>& Journal();

// A running game: runtime, content, data folder, the launcher and the frame loop.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the launcher from the content folder set up by the test.
    void Boot();
    // Quits like the application (every component hears the quit) and drops the runtime.
    void Shutdown();
    void Frames(int n) { runtime->RunFrames(n, kStep); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        return runtime->RunUntil(done, maxFrames, kStep);
    }
    void GameSeconds(float s) { runtime->RunGameSeconds(s, kStep); }
    // The registered name of the current procedure, or "".
    static std::string CurrentProcedure();
    // Steps until the named procedure is current.
    bool RunToProcedure(const std::string& name, int maxFrames = 2000);
    // The small game with the test's main forms and these systems, booted and run until
    // the colony has given its systems their delayed start.
    void StartSmallColony(const std::vector<std::string>& systems = {});

    static constexpr float kStep = 1.f / 30.f;
    std::unique_ptr<Content> content;
    std::unique_ptr<TempDir> data;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;

private:
    std::string m_OldContent;
    std::string m_OldData;
};

} // namespace shelltest
