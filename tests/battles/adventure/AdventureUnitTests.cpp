// The player's side of the run: the line-up slots, a continued run's units at their
// entry places, the units won from offers and their spawn points, the trees by side and
// kind, the appear effects, and the units whose rows or shows are missing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battles/adventure/AdventureTestSupport.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "engine/Log.h"
#include "platform/BehaviorTree.h"

namespace adventuretest {
namespace {

using Moru::LevelCardAwardType;

class AdventureUnits : public AdventureTest {
protected:
    // A living (or fallen) line-up hero of the run.
    std::shared_ptr<Moru::SaveOccupyAntInfo>
    LineUpHero(int id, int instanceId, HealthState state = HealthState::Health, float ratio = 1.f) {
        Roster(id, instanceId);
        auto r = RunRecord(id, instanceId, InsectGroupType::None, state, ratio);
        adventure->playerSpecialInfoLst.push_back(r);
        return r;
    }
    std::shared_ptr<Moru::SaveOccupyAntInfo> Won(int id, InsectGroupType group, int instanceId,
                                                 HealthState state = HealthState::Health, float ratio = 1.f) {
        auto r = RunRecord(id, instanceId, group, state, ratio);
        adventure->cardInsectInfoLst.push_back(r);
        return r;
    }
    InsectBaseEntity* UnitOf(int instanceId) const {
        for (auto* unit : Side(run->AntLst))
            if (auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(unit);
                hero && hero->Info() && hero->Info()->InstanceId == instanceId)
                return unit;
        for (const auto& [serial, card] : run->cardInsectDic)
            if (card.record && card.record->InstanceId == instanceId) return card.unit.Get();
        return nullptr;
    }
    static glm::vec3 Flat(glm::vec3 p) {
        p.y = 0.f;
        return p;
    }
    int ShownEffects(int effectId) const { return int(Shown("Effect", effectId).size()); }
};

TEST_F(AdventureUnits, AContinuedRunEntersItsLivingUnitsAtTheEntryPlacesMovedToTheLevel) {
    LineUpHero(RareShort, 1);
    LineUpHero(RareRemote, 2);
    LineUpHero(RareGarrison, 3, HealthState::Die);
    Won(0, InsectGroupType::AttackAnt, 4);
    adventure->level = 4;
    StartRun();
    ASSERT_EQ(run->AntLst->size(), 3u) << "the fallen hero is not made";
    EXPECT_EQ(UnitOf(3), nullptr);
    // The entry places stand at the x of battle point 2 (-20), in child order.
    EXPECT_EQ(Flat(UnitOf(1)->transform()->position()), glm::vec3(-20.f, 0.f, -4.f));
    EXPECT_EQ(Flat(UnitOf(2)->transform()->position()), glm::vec3(-20.f, 0.f, -2.f));
    EXPECT_EQ(Flat(UnitOf(4)->transform()->position()), glm::vec3(-20.f, 0.f, 0.f));
    EXPECT_NEAR(UnitOf(1)->transform()->euler().y, 270.f, 1e-3f);
    EXPECT_EQ(run->cardInsectDic.size(), 1u);
}

TEST_F(AdventureUnits, UnitsBeyondTheEntryPlacesStandAtTheFallbackPointOfTheirKind) {
    for (int i = 1; i <= 5; ++i)
        LineUpHero(RareShort, i);
    Won(NestRow, InsectGroupType::Boss, 6);
    Won(0, InsectGroupType::AttackAnt, 7);
    adventure->level = 4;
    StartRun();
    ASSERT_EQ(run->AntLst->size(), 7u);
    EXPECT_EQ(Flat(UnitOf(5)->transform()->position()), glm::vec3(-20.f, 0.f, 4.f)) << "the fifth place";
    EXPECT_EQ(Flat(UnitOf(6)->transform()->position()), glm::vec3(-20.f, 0.f, 0.f))
        << "a boss insect: point 2";
    EXPECT_EQ(Flat(UnitOf(7)->transform()->position()), glm::vec3(-30.f, 0.f, 0.f)) << "a soldier: point 3";
}

TEST_F(AdventureUnits, HeroesComeBackWithTheirShareAndWonUnitsWithTheirRecordsHealth) {
    LineUpHero(RareShort, 1, HealthState::Health, 0.4f);
    Won(NestRow, InsectGroupType::Boss, 2, HealthState::Health, 0.3f);
    auto hero = Won(RareRemote, InsectGroupType::SpecialAnt, 3, HealthState::Health, 0.5f);
    adventure->level = 3;
    StartRun();
    EXPECT_FLOAT_EQ(Health(UnitOf(1)), 0.4f);
    EXPECT_EQ(UnitOf(2)->m_InsectBaseData->HP(), IdleNum(500.f, 0)) << "the record's health, whole";
    EXPECT_FLOAT_EQ(Health(UnitOf(3)), 0.5f) << "a won hero keeps its share";
    EXPECT_EQ(UnitOf(3)->m_InsectBaseData->MaxHP(), hero->HP);
    EXPECT_TRUE(dynamic_cast<Moru::MonsterBaseEntity*>(UnitOf(2))->IsBoss);
}

TEST_F(AdventureUnits, TreesGoBySideAndKind) {
    Won(NestRow, InsectGroupType::Boss, 1);
    LineUpHero(RareRemote, 2);
    LineUpHero(RareShort, 3);
    adventure->level = 5; // a group of monsters
    StartRun();
    auto tree = [](InsectBaseEntity* u) { return u->m_BehaviourTree->TreeAssetName(); };
    EXPECT_EQ(tree(UnitOf(1)), "SpecialAnt_Short_Behavior") << "a boss insect of the player";
    EXPECT_EQ(tree(UnitOf(2)), "SpecialAnt_Remote_Behavior");
    EXPECT_EQ(tree(UnitOf(3)), "SpecialAnt_Short_Behavior");
    ASSERT_EQ(run->EnemyLst->size(), 3u);
    for (auto* enemy : Side(run->EnemyLst))
        EXPECT_EQ(tree(enemy), "Insect_Fight_Behavior") << "a monster of the enemy";
    for (auto* unit : Side(run->AntLst)) {
        const auto* foes = unit->m_BehaviourTree->Variable("AllEnemy");
        const auto* area = unit->m_BehaviourTree->Variable("FightRect");
        ASSERT_TRUE(foes && area);
        EXPECT_EQ(std::get<platform::TransformListPtr>(*foes), run->EnemyLst);
        EXPECT_EQ(std::get<platform::Rect>(*area), embattle->rect);
    }
}

TEST_F(AdventureUnits, UnitsEnterWithTheEntryEffectAndArriveWithTheArrivalEffect) {
    LineUpHero(RareShort, 1);
    adventure->level = 3;
    BuildScene();
    Frames(3);
    auto* hero = UnitOf(1);
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->gameObject()->IsActiveSelf()) << "hidden until its entry";
    // The battle's start lets it move; its agent stays off for the entry's hold.
    EXPECT_FALSE(hero->m_Agent->enabled());
    Seconds(AdventureFightSystem::EntryDelayMax + 0.1f);
    EXPECT_EQ(ShownEffects(AdventureFightSystem::EntryEffectId), 1);
    Seconds(AdventureFightSystem::RecoveryDelay);
    EXPECT_TRUE(hero->gameObject()->IsActiveSelf());
    EXPECT_EQ(ShownEffects(AdventureFightSystem::ArrivalEffectId), 0);
    Seconds(AdventureFightSystem::EntryHold - AdventureFightSystem::EntryDelayMax -
            AdventureFightSystem::RecoveryDelay);
    EXPECT_TRUE(hero->m_Agent->enabled()) << "the entry's hold is over";

    // A picked hero arrives near the side with the arrival effect and holds still.
    run->CreateCardInsect(Offer(LevelCardAwardType::specialAnt, RareRemote));
    ASSERT_TRUE(runtime->RunUntil([&] { return run->AntLst->size() == 2; }, 300, kStep));
    Frames(2);
    EXPECT_EQ(ShownEffects(AdventureFightSystem::ArrivalEffectId), 1);
    auto* arrived = InsectBaseEntity::Of(run->AntLst->back().Get());
    EXPECT_TRUE(arrived->isStopMove);
    EXPECT_EQ(adventure->cardInsectInfoLst.size(), 1u);
    EXPECT_EQ(adventure->cardInsectInfoLst[0]->groupType, InsectGroupType::SpecialAnt);
    EXPECT_NE(adventure->cardInsectInfoLst[0]->InstanceId, 0);
    EXPECT_EQ(arrived->m_InsectBaseData->ATK(), IdleNum(40.f, 0)) << "the offer's stats";
}

TEST_F(AdventureUnits, ASoldiersOfferBringsItsCountEachAtASpawnPointAwayFromEveryUnit) {
    for (int i = 1; i <= 3; ++i)
        LineUpHero(RareShort, i);
    adventure->level = 3;
    StartRun();
    run->CreateCardInsect(Offer(LevelCardAwardType::soldiers, 0, 3));
    ASSERT_TRUE(runtime->RunUntil([&] { return run->AntLst->size() == 6; }, 300, kStep));
    Frames(2);
    EXPECT_EQ(adventure->cardInsectInfoLst.size(), 3u);
    for (const auto& r : adventure->cardInsectInfoLst) {
        EXPECT_EQ(r->groupType, InsectGroupType::AttackAnt);
        EXPECT_EQ(r->antType, Moru::AntType::WorkAnt) << "always the short soldier";
    }
    // Each spawn point was asked once, against the side as it stood then.
    for (int k = 0; k < 40; ++k) {
        const glm::vec3 p = run->GetCardInsectCreatePos();
        for (auto& entry : *run->AntLst)
            EXPECT_GE(glm::distance(entry->position(), p), AdventureFightSystem::SpawnSpacing);
    }
}

TEST_F(AdventureUnits, TheSpawnPointOfAnEmptyOrCrowdedSide) {
    adventure->level = 6;
    LineUpHero(RareShort, 1);
    StartRun();
    // Empty: the place heroes take when none is given.
    platform::TransformList kept = *run->AntLst;
    run->AntLst->clear();
    EXPECT_EQ(run->GetCardInsectCreatePos(), glm::vec3(-40.f, 0.f, 0.f));
    *run->AntLst = kept;
    // Every candidate lands next to a unit: after the last try the roomiest is taken.
    auto source = std::make_shared<engine::ScriptedRandom>();
    for (int k = 0; k < 2 * AdventureFightSystem::SpawnTries; ++k)
        source->Push(k == 7 ? 1.0 : 1.0 / 8.0); // a = -0.5 mostly; once a = 3
    engine::Rng::SetSource(source);
    const glm::vec3 at = run->AntLst->front()->position();
    const glm::vec3 p = run->GetCardInsectCreatePos();
    EXPECT_GE(glm::distance(p, at), AdventureFightSystem::SpawnSpacing) << "a candidate far enough was found";
}

TEST_F(AdventureUnits, TheLineUpIsKeyedByTheHerosTableId) {
    auto a = Roster(RareShort, 1);
    auto b = Roster(RareShort, 2); // a second hero of the same table id
    adventure->level = 1;
    adventure->arrangeInfoDic[2] = RareShort;
    StartRun();
    EXPECT_EQ(run->AntLst->size(), 2u) << "both counted as arranged, both in slot 2";
    EXPECT_TRUE(run->IsArrange(*b));
    EXPECT_TRUE(run->IsArrange(2));
    EXPECT_FALSE(run->IsArrange(1));

    // A slot already recorded answers false, yet its hero is shown.
    auto c = Roster(RareRemote, 3);
    auto taken = run->Arrange(c, 2, false);
    ASSERT_TRUE(runtime->RunUntil([&] { return taken.IsCompleted(); }, 300, kStep));
    EXPECT_FALSE(taken.Result());
    EXPECT_EQ(run->AntLst->size(), 3u);
    auto placed = run->Arrange(c, 1, false);
    ASSERT_TRUE(runtime->RunUntil([&] { return placed.IsCompleted(); }, 300, kStep));
    EXPECT_TRUE(placed.Result());
    EXPECT_EQ(adventure->arrangeInfoDic.at(1), RareRemote);

    run->UnArrange(a);
    EXPECT_EQ(run->AntLst->size(), 3u);
    EXPECT_FALSE(run->IsArrange(2)) << "its slot is given up";
    EXPECT_EQ(run->arrangeCount, 3);
    // A hero without a unit on the field changes only the count.
    auto d = Roster(RareGarrison, 4);
    run->UnArrange(d);
    EXPECT_EQ(run->arrangeCount, 2);
    EXPECT_EQ(run->AntLst->size(), 3u);
}

TEST_F(AdventureUnits, AUnitWithoutItsRowOrShowLeavesTheSideOneShortAndNeverHoldsTheLevel) {
    engine::LogCapture captured;
    LineUpHero(RareShort, 1);
    // A line-up record whose hero left the roster, and a won hero without a hero row.
    adventure->playerSpecialInfoLst.push_back(RunRecord(RareShort, 77, InsectGroupType::None));
    Won(55555, InsectGroupType::SpecialAnt, 2);
    adventure->level = 3;
    BuildScene();
    // Every pending load is a unit that was asked for: the hero and the group.
    Frames(1);
    EXPECT_EQ(run->m_WaitLoadAssets.size(), 4u);
    ASSERT_TRUE(runtime->RunUntil([&] { return run->fightState() == FightState::gotoFight; }, 300, kStep));
    EXPECT_EQ(run->AntLst->size(), 1u);
    EXPECT_TRUE(captured.Contains("line-up hero 77 is no longer in the roster"));
    EXPECT_TRUE(captured.Contains("hero 55555 has no hero row"));

    // A show that fails marks its load done: the next level goes on one unit short.
    TearDown();
    SetUp();
    LineUpHero(RareShort, 1);
    adventure->level = 2;
    // The heroes of both sides share one model: the first to load is the one that fails.
    resources->FailNext("Assets/GameMain/Prefabs/Entities/Monster/Fighter.prefab");
    BuildScene();
    ASSERT_TRUE(runtime->RunUntil([&] { return run->fightState() == FightState::gotoFight; }, 600, kStep))
        << "the failed show held the level";
    EXPECT_EQ(run->EnemyLst->size() + run->AntLst->size(), 3u);
}

} // namespace
} // namespace adventuretest
