// One occupy battle on the game's own scene and level data, reached through the whole
// start-up from a fixture save with two line-up heroes: the enter event loads the battle
// scene beside the colony, the war builds Stage1's first level and the line-up, the
// battle starts; a win moves the save on, the next level is fought in the same scene,
// quitting from the pause form saves and unloads, and a fresh start reads the progress.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battles/FightTestMode.h"
#include "battles/OccupyRunTestSupport.h"
#include "battles/fight/OccFightSystemNew.h"
#include "battles/fight/UIOccupyFight.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/SaveEvents.h"
#include "framework/AssetEvents.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "framework/UIForm.h"
#include "framework/UIService.h"
#include "platform/PlatformSystems.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/UIExtension.h"
#include "support/GameHarness.h"

namespace battletest {
namespace {

using Moru::CampType;
using Moru::FightState;
using Moru::OccFightSystemNew;

const char* kOccupyScene = "Assets/GameMain/Scenes/Level03-Occupy.scene";

class OccupyRun : public OccupyGameTest {
protected:
    static OccFightSystemNew* War() { return OccFightSystemNew::Instance(); }
    bool RunToBattle() {
        return RunUntil([] { return War() && War()->fightState() == FightState::fighting; }, 900);
    }
    static void Enter() { OccupyGameTest::Enter(Moru::SceneType::Occupy); }
    static void Remove(const platform::TransformListPtr& side) {
        platform::TransformList units = *side;
        for (auto& u : units)
            War()->RemoveEntity(u.Get(), nullptr, false);
    }
    static bool SceneLoaded() { return framework::Svc<framework::SceneService>()->IsLoaded(kOccupyScene); }
};

TEST_F(OccupyRun, AWonLevelMovesTheSaveOnAndQuittingSavesUnloadsAndReturns) {
    StartFromFixtureSave();
    Enter();
    ASSERT_TRUE(RunToBattle()) << ::testing::PrintToString(log->Entries().size());
    EXPECT_TRUE(SceneLoaded());
    EXPECT_TRUE(
        framework::Svc<framework::SceneService>()->IsLoaded("Assets/GameMain/Scenes/Level01_World1.scene"));
    EXPECT_EQ(World()->curIFight, War());
    EXPECT_TRUE(World()->isFighting);

    // Stage1's first level: three melee soldiers and one archer, lined up from the centre.
    ASSERT_EQ(War()->curLevelData->nodeId, 101);
    EXPECT_EQ(War()->EnemyLst->size(), 4u);
    const glm::vec3 centre = War()->GetCenterPos();
    for (auto& u : *War()->EnemyLst)
        EXPECT_NE(u->position(), centre);
    ASSERT_EQ(War()->AntLst->size(), 2u);
    ASSERT_EQ(War()->slotPosLst.size(), 5u);
    // The melee hero first, on the first slot (its tree may have taken a step since).
    EXPECT_LT(glm::distance((*War()->AntLst)[0]->position(), War()->slotPosLst[0]), 1.f);
    EXPECT_LT(glm::distance((*War()->AntLst)[1]->position(), War()->slotPosLst[1]), 1.f);
    auto* ui = framework::Svc<framework::UIService>();
    auto* fight =
        dynamic_cast<Moru::UIOccupyFight*>(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIOccupyFight));
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->levelTxt->text(), framework::Svc<framework::Localization>()->GetString("90006", 1, 1));

    // The win: the enemies fall.
    Remove(War()->EnemyLst);
    GameSeconds(0.6f);
    EXPECT_EQ(War()->fightState(), FightState::success);
    EXPECT_EQ(Occupy().smallLevel, 1);
    EXPECT_EQ(Occupy().levelPassRecord, 1);
    Frames(2);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), (std::vector<int>{0, 1, 5}));
    EXPECT_TRUE(Asked("UIOccupyVictory"));

    // The next level in the same scene, without reading Stage1 again.
    const int stageLoads =
        framework::Svc<framework::ResourceService>()->RefCount("Assets/GameMain/LevelData/Stage1.asset");
    War()->NextLevel();
    ASSERT_TRUE(RunToBattle());
    EXPECT_EQ(War()->curLevelData->nodeId, 102);
    EXPECT_EQ(
        framework::Svc<framework::ResourceService>()->RefCount("Assets/GameMain/LevelData/Stage1.asset"),
        stageLoads);

    // Quit from the pause form: a save, the unload a tenth later, the war form.
    fight =
        dynamic_cast<Moru::UIOccupyFight*>(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIOccupyFight));
    ASSERT_TRUE(fight);
    fight->QuitScene();
    ASSERT_TRUE(
        RunUntil([&] { return Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIPause) != nullptr; }, 60));
    auto* pause = dynamic_cast<Moru::UIPause*>(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIPause));
    ASSERT_TRUE(pause);
    const int savesBefore = saves;
    pause->Quit();
    EXPECT_EQ(saves, savesBefore + 1);
    asks.clear();
    Frames(1);
    EXPECT_TRUE(SceneLoaded());
    GameSeconds(0.2f);
    Frames(3);
    EXPECT_FALSE(SceneLoaded());
    EXPECT_TRUE(Asked("UIWar"));
    EXPECT_FALSE(World()->isFighting);

    // The next save, and a fresh process reads the level.
    ASSERT_TRUE(Moru::ArchiveMgr::Instance()->Save());
    Restart();
    EXPECT_EQ(Occupy().smallLevel, 1);
    EXPECT_EQ(Occupy().stageId, 1);
}

TEST_F(OccupyRun, ALossKeepsTheLevelAndTheReplayFightsItAgain) {
    StartFromFixtureSave();
    Enter();
    ASSERT_TRUE(RunToBattle());
    Remove(War()->AntLst);
    GameSeconds(2.1f);
    EXPECT_EQ(War()->fightState(), FightState::fail);
    EXPECT_EQ(Occupy().smallLevel, 0);
    Frames(2);
    EXPECT_TRUE(Asked("UIOccupyDefeat"));
    War()->RePlay();
    ASSERT_TRUE(RunToBattle());
    EXPECT_EQ(War()->curLevelData->nodeId, 101);
}

TEST_F(OccupyRun, TheColonysMainFormsGiveTheScreenToTheBattleAndComeBackAfterIt) {
    StartFromFixtureSave();
    auto* group = framework::Svc<framework::UIService>()->GetUIGroup("Default");
    ASSERT_TRUE(group);
    const std::vector<framework::UIForm*> mains = group->Forms();
    ASSERT_EQ(mains.size(), 2u) << "the top bar and the tab bar";
    auto shown = [&] {
        std::vector<bool> out;
        for (framework::UIForm* f : mains)
            out.push_back(f->Logic()->Visible() && f->gameObject()->IsActiveSelf());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
    Enter();
    Frames(1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true})) << "shown until the battle scene is there";
    ASSERT_TRUE(RunToBattle());
    EXPECT_EQ(shown(), (std::vector<bool>{false, false}));

    Moru::FightScenes::Leave(framework::EventMode::Queued, nullptr, CampType::Enemy);
    ASSERT_TRUE(RunUntil([] { return !SceneLoaded(); }, 120));
    Frames(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
}

TEST_F(OccupyRun, ASaveNamingAStageWithoutAssetComesBackToTheColony) {
    StartFromFixtureSave(99);
    Enter();
    ASSERT_TRUE(RunUntil([this] { return Asked("UIWar"); }, 900));
    Frames(5);
    EXPECT_FALSE(SceneLoaded());
    EXPECT_FALSE(World()->isFighting);
    EXPECT_TRUE(log->Contains("Stage99资源不存在。"));
}

} // namespace
} // namespace battletest
