// The run-through occupy mode: a whole stage along a path in one scene, its levels in
// turn, the scene items between the battle points, the cards after a won level, the run
// state kept in the occupy record, and the forms acting on it.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battles/OccupyModeTestSupport.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/BattleCameras.h"
#include "battles/fight/OccFightSystemCP.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "events/EventSubscription.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTreeAsset.h"
#include "shell/scenes/FightScenes.h"
#include "tables/rows/ColonyRows.h"

namespace battletest {
namespace {

using Moru::CampType;
using Moru::HealthState;
using Moru::OccFightSystemCP;

// BadHealItem's Award cell holds a word instead of a number, which lets a test reach the healing
// path where the percentage cannot be read.
constexpr int HealItem = 9001, ReviveItem = 9002, BadHealItem = 9003;
constexpr int ItemModelRow = 90011;

// A row of the item table: its kind, its Award cell and the entity row of its model.
std::string ItemRow(int id, Moru::ItemType type, const std::string& award) {
    // The cells go by position. Only the type, the award and the model's entity row vary or matter
    // to these tests, and the rest are fillers that keep those three in their columns.
    return combattest::Row(id, {"item", "msg", "0", std::to_string(int(type)), "0", "False", "0", award, "0",
                                "0", "", "0", "False", "", std::to_string(ItemModelRow), "False"});
}

// Base of the tests below. A test sets the stage and level in the occupy record, adds heroes with
// LineUp, then calls StartRun. That order matters because the mode takes its stage, level and
// heroes from the save as it starts.
class OccupyPathRunTest : public OccupyModeTest {
protected:
    // Adds two rows to those of the base fixture: the model shared by all three items, and the
    // effect shown when a revive item is used.
    std::vector<std::string> ExtraEntityRows() const override {
        auto rows = OccupyModeTest::ExtraEntityRows();
        rows.push_back(
            combattest::Row(ItemModelRow, {"Spark", "Prop", "Effect", "ChickenEntity", "80", "1"}));
        rows.push_back(combattest::Row(OccFightSystemCP::RecoveryEffectId,
                                       {"Spark", "Effect", "Effect", "Effect", "80", "1"}));
        return rows;
    }
    // The base set-up runs first, then the scene, form and item tables get the rows this mode
    // needs.
    void SetUp() override {
        OccupyModeTest::SetUp();
        Fill<Moru::Rows::DRScene>({combattest::Row(12, {"Level05-Occupy", "2", "Occupy02", "3", ""})});
        Fill<Moru::Rows::DRUIForm>({combattest::Row(
            411, {"UIOccupyCardSelect", "Popup", "False", "False", "True", "None", "", "None"})});
        Fill<Moru::Rows::DRItem>({ItemRow(HealItem, Moru::ItemType::SmallChicken, "20"),
                                  ItemRow(ReviveItem, Moru::ItemType::Shengmingyuanquan, "0"),
                                  ItemRow(BadHealItem, Moru::ItemType::SmallChicken, "lots")});
    }
    // Five battle points along x at z 10, five start points, the camera, then the mode.
    void BuildScene() {
        auto* point1 = engine::GameObject::Create("Point1");
        auto* centres = engine::GameObject::Create("CenterPos", point1);
        // The points stand at x 0, 10, 20, 30 and 40, so level n is fought at x 10 * (n - 1). The
        // positions expected in the tests follow from this.
        for (int i = 0; i < 5; ++i)
            engine::GameObject::Create("P" + std::to_string(i), centres)
                ->transform()
                ->SetPosition({10.f * float(i), 0.f, 10.f});
        auto* starts = engine::GameObject::Create("AntPos", point1);
        // Start points share x -5 and differ in z from 0 to 4, so a hero's z tells which start
        // point it was given.
        for (int i = 0; i < 5; ++i)
            engine::GameObject::Create("S" + std::to_string(i), starts)
                ->transform()
                ->SetPosition({-5.f, 0.f, float(i)});
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->AddComponent<engine::Camera>()->isMain = true;
        camera = cam->AddComponent<Moru::CameraLevel04>();
        // The mode comes last so that the points and the camera are already in the scene when it
        // looks for them.
        run = engine::GameObject::Create("OccFightCP")->AddComponent<OccFightSystemCP>();
    }
    // Builds the scene and runs until the run's level has been entered.
    void StartRun() {
        BuildScene();
        // Waiting for enemies as well as for the fighting flag makes sure the level is filled, not
        // merely begun. A failed ASSERT in a helper returns from the helper only, so the calling
        // test still runs on.
        ASSERT_TRUE(
            runtime->RunUntil([this] { return game->isFighting && !run->EnemyLst->empty(); }, 300, kStep));
        // The in-battle form opens on a later frame.
        Frames(3);
    }
    // Wins the current level by emptying the enemy side. The win is handled after a short delay,
    // and 0.6 seconds outlasts it, so callers can check the result at once.
    void Win() {
        RemoveAll(*run, run->EnemyLst);
        Seconds(0.6f);
    }
    // Lists the heroes in the order of the player's side. The cast drops soldiers gained from
    // cards, which stand in the same list but are not heroes.
    std::vector<Moru::SpecialAntBaseEntity*> Heroes() const {
        std::vector<Moru::SpecialAntBaseEntity*> out;
        for (auto* unit : Side(run->AntLst))
            if (auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(unit)) out.push_back(hero);
        return out;
    }
    // Finds a hero by its roster serial id, which follows the LineUp order from 1. Gives null when
    // that hero is not on the field, as after its removal.
    Moru::SpecialAntBaseEntity* Hero(int serialId) const {
        for (auto* hero : Heroes())
            if (hero->Info()->serialId == serialId) return hero;
        return nullptr;
    }
    // Finds a scene item still lying on the path by its item id, or null once it has been picked
    // up.
    engine::Transform* Item(int itemId) const {
        for (auto& r : *run->itemLst)
            if (auto* item = r->gameObject()->Get<Moru::ChickenEntity>(); item && item->itemId == itemId)
                return r.Get();
        return nullptr;
    }
    static float Health(Moru::InsectBaseEntity* unit) { return unit->m_InsectBaseData->HPRatio(); }
    // Adds a hero's saved state to the occupy record, as an earlier level would have left it. Call
    // it before StartRun, since the run reads these records when it brings in the heroes.
    void Record(int serialId, HealthState state, float ratio) {
        auto r = std::make_shared<Moru::SaveOccupyAntInfo>();
        r->id = serialId;
        r->healthState = state;
        r->ratio = ratio;
        occupy->specialInfoLst.push_back(r);
    }

    // Both are set by BuildScene. A test that destroys the run's object must build the scene again
    // before it uses run.
    Moru::CameraLevel04* camera = nullptr;
    OccFightSystemCP* run = nullptr;
};

// Checks everything a fresh start sets up: levels, items, the enemy, heroes, their records, the
// battle area, the analytics event and the fight form.
TEST_F(OccupyPathRunTest, AStageIsBuiltFromItsFirstFiveLevelNodesWithAllItsItemsAndTheLineUpAtTheStarts) {
    occupy->stageId = 8;
    occupy->lv = 1;
    LineUp({10201, 10101});
    StartRun();
    EXPECT_EQ(OccFightSystemCP::Instance(), run);
    EXPECT_EQ(Moru::IOccupyMode::Running(), run);
    EXPECT_EQ(game->curIFight, run);
    EXPECT_EQ(camera->OwnerCtr, run);
    EXPECT_EQ(run->sceneType, Moru::SceneType::Occupy02);

    // Nodes 805 801 803 802 804 are the first five; 806 and 807 (levelId 0) are left out.
    std::vector<int> ids;
    // The ids must come out ascending although the nodes are listed in another order, so the
    // levels are sorted by levelId.
    for (auto& level : run->levelLst)
        ids.push_back(level->levelId);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));

    // Each item floats over the middle of the points of its level and the next.
    ASSERT_EQ(run->itemLst->size(), 2u);
    ASSERT_TRUE(Item(HealItem) && Item(ReviveItem));
    // Level 1's point is at x 0 and level 2's at x 10, so the healing item hangs at x 5. The
    // revive item lies between x 10 and 20, at 15. Both are raised by 1.
    EXPECT_EQ(Item(HealItem)->position(), glm::vec3(5.f, 1.f, 10.f));
    EXPECT_EQ(Item(ReviveItem)->position(), glm::vec3(15.f, 1.f, 10.f));
    EXPECT_EQ(Item(ReviveItem)->gameObject()->Get<Moru::ChickenEntity>()->itemType,
              Moru::ItemType::Shengmingyuanquan);

    // A soldier entry of count 3 shows one soldier, on the enemy's tree.
    ASSERT_EQ(run->EnemyLst->size(), 1u);
    auto* soldier = Side(run->EnemyLst)[0];
    EXPECT_EQ(soldier->m_BehaviourTree->TreeAssetName(), "OccupyEnemy_Short_Behavior");
    EXPECT_EQ(soldier->m_InsectBaseData->m_MaxHP, Moru::IdleNum(100.f, 0)) << "no health rate";
    EXPECT_EQ(soldier->GetCampType(), CampType::Enemy);

    // The line-up in roster order on the start points, facing -90.
    ASSERT_EQ(Heroes().size(), 2u);
    EXPECT_EQ(Heroes()[0]->transform()->position(), glm::vec3(-5.f, 0.f, 0.f));
    EXPECT_EQ(Heroes()[1]->transform()->position(), glm::vec3(-5.f, 0.f, 1.f));
    // The angle reads back as 270, which is the same facing as -90.
    EXPECT_NEAR(Heroes()[0]->transform()->euler().y, 270.f, 1e-3f);
    EXPECT_EQ(Heroes()[0]->m_BehaviourTree->TreeAssetName(), "OccupyAnt_Short_Behavior");
    EXPECT_EQ(Heroes()[1]->m_BehaviourTree->TreeAssetName(), "OccupyAnt_Remote_Behavior");
    // A first start writes one record for each hero, with the serial ids in line-up order.
    ASSERT_EQ(occupy->specialInfoLst.size(), 2u);
    EXPECT_EQ(occupy->specialInfoLst[0]->id, 1);
    EXPECT_EQ(occupy->specialInfoLst[1]->id, 2);

    // The battle area is a 10 by 10 square in x and z centred on the level's point: the corner
    // (-5, 5) plus half the size gives (0, 10).
    EXPECT_EQ(run->rect, (platform::Rect{-5.f, 5.f, 10.f, 10.f}));
    EXPECT_TRUE(Has(analytics->names, "Occupy_Battle_8_1"));
    ASSERT_TRUE(Has(FormNames(), "UIOccupyFight"));
}

// Level 2 offers no cards, so the win leads straight into level 3 without a form in between.
TEST_F(OccupyPathRunTest, WinningAMiddleLevelWithoutCardsGoesOnToTheNextPointAtOnce) {
    occupy->stageId = 8;
    occupy->lv = 2;
    LineUp({10201});
    StartRun();
    // Resumed: the hero stands at the previous level's point.
    ASSERT_EQ(Heroes().size(), 1u);
    // Level 2 is resumed from level 1's point at x 0, not from the start points, which serve only
    // a run at level 1.
    EXPECT_EQ(Heroes()[0]->transform()->position(), glm::vec3(0.f, 0.f, 10.f));
    // Drops the forms opened by the start, so the last check covers only what the win opens.
    forms.clear();

    Win();
    EXPECT_EQ(occupy->lv, 3);
    // fightIndex counts from 0 while the saved level counts from 1, so level 3 is index 2.
    EXPECT_EQ(run->fightIndex, 2);
    ASSERT_EQ(run->EnemyLst->size(), 1u);
    // Two beyond the point along the path, within 2 on x and z (its agent puts it on the
    // ground).
    const glm::vec3 p = run->EnemyLst->front()->position();
    // Level 3's point is at x 20 and the enemy's base spot is 2 further on, at 22. With the random
    // offset it may stand anywhere from 20 to 24.
    EXPECT_LE(std::abs(p.x - 22.f), 2.f);
    EXPECT_LE(std::abs(p.z - 10.f), 2.f);
    EXPECT_GT(std::abs(p.x - 22.f) + std::abs(p.z - 10.f), 0.f) << "a random offset";
    EXPECT_EQ(run->rect, (platform::Rect{15.f, 5.f, 10.f, 10.f}));
    EXPECT_TRUE(Has(analytics->names, "Occupy_Win_8_2"));
    EXPECT_TRUE(Has(analytics->names, "Occupy_Battle_8_3"));
    EXPECT_TRUE(FormNames().empty());
}

// Winning level 5 moves the save to level 1 of the next stage, while the running mode still holds
// the stage just won for the victory form.
TEST_F(OccupyPathRunTest, WinningTheLastLevelPassesTheStageAndOpensTheVictoryWithIt) {
    occupy->stageId = 4;
    occupy->lv = 5;
    // maxLevel starts one below the stage being fought, so passing stage 4 must raise it to 4.
    // smallLevel must stay as it is.
    occupy->maxLevel = 3;
    occupy->smallLevel = 2;
    LineUp({10201});
    StartRun();
    Win();
    EXPECT_EQ(occupy->stageId, 5);
    EXPECT_EQ(occupy->lv, 1);
    EXPECT_EQ(occupy->maxLevel, 4);
    EXPECT_EQ(occupy->smallLevel, 2);
    ASSERT_TRUE(occupy->defeatAwardDic.contains(4));
    EXPECT_TRUE(occupy->specialInfoLst.empty());
    EXPECT_TRUE(run->StageFinished());
    Frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"occupy 5 2 5"});
    EXPECT_TRUE(Has(analytics->names, "Occupy_Win_4_5"));
    bool victory = false;
    for (auto& [name, data] : forms)
        if (name == "UIOccupyVictory") {
            // The pointer form of any_cast gives null on another type instead of throwing, so the
            // form's data must be exactly a shared pointer to StageData.
            auto* stage = std::any_cast<std::shared_ptr<Moru::StageData>>(&data);
            ASSERT_TRUE(stage && *stage);
            EXPECT_EQ((*stage)->stageId, 4);
            victory = true;
        }
    EXPECT_TRUE(victory);
    ASSERT_TRUE(run->GetCurLevelData());
    // The save already names stage 5, yet the current level must still be node 405, or the rewards
    // would come from the wrong level.
    EXPECT_EQ(run->GetCurLevelData()->nodeId, 405) << "the victory pays the last level's rewards";
}

// A loss at level 4 resets the stage to level 1 and clears hero records, card soldiers and cards,
// so nothing gained in the lost run carries over.
TEST_F(OccupyPathRunTest, ALostLevelSendsTheStageBackToItsStartAndEmptiesTheRun) {
    occupy->stageId = 8;
    occupy->lv = 4;
    LineUp({10201});
    // A card soldier saved with health left is brought back on resuming, so the player's side
    // holds two units: this one and the hero.
    auto card = std::make_shared<Moru::SaveOccupyAntInfo>();
    card->groupType = Moru::InsectGroupType::AttackAnt;
    card->HP = Moru::IdleNum(60.f, 0);
    occupy->cardAntInfoLst.push_back(card);
    occupy->cardLst.push_back(std::make_shared<Moru::SaveCardInfo>());
    StartRun();
    ASSERT_EQ(run->AntLst->size(), 2u) << "the hero and the living card soldier";
    RemoveAll(*run, run->AntLst);
    // The loss is handled about 2 seconds after the last unit falls: at 1.9 seconds the level is
    // unchanged, at 2.1 it has been reset.
    Seconds(1.9f);
    EXPECT_EQ(occupy->lv, 4);
    Seconds(0.2f);
    EXPECT_EQ(occupy->lv, 1);
    EXPECT_EQ(run->fightIndex, 0);
    EXPECT_TRUE(occupy->specialInfoLst.empty());
    EXPECT_TRUE(occupy->cardAntInfoLst.empty());
    EXPECT_TRUE(occupy->cardLst.empty());
    Frames(2);
    EXPECT_TRUE(Has(FormNames(), "UIOccupyDefeat"));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(run->isFighting);
}

// Resuming at level 3 treats the two records differently: the fallen hero returns with full
// health, the survivor keeps its saved half.
TEST_F(OccupyPathRunTest, AResumedRunKeepsTheSurvivorsHealthAndBringsAFallenHeroBackWhole) {
    occupy->stageId = 8;
    occupy->lv = 3;
    LineUp({10201, 10101});
    Record(1, HealthState::Die, 0.f);
    Record(2, HealthState::Health, 0.5f);
    StartRun();
    ASSERT_EQ(Heroes().size(), 2u);
    ASSERT_TRUE(Hero(1) && Hero(2));
    EXPECT_FLOAT_EQ(Health(Hero(1)), 1.f);
    EXPECT_FLOAT_EQ(Health(Hero(2)), 0.5f);
    for (auto* hero : Heroes())
        EXPECT_EQ(hero->transform()->position(), glm::vec3(10.f, 0.f, 10.f)) << "level 2's point";
    ASSERT_EQ(occupy->specialInfoLst.size(), 2u);
    // The order has turned round: the survivor's record stays, and the revived hero's record comes
    // after it, now marked healthy.
    EXPECT_EQ(occupy->specialInfoLst[0]->id, 2);
    EXPECT_EQ(occupy->specialInfoLst[1]->id, 1);
    EXPECT_EQ(occupy->specialInfoLst[1]->healthState, HealthState::Health);
}

// Hero 1 falls in level 1 and hero 2 in level 2, so one is already marked dead in the record and
// the other is not. The item must bring back both.
TEST_F(OccupyPathRunTest, AReviveItemBringsBackTheFallenOfEarlierLevelsAndOfThisOneAndHoldsTheUnits) {
    occupy->stageId = 8;
    occupy->lv = 1;
    LineUp({10201, 10201, 10101});
    StartRun();
    ASSERT_EQ(Heroes().size(), 3u);
    run->RemoveEntity(Hero(1)->transform(), nullptr, false);
    Win();
    ASSERT_EQ(occupy->lv, 2);
    EXPECT_EQ(occupy->specialInfoLst[0]->healthState, HealthState::Die);
    run->RemoveEntity(Hero(2)->transform(), nullptr, false);
    EXPECT_EQ(occupy->specialInfoLst[1]->healthState, HealthState::Health) << "marked only at the next level";

    engine::Transform* spring = Item(ReviveItem);
    ASSERT_TRUE(spring);
    // Beside the one hero standing, 2.5 towards the last point.
    const glm::vec3 showAt =
        Hero(3)->transform()->position() +
        2.5f * glm::normalize(glm::vec3(40.f, 0.f, 10.f) - Hero(3)->transform()->position());
    run->GetSceneItem(spring);
    EXPECT_EQ(Item(ReviveItem), nullptr);
    // Using the item holds the battle: isStop is set and the behaviour trees are switched off
    // until the revived heroes have appeared.
    EXPECT_TRUE(run->isStop);
    Frames(3);
    ASSERT_EQ(Heroes().size(), 3u);
    for (int serial : {1, 2}) {
        auto* hero = Hero(serial);
        ASSERT_TRUE(hero) << serial;
        EXPECT_FLOAT_EQ(Health(hero), 1.f);
        EXPECT_LE(glm::length(hero->transform()->position() - showAt), 1e-3f);
        EXPECT_FALSE(hero->gameObject()->IsActiveSelf()) << "hidden until it reappears";
    }
    for (auto& record : occupy->specialInfoLst)
        EXPECT_EQ(record->healthState, HealthState::Health);
    EXPECT_TRUE(run->deathIdLst.empty());
    EXPECT_FALSE(Shown("Effect", OccFightSystemCP::RecoveryEffectId).empty());
    for (auto* hero : Heroes())
        EXPECT_FALSE(hero->m_BehaviourTree->enabled());

    // The hold has two stages: the heroes become visible within about 1 second, and after about 2
    // the trees run again.
    Seconds(1.1f);
    EXPECT_TRUE(Hero(1)->gameObject()->IsActiveSelf());
    Seconds(1.f);
    EXPECT_FALSE(run->isStop);
    for (auto* hero : Heroes())
        EXPECT_TRUE(hero->m_BehaviourTree->enabled());
}

// Runs once with a readable award and once with an unreadable one. Each case uses the item twice
// to show that the second use does nothing.
TEST_F(OccupyPathRunTest, AHealingItemHealsEveryPlayerUnitByItsAwardPercentOnce) {
    struct Case {
        int itemId;
        float after;
    };
    // Health starts at 0.5. An award of 20 adds 20 percent of the maximum and gives 0.7; the
    // unreadable award adds nothing and leaves 0.5.
    for (const Case& c : {Case{HealItem, 0.7f}, Case{BadHealItem, 0.5f}}) {
        occupy->stageId = 8;
        occupy->lv = 1;
        LineUp({10201});
        StartRun();
        auto* hero = Heroes().at(0);
        auto& d = *hero->m_InsectBaseData;
        d.SetHP(d.m_MaxHP * 0.5f);
        engine::Transform* item = Item(HealItem);
        ASSERT_TRUE(item);
        // Changes the id on the item already lying in the scene, so the bad award is reached
        // without a stage that lists it.
        item->gameObject()->Get<Moru::ChickenEntity>()->itemId = c.itemId;
        engine::LogCapture log;
        run->GetSceneItem(item);
        // If the second call counted, the hero would end at 0.9 instead of 0.7.
        run->GetSceneItem(item);
        EXPECT_FLOAT_EQ(Health(hero), c.after) << c.itemId;
        EXPECT_EQ(log.Contains("not a number"), c.itemId == BadHealItem);
        EXPECT_EQ(run->itemLst->size(), 1u);
        // Clears up for the next case: the run's object goes, two frames let the removal finish,
        // and the roster is emptied so that LineUp starts afresh.
        engine::Destroy(run->gameObject());
        Frames(2);
        Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList.clear();
    }
}

TEST_F(OccupyPathRunTest, AUnitThatHasWaitedAtAnItemPicksItUpThroughItsTree) {
    occupy->stageId = 8;
    occupy->lv = 1;
    LineUp({10201});
    StartRun();
    auto* hero = Heroes().at(0);
    auto& d = *hero->m_InsectBaseData;
    d.SetHP(d.m_MaxHP * 0.5f);
    engine::Transform* item = Item(HealItem);
    ASSERT_TRUE(item);
    // Puts the hero on the ground right under the item at x 5, so the test measures only the
    // waiting and no walking.
    hero->m_Agent->Warp({5.f, 0.f, 10.f});
    auto doc = nlohmann::json::parse(R"({"variables": [{"name": "Item", "type": "transform"}],
        "root": {"type": "SearchSceneItem", "fields": {"sceneItem": {"var": "Item"}, "waitTime": 1}}})");
    platform::BehaviorTree* tree = hero->m_BehaviourTree.Get();
    // The asset is set before its variable, because the asset declares Item. Start is called only
    // if enabling the tree has not already set it running.
    tree->SetTreeAsset(platform::BehaviorTreeAsset::Parse("Pick", doc));
    tree->SetVariable("Item", engine::Ref<engine::Transform>(item));
    tree->SetEnabled(true);
    if (!tree->IsRunning()) tree->Start();
    // waitTime is 1 second: after 0.5 the health is unchanged, after 1.5 the item is used and 0.5
    // becomes 0.7.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Health(hero), 0.5f) << "still waiting";
    Seconds(1.f);
    EXPECT_FLOAT_EQ(Health(hero), 0.7f);
    EXPECT_EQ(Item(HealItem), nullptr);
}

// Level 3 offers cards, so the run stops at the win until one is picked. The pick moves the level
// on at once, but the next battle starts only after a hold.
TEST_F(OccupyPathRunTest, ASoldiersCardPickedFromTheCardFormAddsItsSoldiersAndGoesOnAfterTheHold) {
    occupy->stageId = 8;
    occupy->lv = 3;
    LineUp({10201});
    StartRun();
    forms.clear();
    Win();
    EXPECT_EQ(occupy->lv, 3) << "waits for the pick";
    std::vector<Moru::LevelCardReward> offers;
    // The offers are read from the data passed to the card form, as the form itself would receive
    // them.
    for (auto& [name, data] : forms)
        if (name == "UIOccupyCardSelect")
            if (auto* list = std::any_cast<std::vector<Moru::LevelCardReward>>(&data)) offers = *list;
    ASSERT_EQ(offers.size(), 2u);

    Moru::OccupyCardSystem::Instance()->GetCard(offers[0]);
    EXPECT_EQ(occupy->lv, 4);
    EXPECT_TRUE(run->isStop);
    Frames(3);
    // The picked card brings three soldiers, each with its own record of 60 health, so that a
    // resumed run can bring them back.
    ASSERT_EQ(occupy->cardAntInfoLst.size(), 3u);
    for (auto& record : occupy->cardAntInfoLst) {
        EXPECT_EQ(record->groupType, Moru::InsectGroupType::AttackAnt);
        EXPECT_EQ(record->HP, Moru::IdleNum(60.f, 0));
        EXPECT_EQ(record->lv, 3);
    }
    int soldiers = 0;
    // Soldiers are told apart by their entity id, since Heroes() leaves them out.
    for (auto* unit : Side(run->AntLst))
        if (unit->m_EntityData && unit->m_EntityData->EntityId() == OccFightSystemCP::ShortSoldierEntityId) {
            ++soldiers;
            EXPECT_EQ(unit->m_InsectBaseData->m_MaxHP, Moru::IdleNum(60.f, 0));
        }
    EXPECT_EQ(soldiers, 3);
    EXPECT_EQ(run->cardDic.size(), 3u);
    // The battle event marks the real start of level 4. It must be absent during the hold and
    // present once about 2 seconds have passed.
    EXPECT_FALSE(Has(analytics->names, "Occupy_Battle_8_4"));
    Seconds(2.1f);
    EXPECT_TRUE(Has(analytics->names, "Occupy_Battle_8_4"));
}

// Whichever side is emptied first decides the level. The later emptying and a direct Defeat() must
// not finish it a second time.
TEST_F(OccupyPathRunTest, BothSidesEmptiedWithinTheDelaysFinishTheLevelOnce) {
    struct Case {
        bool enemiesFirst;
        int lvAfter;
        bool defeat;
    };
    for (const Case& c : {Case{true, 2, false}, Case{false, 1, true}}) {
        occupy->stageId = 8;
        occupy->lv = 1;
        LineUp({10201});
        StartRun();
        forms.clear();
        // The first case records Occupy_Win_8_1, which the second case must not find, so the names
        // are cleared between them.
        analytics->names.clear();
        if (c.enemiesFirst) {
            RemoveAll(*run, run->EnemyLst);
            RemoveAll(*run, run->AntLst);
        } else {
            RemoveAll(*run, run->AntLst);
            RemoveAll(*run, run->EnemyLst);
        }
        run->Defeat();
        // Long enough for both delays, the short one after a win and the one of about 2 seconds
        // after a loss, so a second finish would show.
        Seconds(2.5f);
        EXPECT_EQ(occupy->lv, c.lvAfter) << c.enemiesFirst;
        EXPECT_EQ(Has(FormNames(), "UIOccupyDefeat"), c.defeat) << c.enemiesFirst;
        EXPECT_EQ(Has(analytics->names, "Occupy_Win_8_1"), !c.defeat) << c.enemiesFirst;
        engine::Destroy(run->gameObject());
        Frames(2);
        Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList.clear();
    }
}

// Drives the run through the IOccupyMode interface alone, as the forms do: lose, replay, then go
// on to another stage.
TEST_F(OccupyPathRunTest, TheOccupyFormsActOnTheRunThroughTheRunningMode) {
    occupy->stageId = 8;
    occupy->lv = 2;
    LineUp({10201});
    StartRun();
    Moru::IOccupyMode* mode = Moru::IOccupyMode::Running();
    ASSERT_EQ(mode, run);
    EXPECT_EQ(mode->Fight(), static_cast<Moru::IFight*>(run));
    EXPECT_EQ(mode->GetCurLevelData()->levelId, 2);

    // The countdown's end loses the level.
    mode->Defeat();
    Frames(2);
    EXPECT_EQ(occupy->lv, 1);
    EXPECT_TRUE(Has(FormNames(), "UIOccupyDefeat"));

    // The defeat form's replay fights the stage again from its first level.
    analytics->names.clear();
    mode->FightingAgain(false);
    ASSERT_TRUE(runtime->RunUntil([this] { return Has(analytics->names, "Occupy_Battle_8_1"); }, 300, kStep));
    EXPECT_EQ(run->EnemyLst->size(), 1u);
    // The replay lays out the items again and puts the hero back at the first start point, as on a
    // fresh start.
    EXPECT_EQ(run->itemLst->size(), 2u);
    ASSERT_EQ(Heroes().size(), 1u);
    EXPECT_EQ(Heroes()[0]->transform()->position(), glm::vec3(-5.f, 0.f, 0.f));

    // After a passed stage the victory form's next fights the stage the save names now.
    occupy->stageId = 4;
    analytics->names.clear();
    mode->NextLevel();
    ASSERT_TRUE(runtime->RunUntil([this] { return Has(analytics->names, "Occupy_Battle_4_1"); }, 300, kStep));
    EXPECT_EQ(run->stageData->stageId, 4);
    EXPECT_TRUE(run->itemLst->empty());
}

// Leaving clears both sides and the items without counting as a win or a loss, so no result form
// may open.
TEST_F(OccupyPathRunTest, LeavingHidesTheRunAndOpensNoForm) {
    occupy->stageId = 8;
    occupy->lv = 1;
    LineUp({10201});
    StartRun();
    forms.clear();
    // The leave is queued, so it takes effect on a later frame, which is why the test runs two
    // frames before checking.
    Moru::FightScenes::Leave(framework::EventMode::Queued, this, CampType::Player);
    Frames(2);
    EXPECT_TRUE(run->AntLst->empty());
    EXPECT_TRUE(run->EnemyLst->empty());
    EXPECT_TRUE(run->itemLst->empty());
    EXPECT_TRUE(run->isFinishFight);
    EXPECT_FALSE(game->isFighting);
    EXPECT_TRUE(FormNames().empty()) << "no war form";
    // A finish after the leave takes no effect.
    run->Defeat();
    EXPECT_EQ(occupy->lv, 1);
    EXPECT_TRUE(FormNames().empty());
}

// Two bad saves with different outcomes: a stage without levels cannot be fought and is left,
// while a level number the stage lacks falls back to level 1.
TEST_F(OccupyPathRunTest, AStageWithoutLevelsLeavesAndASavedLevelOutsideTheStageStartsItOver) {
    struct Case {
        int stageId, lv;
        const char* log;
        bool leaves;
    };
    for (const Case& c :
         {Case{9, 1, "stage 9 has no level", true}, Case{8, 9, "saved level 9 is not in stage 8", false}}) {
        occupy->stageId = c.stageId;
        occupy->lv = c.lv;
        LineUp({10201});
        engine::LogCapture log;
        std::vector<Moru::CampType> left;
        Moru::EventSubscription heard;
        // Subscribed before the scene is built, so a leave sent while the mode starts is counted
        // too.
        heard.Subscribe<Moru::ExitFightSceneEventArgs>(
            [&](Moru::ExitFightSceneEventArgs& e) { left.push_back(e.winCampType); });
        // BuildScene is used instead of StartRun, whose wait for enemies would fail on the stage
        // that has no level.
        BuildScene();
        Seconds(1.f);
        EXPECT_TRUE(log.Contains(c.log)) << c.stageId;
        EXPECT_EQ(left.size(), c.leaves ? 1u : 0u) << c.stageId;
        if (c.leaves) {
            EXPECT_TRUE(run->isFinishFight);
            EXPECT_TRUE(run->AntLst->empty());
        } else {
            EXPECT_EQ(occupy->lv, 1);
            EXPECT_EQ(run->fightIndex, 0);
            EXPECT_TRUE(Has(analytics->names, "Occupy_Battle_8_1"));
        }
        engine::Destroy(run->gameObject());
        Frames(2);
        Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList.clear();
    }
}

} // namespace
} // namespace battletest
