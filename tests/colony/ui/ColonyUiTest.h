#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "colony/ui/MapRoomOverlay.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "shell/forms/FormTips.h"
#include "colony/ui/UIRoom.h"
#include "shell/forms/TipForms.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIFormId.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "engine/WallClock.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "support/GameHarness.h"
#include "support/UiDriver.h"

namespace uitest {

using harness::ProbeForm;
using harness::UiDriver;

// The game on its real content, run into the colony scene with a frozen wall clock.
class ColonyUiTest : public harness::GameTest {
protected:
    void SetUp() override {
        harness::GameTest::SetUp();
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetNowLocal(2026, 6, 1, 12);
        driver = std::make_unique<UiDriver>(runtime);
    }
    void TearDown() override {
        driver.reset();
        harness::GameTest::TearDown();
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
    // Saves, ends the process as the player would, and starts it again after the wall
    // clock has moved on by closedSeconds.
    void Restart(double closedSeconds = 0.0) {
        ASSERT_TRUE(Moru::ArchiveMgr::Existing()->Save());
        Shutdown();
        engine::WallClock::Advance(closedSeconds);
        runtime.Restart();
        StartColony();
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

    // Brings a room's marker to the middle of the screen, as the player would drag the
    // map there: the underground view straight in front of it.
    void ViewRoom(Moru::RoomType type) {
        Moru::UIRoom* m = Marker(type);
        auto* rig = Moru::AntCameraRangeControl::Existing();
        if (!m || !rig) return;
        const glm::vec3 p = m->transform()->position();
        rig->LookAt(glm::vec3(p.x, p.y, -18.f), glm::vec3(0.f));
        if (auto* cam = engine::Cameras::Main()) {
            cam->transform()->SetLocalPosition(glm::vec3(0.f));
            cam->transform()->SetLocalEuler(glm::vec3(0.f));
        }
        Frames(2);
    }
    // The texts of the little tips on screen now.
    static std::vector<std::string> Tips() {
        std::vector<std::string> out;
        for (auto* tip : engine::Query::FindAllComponents<Moru::UILittleTip>())
            if (auto* text = tip->gameObject()->FindChild("Background/MessageText"))
                if (auto* rich = text->Get<engine::RichText>()) out.push_back(rich->text());
        return out;
    }
    static bool TipShows(const std::string& key) {
        const std::string text = Moru::FormTips::Text(key);
        for (const auto& t : Tips())
            if (t == text) return true;
        return false;
    }
    // The open form of an id, or none.
    static framework::UIFormLogic* Form(Moru::UIFormId id) {
        auto* ui = framework::Svc<framework::UIService>();
        return ui ? Moru::UIExtension::GetUIForm(*ui, id) : nullptr;
    }
    // Rewrites cells of a table row of this content: column index (0 the marker) to text.
    void EditRow(const std::string& table, int id, const std::map<size_t, std::string>& cells) {
        const std::string path = "Assets/GameMain/DataTables/" + table + ".txt";
        std::string out, line;
        std::stringstream in(content->Read(path));
        while (std::getline(in, line)) {
            std::vector<std::string> c(1);
            for (char ch : line)
                if (ch == '\t')
                    c.emplace_back();
                else
                    c.back().push_back(ch);
            if (c.size() > 1 && c[0].empty() && c[1] == std::to_string(id))
                for (auto& [i, v] : cells)
                    if (i < c.size()) c[i] = v;
            for (size_t i = 0; i < c.size(); ++i)
                out += (i ? "\t" : "") + c[i];
            out += "\n";
        }
        content->Write(path, out);
    }

    std::unique_ptr<UiDriver> driver;
};

} // namespace uitest
