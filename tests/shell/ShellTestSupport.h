#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "shell/EntityExtension.h"
#include "tables/DataTableExtension.h"
#include "core/Singleton.h"
#include "tables/managers/TableManagers.h"

// One text line of a table row: marker, Id, comment, then the columns.
inline std::string Row(int id, std::initializer_list<std::string> columns) {
    std::string out = "\t" + std::to_string(id) + "\t";
    for (const auto& c : columns)
        out += "\t" + c;
    return out;
}

// A runtime with the framework services the shell uses, the shell's fixture folder as
// content and a settings file of its own in a temporary folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_OldContent = engine::App::ContentDir();
        engine::App::SetContentDir(ANT_FIXTURE_DIR "/shell");
        std::string tmpl = (std::filesystem::temp_directory_path() / "shell-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dataDir = tmpl;
        Boot();
    }
    void TearDown() override {
        Shutdown();
        engine::App::SetContentDir(m_OldContent);
        std::filesystem::remove_all(dataDir);
    }

    // A fresh process as far as the game can tell: new runtime, services and tables,
    // the same settings file.
    void Boot() {
        runtime = std::make_unique<engine::Runtime>();
        engine::RegisterEngineTypes();
        fw = &framework::Framework::Install(*runtime);
        events = &fw->Add<framework::EventPool>();
        resources = &fw->Add<framework::ResourceService>();
        tables = &fw->Add<framework::DataTableService>();
        entities = &fw->Add<framework::EntityService>();
        sound = &fw->Add<framework::SoundService>();
        setting = &fw->Add<framework::Setting>();
        setting->SetHelper(std::make_unique<framework::DefaultSettingHelper>(SettingsFile()));
        setting->Load();
        sound->AddGroup("Music", false, false, 1.f, 2);
        sound->AddGroup("Sound", false, false, 1.f, 4);
        sound->AddGroup("UISound", true, false, 1.f, 2);
        for (const char* group : {"Ant", "Model", "Effect"})
            entities->AddGroup(group);
        Moru::DataRowClasses::RegisterAll();
        Moru::ResetSingletonsForTests();
        Moru::EntityExtension::ResetForTests();
        Moru::EntityExtension::SubscribeEvent(*events);
    }
    void Shutdown() {
        Moru::ResetSingletonsForTests();
        Moru::EntityExtension::ResetForTests();
        framework::EntityLogicTypes::Clear();
        runtime.reset();
        framework::DataRowTypes::Clear();
    }
    void Restart() {
        Shutdown();
        Boot();
    }
    std::string SettingsFile() const { return (dataDir / "Settings.dat").string(); }

    // Creates the table of a row class and reads the lines into it.
    template <class TRow> void Fill(std::initializer_list<std::string> lines) {
        auto* table = tables->GetDataTable<TRow>();
        if (!table) table = tables->CreateTable<TRow>();
        std::string text;
        for (const auto& l : lines)
            text += l + "\n";
        std::string error;
        ASSERT_TRUE(table->ParseData(text, {}, &error)) << error;
    }

    void Frame(int n = 1, float step = 1.f / 60.f) { runtime->RunFrames(n, step); }

    std::unique_ptr<engine::Runtime> runtime;
    framework::Framework* fw = nullptr;
    framework::EventPool* events = nullptr;
    framework::ResourceService* resources = nullptr;
    framework::DataTableService* tables = nullptr;
    framework::EntityService* entities = nullptr;
    framework::SoundService* sound = nullptr;
    framework::Setting* setting = nullptr;
    std::filesystem::path dataDir;

private:
    std::string m_OldContent;
};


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
