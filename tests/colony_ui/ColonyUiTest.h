#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiDriver.h"
#include "colony_ui/MapRoomOverlay.h"
#include "colony_ui/UIRoom.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/GameTestSupport.h"

namespace uitest {

// The game on its real content, run into the colony scene with a frozen wall clock.
class ColonyUiTest : public shelltest::GameTest {
protected:
    void SetUp() override {
        shelltest::GameTest::SetUp();
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetNowLocal(2026, 6, 1, 12);
        driver = std::make_unique<UiDriver>(*runtime, kStep);
    }
    void TearDown() override {
        driver.reset();
        shelltest::GameTest::TearDown();
        engine::WallClock::Reset();
    }
    // Copies the content; testMainForms puts the shell's stand-in main forms in place.
    void Prepare(bool testMainForms) {
        ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
        if (testMainForms) content->UseTestMainForms();
    }
    // Boots and runs until the upgrade timer has taken over.
    void StartColony() {
        Boot();
        ASSERT_TRUE(RunUntil(
            [] {
                auto* timer = Moru::UIMapRoomLevelUp::Existing();
                return timer && timer->saveData != nullptr;
            },
            4000))
            << "the colony never started its upgrade timer";
    }
    static Moru::SaveWorldData& World() { return *Moru::SaveWorldMgr::Instance().SaveData(); }
    static Moru::UIRoom* Marker(Moru::RoomType type) {
        auto* map = Moru::UIMapRoom::Existing();
        return map ? map->FirstMarker(type) : nullptr;
    }
    static Moru::UIMapRoomLevelUp& Timer() { return *Moru::UIMapRoomLevelUp::Existing(); }
    // Runs frames while the wall clock moves with them.
    void Seconds(float s) {
        const int n = int(s / kStep + 0.5f);
        for (int i = 0; i < n; ++i) {
            engine::WallClock::Advance(kStep);
            Frames(1);
        }
    }

    std::unique_ptr<UiDriver> driver;
};

} // namespace uitest
