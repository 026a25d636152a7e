#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Setting.h"
#include "platform/PlatformSystems.h"
#include "save/archive/AccountSecret.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SerializerSettingHelper.h"
#include "support/GameHarness.h"
#include "support/Tables.h"

namespace savetest {

// A game as far as the save needs it: engine, framework with its event service and
// settings store (the game's helper, in a fresh data folder), a frozen wall clock.
// Restart() is a new run of the game on the same data folder.
class SaveGame : public harness::GameHarness {
protected:
    static constexpr int64_t StartTicks = 638396640000000000; // 2024-01-01 00:00 (UTC = local), frozen
    static constexpr int64_t StartSeconds = StartTicks / 10000000;

    void SetUp() override {
        GameHarness::SetUp();
        folders.UseData(dir.Path());
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetNow(StartTicks);
        Moru::AccountSecret::SetKeySource(nullptr);
        Start();
    }
    void TearDown() override {
        Stop();
        GameHarness::TearDown();
    }

    void Start() {
        runtime.Start(platform::InstallPlatformSystems);
        auto& fw = framework::Framework::Install(*runtime);
        events = &fw.Add<framework::EventPool>();
        setting = &fw.Add<framework::Setting>();
        setting->SetHelper(std::make_unique<Moru::SerializerSettingHelper>(SettingsPath()));
    }
    // The end of a run: the harness's reset while the framework the managers subscribe to
    // still lives, then the runtime and its framework.
    void Stop() {
        harness::ResetGame();
        runtime.Stop();
        Moru::AccountSecret::SetKeySource(nullptr);
    }
    // The settings store's load at start-up, which ends in the archive's load.
    bool Load() { return setting->Load(); }
    void Restart() {
        Stop();
        Start();
        Load();
    }

    std::string SettingsPath() const { return dir.File("Settings.dat"); }
    Moru::SerializerSettingHelper& Helper() {
        return static_cast<Moru::SerializerSettingHelper&>(setting->Helper());
    }
    Moru::ArchiveMgr& Archive() { return *Moru::ArchiveMgr::Instance(); }
    Moru::SavePlayerData& Root() { return *Archive().SaveData(); }
    std::string SavedText() { return Helper().GetString(Archive().m_SaveName, {}); }

    harness::TempDir dir{"moru_save"};
    framework::EventPool* events = nullptr;
    framework::Setting* setting = nullptr;
};

} // namespace savetest
