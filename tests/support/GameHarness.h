#pragma once
// The one test harness, the game's layer: the reset, the composition, and the base of every
// game fixture; the running game from its launcher (GameTest) on it. The subsystems' own
// fixtures are thin layers on these.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/UIForm.h"
#include "shell/ShellPorts.h"
#include "support/Harness.h"

namespace harness {

// The one reset, for the start and end of a test and a simulated restart: every singleton
// and every installed port, the entity extension's serial ids and callbacks, the shell's
// links, the game entry's services, the open preference file, the registries of row classes
// and entity logics. A test that goes on after it composes the game again.
void ResetGame();
// What the executable registers and installs before its first frame: the engine's and the
// platform's types, then the game's (ComposeGame: every type and every port).
void ComposeGame();

// The base of every game fixture: the app's folders, the runtime (started by the fixture
// with the systems it needs), the reset before and after each test, and the clock, random
// source and engine time put back afterwards.
class GameHarness : public ::testing::Test {
protected:
    GameHarness();
    void TearDown() override;

    void Frames(int n) { runtime.Frames(n); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        return runtime.RunUntil(done, maxFrames);
    }
    void GameSeconds(float s) { runtime.GameSeconds(s); }

    Folders folders;
    Loop runtime;
};

// A content folder for one test: a copy of the game's content, or a small game of its
// own, with whatever a test changes written over it.
class ContentFolder {
public:
    ContentFolder();
    const std::string& Root() const { return m_Dir.Path(); }
    bool HasRealContent() const;
    // Copies the game's content folder; false when there is none. The tutorial's triggers
    // are left out unless keepTutorial is set first: a new player's game then runs as it
    // would once the tutorial is over, without the guide taking the screen and the input.
    bool CopyGameContent();
    bool keepTutorial = false;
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

// The guide's running flag for tests of the flag's readers, without the guide engine;
// Install puts it in the flag port (the reset drops it).
struct GuideFlag : Moru::IGuideFlag {
    bool isGuide = false;
    bool IsGuide() const override { return isGuide; }
    static std::shared_ptr<GuideFlag> Install() {
        auto flag = std::make_shared<GuideFlag>();
        Moru::Port<Moru::IGuideFlag>::Install(flag);
        return flag;
    }
};

// What happened, in order: the probe systems, the main forms and the tests write here.
std::vector<std::string>& Journal();

// A stand-in for a form another part of the game owns, put in place of its asset: it
// opens, remembers what it was opened with, and closes like any form.
class ProbeForm : public engine::ComponentT<ProbeForm, framework::UIFormLogic> {
public:
    struct Opening {
        std::string asset; // the form asset's name
        framework::UserData data;
    };
    static std::vector<Opening>& Openings();
    // Registers the stand-in and forgets earlier openings.
    static void Register();
    // Puts the stand-in in place of the form asset of that name.
    static void Use(const ContentFolder& content, const std::string& asset);
    // The last opening of the asset, or null.
    static const Opening* Last(const std::string& asset);
    // The assets opened, in order.
    static std::vector<std::string> Opened();

    void OnOpen(const framework::UserData& userData) override;
};

// The running game: its own content folder and data folder, the launcher and the frame
// loop, on the step the headless game runs.
class GameTest : public GameHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the launcher from the content folder set up by the test.
    void Boot();
    // Quits like the application (every component hears the quit) and drops the runtime;
    // the reset and the composition follow, as for a new process.
    void Shutdown();
    // Shutdown, then the new process's runtime, ready to Boot.
    void Relaunch();
    // The registered name of the current procedure, or "".
    static std::string CurrentProcedure();
    // Steps until the named procedure is current.
    bool RunToProcedure(const std::string& name, int maxFrames = 2000);
    // Steps until the colony has given its systems their delayed start.
    bool RunToColonyStart(int maxFrames = 2000);
    // Steps until done, each frame after the web requests and downloads started so far have
    // ended (their answers still come on a later frame, as in play).
    bool RunServed(const std::function<bool()>& done, int maxFrames = 3000);
    // The small game with the test's main forms and these systems, booted and run until
    // the colony has given its systems their delayed start.
    void StartSmallColony(const std::vector<std::string>& systems = {});

    static constexpr float kStep = 1.f / 30.f;
    std::unique_ptr<ContentFolder> content;
    std::unique_ptr<engine::LogCapture> log;
};

} // namespace harness
