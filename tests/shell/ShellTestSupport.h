#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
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
#include "platform/PlatformSystems.h"
#include "shell/entities/EntityExtension.h"
#include "tables/DataTableExtension.h"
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
        platform::InstallPlatformSystems(*runtime);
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
