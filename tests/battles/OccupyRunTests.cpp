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
#include "framework/Localization.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "platform/PlatformSystems.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/GameTestSupport.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/UIExtension.h"

namespace battletest {
namespace {

using Moru::CampType;
using Moru::FightState;
using Moru::OccFightSystemNew;

const char* kOccupyScene = "Assets/GameMain/Scenes/Level03-Occupy.scene";

class OccupyRun : public shelltest::GameTest {
protected:
    void PrepareContent() {
        ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
        content->UseTestMainForms();
    }
    static Moru::GameMgr* World() { return engine::Query::FindComponent<Moru::GameMgr>(); }
    bool RunToStart() {
        return RunUntil([] { return World() && World()->IsStarted(); }, 3000);
    }
    void Restart() {
        Shutdown();
        runtime = std::make_unique<engine::Runtime>();
        platform::InstallPlatformSystems(*runtime);
        engine::Rng::Seed(11);
        Boot();
        ASSERT_TRUE(RunToStart());
        Listen();
    }
    // The first start writes the fixture save: two line-up heroes, stage 1 at level 0.
    void StartFromFixtureSave(int stageId = 1) {
        PrepareContent();
        Boot();
        ASSERT_TRUE(RunToStart());
        auto& roster = Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
        int serial = 100;
        for (auto [id, kind] : {std::pair{10101, Moru::SpecialAntType::RemoteTank},
                                std::pair{20101, Moru::SpecialAntType::ShortTank}}) {
            auto info = std::make_shared<Moru::SaveSpecialAntInfo>();
            info->Id = id;
            info->serialId = ++serial;
            info->lv = 5;
            info->antType = kind;
            info->isFightLst = true;
            info->HP = Moru::IdleNum(500.f, 0);
            info->ATK = Moru::IdleNum(40.f, 0);
            info->DEF = Moru::IdleNum(10.f, 0);
            roster.push_back(info);
        }
        auto& occupy = Moru::SavePlayerMgr::Instance().SaveData()->occupyData;
        occupy.stageId = stageId;
        occupy.smallLevel = 0;
        Restart();
    }
    void Listen() {
        auto* events = Moru::GameEntry::Event();
        for (int id : {framework::OpenUIFormSuccessEventArgs::EventId(),
                       framework::OpenUIFormFailureEventArgs::EventId()})
            events->Subscribe(id, framework::EventHandler::Token([this](const void*, framework::GameEventArgs& e) {
                                  std::string asset;
                                  if (auto* f = dynamic_cast<framework::OpenUIFormFailureEventArgs*>(&e)) asset = f->assetName;
                                  if (auto* s = dynamic_cast<framework::OpenUIFormSuccessEventArgs*>(&e)) asset = s->assetName;
                                  asks.push_back(framework::SceneService::SceneNameOf(asset));
                              }));
        events->Subscribe(Moru::OccupyFightEventArgs::EventId(),
                          framework::EventHandler::Token([this](const void*, framework::GameEventArgs& e) {
                              auto& o = static_cast<Moru::OccupyFightEventArgs&>(e);
                              results.push_back({o.level, o.smalllevel, o.fightState});
                          }));
        events->Subscribe(Moru::SaveEventArgs::EventId(), framework::EventHandler::Token(
                                                              [this](const void*, framework::GameEventArgs&) { ++saves; }));
    }
    bool Asked(const std::string& form) const { return std::find(asks.begin(), asks.end(), form) != asks.end(); }
    static OccFightSystemNew* War() { return OccFightSystemNew::instance(); }
    bool RunToBattle() {
        return RunUntil([] { return War() && War()->fightState() == FightState::fighting; }, 900);
    }
    void Enter() { Moru::FireEventNow<Moru::EnterFightEventArgs>(nullptr, Moru::SceneType::Occupy); }
    static void Remove(const platform::TransformListPtr& side) {
        platform::TransformList units = *side;
        for (auto& u : units)
            War()->RemoveEntity(u.Get(), nullptr, false);
    }
    static Moru::SaveOccupyData& Occupy() { return Moru::SavePlayerMgr::Instance().SaveData()->occupyData; }
    static bool SceneLoaded() { return Moru::GameEntry::Scene()->IsLoaded(kOccupyScene); }

    std::vector<std::string> asks;
    std::vector<std::vector<int>> results;
    int saves = 0;
};

TEST_F(OccupyRun, AWonLevelMovesTheSaveOnAndQuittingSavesUnloadsAndReturns) {
    StartFromFixtureSave();
    Enter();
    ASSERT_TRUE(RunToBattle()) << ::testing::PrintToString(log->Entries().size());
    EXPECT_TRUE(SceneLoaded());
    EXPECT_TRUE(Moru::GameEntry::Scene()->IsLoaded("Assets/GameMain/Scenes/Level01_World1.scene"));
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
    auto* ui = Moru::GameEntry::UI();
    auto* fight = dynamic_cast<Moru::UIOccupyFight*>(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIOccupyFight));
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->levelTxt->text(), Moru::GameEntry::Localization()->GetString("90006", 1, 1));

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
    const int stageLoads = Moru::GameEntry::Resource()->RefCount("Assets/GameMain/LevelData/Stage1.asset");
    War()->NextLevel();
    ASSERT_TRUE(RunToBattle());
    EXPECT_EQ(War()->curLevelData->nodeId, 102);
    EXPECT_EQ(Moru::GameEntry::Resource()->RefCount("Assets/GameMain/LevelData/Stage1.asset"), stageLoads);

    // Quit from the pause form: a save, the unload a tenth later, the war form.
    fight = dynamic_cast<Moru::UIOccupyFight*>(Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIOccupyFight));
    ASSERT_TRUE(fight);
    fight->QuitScene();
    ASSERT_TRUE(RunUntil([&] { return Moru::UIExtension::GetUIForm(*ui, Moru::UIFormId::UIPause) != nullptr; }, 60));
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
