// The developer build as a developer plays it: a save of an earlier run in world 1, the
// overlay menu on, the test panel through the driver, the next world, and a fresh process
// that reads it all back.
#include "DevToolsTestSupport.h"

#if ANT_DEVELOPER_TOOLS
#include "colony/mines/MiningSystems.h"
#include "colony/rooms/RoomSystems.h"
#include "engine/Scene.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/growth/UISpecialAntNew.h"
#include "core/SmallComponents.h"
#include "meta/devtools/DeveloperMenu.h"
#include "meta/devtools/UITestBossPanel.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/GameMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace devtoolstest {
namespace {

using Moru::RoomState;
using Moru::RoomType;

constexpr RoomType kDugByDigAll[] = {
    RoomType::WorkAnt,        RoomType::Mine1_Fire,   RoomType::Mine2_Ice,     RoomType::Mine3_Poison,
    RoomType::Mine4_Electric, RoomType::SpecialHatch, RoomType::Mine5_Physical};

class DevToolsEndToEnd : public DevToolsTest {
protected:
    void TapMenu(int button) {
        const glm::vec4 r = Moru::DeveloperMenu::ButtonRect(button);
        TapOverlay(r.x + r.z / 2.f, r.y + r.w / 2.f);
    }
    static std::shared_ptr<Moru::SaveWorldData> WorldRecord(int id) {
        auto& worlds = Moru::SavePlayerMgr::Instance().SaveData()->saveWorldDatas;
        auto it = worlds.find(id);
        return it == worlds.end() ? nullptr : it->second;
    }
    // The room's state in a world's own record (not only the current world's).
    static bool Dug(const Moru::SaveWorldData& world, RoomType room) {
        if (room == RoomType::WorkAnt) return world.roomAntWorkData.roomState == RoomState::DigFinish;
        if (room == RoomType::SpecialHatch)
            return world.roomSpecialHatchData.roomState == RoomState::DigFinish;
        auto it = world.saveMineRoomDatas.find(room);
        return it != world.saveMineRoomDatas.end() && it->second &&
               it->second->roomState == RoomState::DigFinish;
    }
};

TEST_F(DevToolsEndToEnd, FromWorldOneThroughThePanelIntoWorldTwoAndBackFromTheSave) {
    Prepare(false);
    StartColony();
    Restart(); // the save of that run, in world 1, read by a fresh process
    auto& player = Moru::SavePlayerMgr::Instance(); // until the next restart
    ASSERT_EQ(player.WorldId(), 1);
    engine::DebugGui::SetEnabled(true);
    Frames(2);

    TapMenu(0); // "Test panel"
    Frames(10);
    auto* panel = Form(UIFormId::UITestPanel);
    ASSERT_NE(panel, nullptr) << "the menu's first button opens form 800";

    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    driver->Type(panel, "BG/InputItemNum", "412");
    driver->Click(panel, "BG/ItemBtn");
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 1000);

    driver->Click(panel, "BG/OnExcavationCompleted");
    for (RoomType room : kDugByDigAll)
        EXPECT_TRUE(Dug(World(), room)) << EnumName(room);
    // The rooms' own systems: the work-ant room shows its model, the mines can be worked.
    EXPECT_TRUE(RunUntil(
        [] {
            auto* room = Moru::RoomAntWorkSystem::Existing();
            return room && room->entity.Get();
        },
        300))
        << "the work-ant room never showed its model";
    for (RoomType mine : {RoomType::Mine1_Fire, RoomType::Mine5_Physical}) {
        auto it = World().saveMineRoomDatas.find(mine);
        ASSERT_NE(it, World().saveMineRoomDatas.end());
        EXPECT_TRUE(it->second->canUse) << EnumName(mine);
    }

    driver->Click(panel, "BG/GetAllSpecialAnt");
    const size_t heroRows = Moru::DTSpecialAntMgr::Instance().GetDataAll().size();
    EXPECT_EQ(Moru::SaveSpecialAntMgr::Instance().SaveData()->antInfoList.size(), heroRows);
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UISpecialAnt);
    Frames(10);
    auto* roster = dynamic_cast<Moru::UISpecialAntNew*>(Form(UIFormId::UISpecialAnt));
    ASSERT_NE(roster, nullptr);
    ASSERT_FALSE(roster->collectViewList.empty());
    auto* owned = roster->collectViewList.front().Get();
    ASSERT_NE(owned, nullptr);
    size_t cards = 0;
    for (auto& card : owned->gridLst)
        if (card.Get() && card->gameObject()->IsActiveInTree()) ++cards;
    EXPECT_EQ(cards, heroRows) << "form 405 lists every hero";
    Moru::GameUIMgr::Instance()->CloseUI(roster);
    Frames(5);

    driver->Click(panel, "BG/RebornButton");
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* active = engine::Scenes::Active();
            auto* game = Moru::GameMgr::Existing();
            return player.WorldId() == 2 && active && active->name().find("World2") != std::string::npos &&
                   game && game->IsStarted();
        },
        4000))
        << "world 2's scene never started";

    Restart();
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().WorldId(), 2);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 1000);
    EXPECT_EQ(Moru::SaveSpecialAntMgr::Instance().SaveData()->antInfoList.size(), heroRows);
    auto first = WorldRecord(1);
    ASSERT_NE(first, nullptr);
    for (RoomType room : kDugByDigAll)
        EXPECT_TRUE(Dug(*first, room)) << "world 1 keeps " << EnumName(room) << " dug";
}

// The menu's other developer tools: the boss-stat panel opens from its developer
// template, and the frame-rate label comes and goes with each tap.
TEST_F(DevToolsEndToEnd, TheMenuOpensTheBossPanelAndTogglesTheFrameRateLabel) {
    Prepare(false);
    StartColony();
    engine::DebugGui::SetEnabled(true);
    Frames(2);
    TapMenu(1); // "Boss stats"
    EXPECT_TRUE(
        RunUntil([] { return !engine::Query::FindAllComponents<Moru::UITestBossPanel>().empty(); }, 120))
        << "the boss panel never opened";
    const auto fpsLabels = [] { return engine::Query::FindAllComponents<Moru::FPSDisplay>().size(); };
    TapMenu(2); // "FPS"
    EXPECT_EQ(fpsLabels(), 1u);
    TapMenu(2);
    Frames(2);
    EXPECT_EQ(fpsLabels(), 0u);
}

} // namespace
} // namespace devtoolstest
#endif
