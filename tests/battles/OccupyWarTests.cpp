// The occupy war: building a level from its asset, the line-up on its slots, the finish
// in its order, leaving and the next battle in the same scene.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "battles/OccupyModeTestSupport.h"
#include "battles/fight/AntEmbattle.h"
#include "battles/fight/BattleCameras.h"
#include "battles/fight/OccFightSystemNew.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "events/RecordEvents.h"
#include "framework/AssetEvents.h"
#include "framework/SceneService.h"
#include "framework/UIService.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/scenes/FightScenes.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/ShellRows.h"

namespace battletest {
namespace {

using Moru::CampType;
using Moru::FightState;
using Moru::OccFightSystemNew;

// Runs the occupy war from a hand-built scene to its result. A test sets stageId, smallLevel and
// often maxLevel on the occupy record, lines up heroes, starts the battle, empties one side and
// steps the clock past the finish delay. The progress has to be set before the battle starts,
// because the level to fight is taken from it. The checks then read the fight state, the occupy
// record and what the base fixture gathered in forms, journal and analytics. The raw pointers
// belong to the latest scene, so tests that loop over cases destroy the war object and build
// another.
class OccupyWarTest : public OccupyModeTest {
protected:
    // The battle scene: points, formation, camera, then the war.
    void BuildScene() {
        auto* point = engine::GameObject::Create("PointFight");
        auto* slots = engine::GameObject::Create("AntPos", point);
        // The slots stand at x = -10 with z running from 1 to 5, so a hero's z is its slot number.
        // The line-up test reads slots back this way, and moving these points would break it.
        for (int i = 1; i <= 5; ++i)
            engine::GameObject::Create("solt0" + std::to_string(i), slots)
                ->transform()
                ->SetPosition({-10.f, 0.f, float(i)});
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>()->isMain = true;
        camera = cam->AddComponent<Moru::CameraLevel02>();
        auto* warObject = engine::GameObject::Create("OccFight");
        embattle = warObject->AddComponent<Moru::AntEmbattle>();
        embattle->enemyOriginTR01 = engine::GameObject::Create("EnemyOrigin", warObject)->transform();
        embattle->enemyOriginTR01->SetPosition({10.f, 0.f, 0.f});
        embattle->playerOriginTR01 = engine::GameObject::Create("PlayerOrigin", warObject)->transform();
        embattle->centerPos = engine::GameObject::Create("Centre", warObject)->transform();
        // Halfway between the two origins. The rect {0, -10, 10, 20} expected later, read as
        // corner and size, has its middle here: 0 + 10 / 2 = 5 and -10 + 20 / 2 = 0.
        embattle->centerPos->SetPosition({5.f, 0.f, 0.f});
        // The war is added last, so the slot points, the main camera and the formation on the same
        // object already exist when it starts to run.
        war = warObject->AddComponent<OccFightSystemNew>();
    }
    // Builds the scene and runs until the battle has started.
    void StartBattle() {
        BuildScene();
        // The battle gets ready over several frames, so this steps until it fights, at most 300
        // steps. A failed ASSERT here returns from this helper and not from the calling test.
        ASSERT_TRUE(
            runtime->RunUntil([this] { return war->fightState() == FightState::fighting; }, 300, kStep));
    }
    // Hides the two-argument version of the base fixture and passes it the current war, so it must
    // not be called before BuildScene has set that pointer.
    void RemoveAll(const platform::TransformListPtr& list) { OccupyModeTest::RemoveAll(*war, list); }

    Moru::CameraLevel02* camera = nullptr;
    Moru::AntEmbattle* embattle = nullptr;
    OccFightSystemNew* war = nullptr;
};

// smallLevel counts from 0 while node ids and reported names count from 1: smallLevel 4 fights
// node 405 and is reported as 4_5. Winning it wraps the progress, with stageId going from 4 to 5,
// smallLevel back to 0 and maxLevel from 3 to 4.
TEST_F(OccupyWarTest, WinningTheLastLevelOfAStagePassesItInTheFinishsOrder) {
    occupy->stageId = 4;
    occupy->smallLevel = 4;
    occupy->maxLevel = 3;
    LineUp({10201});
    StartBattle();
    EXPECT_EQ(OccFightSystemNew::Instance(), war);
    EXPECT_EQ(game->curIFight, war);
    EXPECT_TRUE(game->isFighting);
    // The five levels come sorted by levelId: the fifth is node 405.
    ASSERT_EQ(war->levelLst.size(), 5u);
    EXPECT_EQ(war->curLevelData->nodeId, 405);
    EXPECT_TRUE(Has(analytics->names, "Occupy_Battle_4_5"));

    // Emptying the enemy list moves the state to willFinish at once, but the result waits about
    // half a second. The two steps bracket that delay: still waiting at 0.4 s, decided at 0.6 s.
    RemoveAll(war->EnemyLst);
    EXPECT_EQ(war->fightState(), FightState::willFinish);
    Seconds(0.4f);
    EXPECT_EQ(war->fightState(), FightState::willFinish);
    Seconds(0.2f);
    EXPECT_EQ(war->fightState(), FightState::success);
    EXPECT_EQ(occupy->stageId, 5);
    EXPECT_EQ(occupy->smallLevel, 0);
    EXPECT_EQ(occupy->maxLevel, 4);
    EXPECT_EQ(occupy->levelPassRecord, 1);
    // The award entry is keyed by the stage just passed, 4, and not by the new stageId 5. It
    // starts out as false.
    ASSERT_TRUE(occupy->defeatAwardDic.contains(4));
    EXPECT_FALSE(*occupy->defeatAwardDic.TryGet(4));
    EXPECT_TRUE(war->isStageFinish());
    EXPECT_FALSE(game->isFighting);
    Frames(2);
    // The numbers are maxLevel, smallLevel and stageId. They are already the values after the win,
    // so the progress must move before this entry is made, and the offline entry must follow it.
    EXPECT_EQ(journal, (std::vector<std::string>{"occupy 4 0 5", "offline"}));
    EXPECT_TRUE(Has(analytics->names, "Map_BattleWin_4-5"));
    EXPECT_TRUE(Has(analytics->names, "Occupy_Win_4_5"));
    ASSERT_TRUE(Has(FormNames(), "UIOccupyVictory"));
    for (auto& [name, data] : forms)
        if (name == "UIOccupyVictory") {
            // The form receives the stage that was fought, although stageId has moved on to 5 by
            // now. The pointer form of any_cast gives null on a wrong type instead of throwing, so
            // both the cast and the shared pointer are checked.
            auto* stage = std::any_cast<std::shared_ptr<Moru::StageData>>(&data);
            ASSERT_TRUE(stage && *stage);
            EXPECT_EQ((*stage)->stageId, 4);
        }
}

// The stage has five levels and smallLevel 1 is the second of them, so a win only steps smallLevel
// to 2 and the stage is not finished.
TEST_F(OccupyWarTest, WinningAMiddleLevelMovesOnlyTheLevel) {
    occupy->stageId = 4;
    occupy->smallLevel = 1;
    occupy->maxLevel = 3;
    LineUp({10201});
    StartBattle();
    RemoveAll(war->EnemyLst);
    Seconds(0.6f);
    EXPECT_EQ(occupy->smallLevel, 2);
    EXPECT_EQ(occupy->stageId, 4);
    EXPECT_EQ(occupy->maxLevel, 3);
    EXPECT_FALSE(war->isStageFinish());
}

TEST_F(OccupyWarTest, ALossKeepsTheProgressAndAsksForTheDefeatForm) {
    occupy->stageId = 4;
    occupy->smallLevel = 2;
    occupy->maxLevel = 3;
    LineUp({10201});
    StartBattle();
    RemoveAll(war->AntLst);
    // A loss waits about two seconds, against half a second for a win: at 1.9 s the result is
    // still open and at 2.1 s it is fail.
    Seconds(1.9f);
    EXPECT_EQ(war->fightState(), FightState::willFinish);
    Seconds(0.2f);
    EXPECT_EQ(war->fightState(), FightState::fail);
    Frames(2);
    // One entry with the unchanged values and no offline entry after it, unlike a win. The lose
    // event names the level from 1, so smallLevel 2 becomes 4-3.
    EXPECT_EQ(journal, std::vector<std::string>{"occupy 3 2 4"});
    EXPECT_TRUE(Has(FormNames(), "UIOccupyDefeat"));
    EXPECT_TRUE(Has(analytics->names, "Map_BattleLose_4-3"));
    EXPECT_EQ(occupy->smallLevel, 2);
    EXPECT_EQ(occupy->stageId, 4);
    EXPECT_EQ(occupy->levelPassRecord, 0);
}

// A Fire boss with no crystal row: 20 attack and 20 defence for its side.
class OccupyWarFireTest : public OccupyWarTest {
protected:
    const char* NestElement() const override { return "Fire"; }
    void SetUp() override {
        OccupyWarTest::SetUp();
        // Filled after the base SetUp, so that this table is added to what the base fixture has
        // prepared.
        FillFromGame<Moru::Rows::DRSpecialAntProperty>("SpecialAntProperty");
    }
};

TEST_F(OccupyWarFireTest, ElementsAreHandedOutAtTheStartAndTheDefencesTakenBackAtTheFinish) {
    occupy->stageId = 1;
    occupy->smallLevel = 1;
    LineUp({10201});
    StartBattle();
    Moru::MonsterBaseEntity* boss = nullptr;
    Moru::InsectBaseEntity* ally = nullptr;
    // The boss and its companion are told apart by type, so the test does not depend on their
    // order in the list.
    for (auto* unit : Side(war->EnemyLst)) {
        if (auto* m = dynamic_cast<Moru::MonsterBaseEntity*>(unit))
            boss = m;
        else
            ally = unit;
    }
    ASSERT_TRUE(boss && ally);
    ASSERT_TRUE(boss->atkProperty.has_value());
    EXPECT_EQ(boss->atkProperty->propertyType, Moru::AttachedpropertyType::Fire);
    ASSERT_EQ(ally->defPropertiesDic.count(Moru::AttachedpropertyType::Fire), 1u);
    EXPECT_EQ(ally->defPropertiesDic.at(Moru::AttachedpropertyType::Fire).addDEF, 20);
    for (auto* hero : Side(war->AntLst))
        EXPECT_TRUE(hero->defPropertiesDic.empty()) << "the other side takes no defence from the boss";

    RemoveAll(war->AntLst);
    // The defences are gone while the state is still willFinish, long before the two seconds of a
    // loss are over. Taking them back must therefore not wait for the result.
    Seconds(0.1f);
    ASSERT_EQ(war->fightState(), FightState::willFinish);
    EXPECT_TRUE(ally->defPropertiesDic.empty());
    EXPECT_TRUE(boss->defPropertiesDic.empty());
}

// The side that empties first fixes both the result and the delay before it. The second removal
// comes during willFinish and must change neither.
TEST_F(OccupyWarTest, WhenBothSidesFallInOneFrameTheFirstRemovalDecides) {
    struct Case {
        bool enemyFirst;
        float delay;
        FightState result;
    };
    for (const Case& c : {Case{true, 0.5f, FightState::success}, Case{false, 2.f, FightState::fail}}) {
        occupy->stageId = 4;
        occupy->smallLevel = 0;
        LineUp({10201});
        StartBattle();
        if (c.enemyFirst) {
            RemoveAll(war->EnemyLst);
            RemoveAll(war->AntLst);
        } else {
            RemoveAll(war->AntLst);
            RemoveAll(war->EnemyLst);
        }
        // With the enemies gone first, removing the heroes afterwards has no effect and they stay
        // in the list. With the heroes gone first, their list is empty.
        EXPECT_EQ(war->AntLst->empty(), !c.enemyFirst);
        // Checks a tenth of a second on either side of the delay: 0.4 s and 0.6 s for the win, 1.9
        // s and 2.1 s for the loss.
        Seconds(c.delay - 0.1f);
        EXPECT_EQ(war->fightState(), FightState::willFinish);
        Seconds(0.2f);
        EXPECT_EQ(war->fightState(), c.result);
        // The old war has to be gone, with a frame to let that happen, before the next case builds
        // its own. The saved heroes are cleared too, so that the next line-up starts from an empty
        // list.
        engine::Destroy(war->gameObject());
        Frames(1);
        Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList.clear();
    }
}

TEST_F(OccupyWarTest, ALevelBuildsItsEntriesAtTheCentreWithTheOccupyHealthRate) {
    occupy->stageId = 1;
    occupy->smallLevel = 0;
    // Saved ranged, melee, garrison, melee: the slots take melee, melee, ranged, garrison.
    LineUp({10101, 10201, 10301, 10201});
    // Opened before the battle starts, because the message about resource 150 is logged while the
    // level is built. The battle still gets its five soldiers.
    engine::LogCapture log;
    StartBattle();
    // Counts 0 and 4: one and four soldiers.
    ASSERT_EQ(war->EnemyLst->size(), 5u);
    for (auto* unit : Side(war->EnemyLst)) {
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->m_InsectBaseData->m_MaxHP, Moru::IdleNum(150.f, 0));
        EXPECT_EQ(unit->m_InsectBaseData->m_HP, Moru::IdleNum(150.f, 0));
        EXPECT_EQ(unit->GetInsectGroupType(), Moru::InsectGroupType::AttackAnt);
        EXPECT_EQ(unit->GetCampType(), CampType::Enemy);
    }
    EXPECT_TRUE(log.Contains("150资源不存在。"));
    // A game-rect for the trees: the formation's.
    EXPECT_EQ(embattle->rect, (platform::Rect{0.f, -10.f, 10.f, 20.f}));

    ASSERT_EQ(war->AntLst->size(), 4u);
    std::vector<Moru::SpecialAntType> kinds;
    for (auto& r : *war->AntLst) {
        auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(Moru::InsectBaseEntity::Of(r.Get()));
        ASSERT_TRUE(hero && hero->Info());
        const glm::vec3 p = r->position();
        // The list order is not trusted: each hero's slot comes from its z, and kinds grows as
        // needed. A hero at z = 3 is written to index 2, so kinds ends up in slot order.
        const int slot = int(std::lround(p.z));
        EXPECT_EQ(p.x, -10.f);
        kinds.resize(std::max<size_t>(kinds.size(), size_t(slot)));
        kinds[size_t(slot - 1)] = hero->Info()->antType;
        EXPECT_NEAR(r->euler().y, 270.f, 1e-3f);
    }
    using K = Moru::SpecialAntType;
    EXPECT_EQ(kinds, (std::vector<K>{K::ShortTank, K::ShortTank, K::RemoteTank, K::Garrison}));
    // The ids follow the saved order: ranged 1, melee 2, garrison 3, melee 4. Sorted for the slots
    // they read 2, 4, 1, 3, so the two melee heroes keep their saved order between themselves.
    ASSERT_EQ(occupy->specialInfoLst.size(), 4u);
    EXPECT_EQ(occupy->specialInfoLst[0]->id, 2);
    EXPECT_EQ(occupy->specialInfoLst[1]->id, 4);
    EXPECT_EQ(occupy->specialInfoLst[2]->id, 1);
    EXPECT_EQ(occupy->specialInfoLst[3]->id, 3);
}

TEST_F(OccupyWarTest, BossInsectsAndEnemyHeroesComeFromTheirRowsAndUnknownIdsAreSkipped) {
    occupy->stageId = 1;
    occupy->smallLevel = 1;
    LineUp({10201});
    StartBattle();
    // Exactly two units, the boss and the hero: an entry whose id has no row adds nothing and does
    // not stop the battle.
    ASSERT_EQ(war->EnemyLst->size(), 2u);
    Moru::MonsterBaseEntity* boss = nullptr;
    Moru::SpecialAntBaseEntity* hero = nullptr;
    for (auto* unit : Side(war->EnemyLst)) {
        if (auto* m = dynamic_cast<Moru::MonsterBaseEntity*>(unit)) boss = m;
        if (auto* h = dynamic_cast<Moru::SpecialAntBaseEntity*>(unit)) hero = h;
    }
    ASSERT_TRUE(boss && hero);
    EXPECT_TRUE(boss->m_IsBoss);
    EXPECT_TRUE(boss->IsFly);
    EXPECT_EQ(boss->GetInsectGroupType(), Moru::InsectGroupType::Boss);
    EXPECT_EQ(boss->m_InsectBaseData->m_MaxHP, Moru::IdleNum(300.f, 0));
    EXPECT_EQ(boss->m_InsectBaseData->lv, 6);
    EXPECT_EQ(boss->m_BehaviourTree->TreeAssetName(), "Insect_Fight_Behavior");
    EXPECT_EQ(hero->GetInsectGroupType(), Moru::InsectGroupType::SpecialAnt);
    EXPECT_EQ(hero->m_InsectBaseData->m_ATK, Moru::IdleNum(7.f, 0));
    EXPECT_EQ(hero->m_InsectBaseData->m_MaxHP, Moru::IdleNum(120.f, 0));
    EXPECT_EQ(hero->Info()->lv, 5);
    EXPECT_EQ(hero->m_BehaviourTree->TreeAssetName(), "SpecialAnt_Short_Behavior");
}

TEST_F(OccupyWarTest, NextLevelAndReplayFightInTheSameSceneWithTheStageKept) {
    occupy->stageId = 1;
    occupy->smallLevel = 0;
    LineUp({10201});
    StartBattle();
    RemoveAll(war->EnemyLst);
    Seconds(0.6f);
    ASSERT_EQ(occupy->smallLevel, 1);
    const std::string stageAsset = "Assets/GameMain/LevelData/Stage1.asset";
    // The count is taken before NextLevel and compared once the next battle runs. An equal count
    // shows that the stage was kept and not loaded a second time.
    const int loads = resources->RefCount(stageAsset);
    war->NextLevel();
    EXPECT_EQ(war->fightState(), FightState::getingReady);
    EXPECT_FLOAT_EQ(camera->changeFollowTargetDuration, 0.1f);
    ASSERT_TRUE(runtime->RunUntil([this] { return war->fightState() == FightState::fighting; }, 300, kStep));
    EXPECT_EQ(resources->RefCount(stageAsset), loads);
    EXPECT_EQ(war->curLevelData->nodeId, 102);

    // A loss keeps the level and the replay fights it again.
    RemoveAll(war->AntLst);
    Seconds(2.1f);
    EXPECT_EQ(occupy->smallLevel, 1);
    // The loss left smallLevel at 1, so the replay picks node 102 again. Had the loss moved the
    // level, another node would come up.
    war->RePlay();
    ASSERT_TRUE(runtime->RunUntil([this] { return war->fightState() == FightState::fighting; }, 300, kStep));
    EXPECT_EQ(war->curLevelData->nodeId, 102);
}

TEST_F(OccupyWarTest, LeavingUnloadsAfterATenthDuringTheBattleAndAtOnceFromAResult) {
    struct Case {
        bool finishFirst;
        float unloadAfter;
    };
    for (const Case& c : {Case{false, 0.1f}, Case{true, 0.f}}) {
        occupy->stageId = 4;
        occupy->smallLevel = 0;
        LineUp({10201});
        StartBattle();
        if (c.finishFirst) {
            RemoveAll(war->AntLst);
            Seconds(2.1f);
        }
        // Cleared so that a UIWar found later was asked for by this leave and not by something
        // before it.
        forms.clear();
        Moru::FightScenes::Leave(framework::EventMode::Queued, this, CampType::Enemy);
        Frames(1);
        // During the battle both sides are still there after the first frame. UIWar is not asked
        // for 0.05 s later but is after another 0.1 s. From a result this wait is skipped.
        if (c.unloadAfter > 0.f) {
            EXPECT_FALSE(war->AntLst->empty());
            Seconds(0.05f);
            EXPECT_FALSE(Has(FormNames(), "UIWar"));
            Seconds(0.1f);
        }
        Frames(1);
        EXPECT_TRUE(war->AntLst->empty());
        EXPECT_TRUE(war->EnemyLst->empty());
        EXPECT_TRUE(Has(FormNames(), "UIWar"));
        EXPECT_FALSE(game->isFighting);
        engine::Destroy(war->gameObject());
        Frames(1);
        Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList.clear();
    }
}

TEST_F(OccupyWarTest, LeavingOpensBothGiftsWhileTheGiftIsLocked) {
    auto& systems = Moru::SaveSystemMgr::Instance();
    // The starting condition that matters: leaving opens BoostGift together with Gift only when
    // Gift is still locked. The next test covers the other branch.
    ASSERT_FALSE(systems.IsUnlockState(Moru::SystemType::Gift));
    occupy->stageId = 4;
    LineUp({10201});
    StartBattle();
    Moru::FightScenes::Leave(framework::EventMode::Queued, this, CampType::Player);
    Seconds(0.3f);
    EXPECT_TRUE(systems.IsUnlockState(Moru::SystemType::Gift));
    EXPECT_TRUE(systems.IsUnlockState(Moru::SystemType::BoostGift));
    EXPECT_TRUE(Has(FormNames(), "UIWar"));
}

TEST_F(OccupyWarTest, LeavingChangesNoSystemOnceTheGiftIsOpen) {
    auto& systems = Moru::SaveSystemMgr::Instance();
    systems.UnlockSystem(Moru::SystemType::Gift);
    ASSERT_FALSE(systems.IsUnlockState(Moru::SystemType::BoostGift));
    occupy->stageId = 4;
    LineUp({10201});
    StartBattle();
    Moru::FightScenes::Leave(framework::EventMode::Queued, this, CampType::Player);
    Seconds(0.3f);
    EXPECT_FALSE(systems.IsUnlockState(Moru::SystemType::BoostGift));
    EXPECT_TRUE(Has(FormNames(), "UIWar"));
}

TEST_F(OccupyWarTest, AStageWithoutAssetOrPastItsLastLevelStartsNoBattleAndLeaves) {
    struct Case {
        int stageId, smallLevel;
    };
    // Stage 9 has no asset. Stage 4 has five levels with indices 0 to 4, so smallLevel 5 is one
    // past the end.
    for (const Case& c : {Case{9, 0}, Case{4, 5}}) {
        occupy->stageId = c.stageId;
        occupy->smallLevel = c.smallLevel;
        forms.clear();
        engine::LogCapture log;
        // The scene is built directly, since StartBattle would fail waiting for a fight that never
        // begins.
        BuildScene();
        Frames(10);
        EXPECT_EQ(war->fightState(), FightState::getingReady);
        EXPECT_TRUE(war->AntLst->empty());
        EXPECT_TRUE(Has(FormNames(), "UIWar")) << c.stageId;
        EXPECT_TRUE(log.Contains("no battle to fight")) << c.stageId;
        engine::Destroy(war->gameObject());
        Frames(1);
    }
}

TEST_F(OccupyWarTest, BackInTheColonyTheRewardPickupComesOnceTheWarHasGoneFarEnough) {
    Moru::GameEntry::SetEntity(entities);
    struct Case {
        int maxLevel, smallLevel;
        bool pickup;
    };
    // A high smallLevel does not make up for a low maxLevel: 2 with 3 gives no pickup, and 3 needs
    // at least one level won on top. The case with the pickup comes last, because nothing here
    // takes it away again.
    for (const Case& c : {Case{2, 3, false}, Case{3, 0, false}, Case{3, 1, true}}) {
        occupy->maxLevel = c.maxLevel;
        occupy->smallLevel = c.smallLevel;
        Moru::FightScenes::Leave(framework::EventMode::Queued, this, CampType::Player);
        Frames(3);
        EXPECT_EQ(game->pgyEntity.IsAlive(), c.pickup) << c.maxLevel << " " << c.smallLevel;
    }
}

} // namespace
} // namespace battletest
