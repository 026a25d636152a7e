/*
 * Gives shell tests a running runtime with the framework services installed and pointers to reach
 * them. SetUp chooses the folders and then calls Boot; Restart stops the runtime and calls Boot
 * again over the same data folder, so a test can check what survives in the settings file. Tests
 * advance time with Frame and load tables with Fill.
 */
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
#include "support/GameHarness.h"
#include "support/Tables.h"

using harness::Row;

// The shell's fixture folder as content, a fresh data folder with the settings file, and
// the framework services the shell uses.
class ShellTest : public harness::GameHarness {
protected:
    void SetUp() override {
        // Both folders are chosen before Boot, which builds the path of the settings file from
        // dataDir.
        GameHarness::SetUp();
        folders.UseFixture("shell");
        dataDir = folders.UseFreshData("shell-test");
        Boot();
    }

    // A fresh process as far as the game can tell: new runtime, services and tables,
    // the same settings file.
    void Boot() {
        harness::ResetGame();
        runtime.Start(platform::InstallPlatformSystems);
        engine::RegisterEngineTypes();
        // The services are added to this framework, so it is installed on the started runtime
        // first.
        fw = &framework::Framework::Install(*runtime);
        events = &fw->Add<framework::EventPool>();
        resources = &fw->Add<framework::ResourceService>();
        tables = &fw->Add<framework::DataTableService>();
        entities = &fw->Add<framework::EntityService>();
        sound = &fw->Add<framework::SoundService>();
        setting = &fw->Add<framework::Setting>();
        // The helper carries the file path, so it is in place before Load reads the settings.
        setting->SetHelper(std::make_unique<framework::DefaultSettingHelper>(SettingsFile()));
        setting->Load();
        sound->AddGroup("Music", false, false, 1.f, 2);
        sound->AddGroup("Sound", false, false, 1.f, 4);
        sound->AddGroup("UISound", true, false, 1.f, 2);
        for (const char* group : {"Ant", "Model", "Effect"})
            entities->AddGroup(group);
        Moru::DataRowClasses::RegisterAll();
        Moru::EntityExtension::SubscribeEvent(*events);
    }
    // dataDir is left alone, while Boot assigns the service pointers anew. A test that copied one
    // of them earlier has to fetch it again.
    void Restart() {
        runtime.Stop();
        Boot();
    }
    std::string SettingsFile() const { return (dataDir / "Settings.dat").string(); }

    // Creates the table of a row class and reads the lines into it.
    template <class TRow> void Fill(std::initializer_list<std::string> lines) {
        // Uses the table service directly, so it can be called only after Boot; after a Restart
        // the tables need filling again.
        harness::FillTable<TRow>(*tables, harness::Lines(lines));
    }

    void Frame(int n = 1, float step = harness::kStep) { runtime->RunFrames(n, step); }

    // Borrowed from the runtime's framework, not owned here, and null until Boot has run.
    framework::Framework* fw = nullptr;
    framework::EventPool* events = nullptr;
    framework::ResourceService* resources = nullptr;
    framework::DataTableService* tables = nullptr;
    framework::EntityService* entities = nullptr;
    framework::SoundService* sound = nullptr;
    framework::Setting* setting = nullptr;
    std::filesystem::path dataDir;
};
