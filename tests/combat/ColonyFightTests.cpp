// A home-map fight on the game's own content, reached through the whole start-up from a
// save that holds a melee and a ranged soldier: a battle mode of the test's own takes the
// followers and the monster of nest 0, the attacks come from orders or from the soldiers'
// trees alone, and at the end the dead group goes to the nests.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/CombatTestSupport.h"
#include "combat/IFight.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "shell/scenes/PointMgr.h"
#include "combat/effects/Effect.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/monsters/BrawlerSpecies.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityOther.h"
#include "support/GameHarness.h"

namespace {

using namespace Moru;
using combattest::TestFight;

// Enters a unit into the test fight on its side, as a battle mode does.
void Enter(TestFight& fight, InsectBaseEntity* unit, CampType camp) {
    fight.Join(unit, camp);
    unit->EnterFight();
}

class ColonyFight : public harness::GameTest {
protected:
    bool RunToStart() { return RunToColonyStart(3000); }
    // The floating numbers shown so far, by serial id: their text.
    std::map<int, std::string> Numbers() const {
        std::map<int, std::string> out;
        auto* group = framework::Svc<framework::EntityService>()->GetEntityGroup("Effect");
        if (!group) return out;
        for (auto* e : group->Entities()) {
            auto* logic = dynamic_cast<EntityOther*>(e->Logic());
            auto* data = logic ? dynamic_cast<EffectData*>(logic->m_EntityData.get()) : nullptr;
            if (data && data->EntityId() == 60001) out[e->Id()] = data->dataStr;
        }
        return out;
    }
    std::set<int> Arrows() const {
        std::set<int> out;
        auto* group = framework::Svc<framework::EntityService>()->GetEntityGroup("Effect");
        if (!group) return out;
        for (auto* e : group->Entities()) {
            auto* logic = dynamic_cast<EntityOther*>(e->Logic());
            if (logic && logic->m_EntityData && logic->m_EntityData->EntityId() == 60002) out.insert(e->Id());
        }
        return out;
    }
    // The fixture save (a first start, two soldiers, the melee one trained for critical
    // hits, the first rooms open for the ants, and the quit that writes them), the game
    // booted again on it, and the battle's followers and nest 0's monster at hand.
    void StartWithTwoSoldiers() {
        ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
        content->UseTestMainForms();

        // The fixture save: a first start, two soldiers (the melee one trained for critical
        // hits), the first rooms open for the ants, and the quit that writes them.
        Boot();
        ASSERT_TRUE(RunToStart());
        SaveSoldierAntData& army = SavePlayerMgr::Instance().GetSholdierData();
        auto melee = army.CreateShortAntData(0.f, 0.f, 0.f);
        melee->trainBuffType01 = FightBuffType::TimeCriticalHit;
        melee->trainAddition01 = 50.f;
        army.CreateRemoteAntData(0.f, 0.f, 0.f);
        SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock = false;
        Relaunch();
        // The colony's ants draw from the same stream: a seed whose run of about eight even
        // crit rolls has both outcomes.
        engine::Rng::Seed(7);
        Boot();
        ASSERT_TRUE(RunToStart());
        EXPECT_EQ(log->Count(engine::LogType::Error), 0) << "the soldiers' trees and the nests start cleanly";
        nests = MonsterSystem::Instance();
        soldiers = SoldierSystem::Instance();
        ASSERT_TRUE(nests && soldiers);
        ASSERT_TRUE(nests->NestDic().count(0) && nests->NestDic().at(0)->size() == 1u);
        nest = SaveMonsterMgr::Instance().saveData->nestMonsterDic.at(0);
        EXPECT_EQ(nest->id, 1) << "nest 0 holds our first nest row";
        monster =
            dynamic_cast<MonsterBaseEntity*>(InsectBaseEntity::Of(nests->NestDic().at(0)->front().Get()));
        EXPECT_NE(dynamic_cast<MantisEntity*>(monster), nullptr)
            << "nest 0 holds the mantis of the first nest row";
        ASSERT_NE(monster, nullptr);

        soldiers->GetAttackSoldiers(followers);
        ASSERT_EQ(followers.size(), 2u);
        EXPECT_TRUE(soldiers->FollowLst()->empty()) << "the battle took them";
        for (auto& f : followers) {
            if (auto* s = dynamic_cast<AntShortSoldierEntity*>(
                    dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(f.Get()))))
                striker = s;
            if (auto* s = dynamic_cast<AntRemoteSoldierEntity*>(
                    dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(f.Get()))))
                archer = s;
        }
        ASSERT_TRUE(striker && archer);
    }

    // The end of the fight: the group goes to the nests, the meat ants eat the corpse where
    // it lies, and the nest cools and refills.
    void HandOverAndEat() {
        int kills = 0;
        framework::Svc<framework::EventPool>()->Subscribe<KillInsectEventAgrs>(
            [&kills](KillInsectEventAgrs& e) { kills += e.nestPosId == 0; });
        framework::Svc<framework::EventPool>()->FireNow(
            nullptr, FightFinishEventArgs::Create(CampType::Player, FightType::LandHunting));
        platform::TransformList dead{engine::Ref<engine::Transform>(monster->transform())};
        nests->CreatDeathEntity(dead, 0, false, false);
        Frames(2);
        EXPECT_EQ(kills, 1);
        auto& corpses = SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst;
        ASSERT_EQ(corpses.size(), 1u);
        EXPECT_EQ(corpses[0]->waitCD, 1000);
        EXPECT_EQ(corpses[0]->nestPosId, 0);
        ASSERT_FALSE(SaveMonsterMgr::Instance().saveData->killInfoList.empty());
        EXPECT_EQ(SaveMonsterMgr::Instance().saveData->killInfoList[0]->id, 1);

        // The meat ants bite the corpse where it lies and carry every piece to the hall; the
        // nest stays dead while pieces remain.
        auto* meat = MeatCollectSystem::Existing();
        ASSERT_NE(meat, nullptr);
        ASSERT_EQ(meat->m_DeadLst.size(), 1u);
        MonsterDeadEntity* corpse = meat->m_DeadLst.front().Get();
        ASSERT_NE(corpse, nullptr);
        const glm::vec3 lies = corpse->transform()->position();
        const size_t pieces = corpse->m_AllBlockLst.size();
        ASSERT_GT(pieces, 0u);
        int refills = 0, deliveries = 0;
        framework::Svc<framework::EventPool>()->Subscribe<CreateMonsterEventArgs>(
            [&refills](CreateMonsterEventArgs& e) { refills += e.posId == 0; });
        framework::Svc<framework::EventPool>()->Subscribe<MeatCollectEventAgrs>(
            [&deliveries](MeatCollectEventAgrs&) { ++deliveries; });
        for (int i = 0; i < 4; ++i)
            FreeAntSystem::Existing()->HatchFreeAnt(nullptr, PointMgr::Existing()->GetDigAntBornRandomPoint(),
                                                    99);
        bool deadWhilePieces = true, moved = false;
        // The nest as the ticks change it: when it began to cool (and how), when it was refilled.
        float cooledAt = -1.f, refilledAt = -1.f, coolCD = -1.f;
        int coolId = -1;
        auto watchNest = [&] {
            if (cooledAt < 0.f && nest->isCD) {
                cooledAt = engine::Time::time;
                coolCD = nest->CD;
                coolId = nest->id;
            }
            if (cooledAt >= 0.f && refilledAt < 0.f && !nest->isCD) refilledAt = engine::Time::time;
        };
        ASSERT_TRUE(RunUntil(
            [&] {
                watchNest();
                if (!corpses.empty()) {
                    deadWhilePieces = deadWhilePieces && nest->isDie && !nest->isCD;
                    if (MonsterDeadEntity* c =
                            meat->m_DeadLst.empty() ? nullptr : meat->m_DeadLst.front().Get())
                        moved = moved || glm::distance(c->transform()->position(), lies) > 0.01f;
                }
                return corpses.empty();
            },
            int(300.f / kStep)))
            << "the corpse was never eaten up";
        const float eatenAt = engine::Time::time;
        EXPECT_TRUE(deadWhilePieces);
        EXPECT_FALSE(moved) << "bitten where it lies";

        // The first tick after the last piece cools the nest; the tenth after that refills it.
        ASSERT_TRUE(RunUntil(
            [&] {
                watchNest();
                return refilledAt >= 0.f && deliveries >= int(pieces);
            },
            int(120.f / kStep)));
        EXPECT_EQ(deliveries, int(pieces)) << "every piece reaches the hall once";
        EXPECT_LE(cooledAt - eatenAt, 1.f + kStep);
        EXPECT_EQ(coolCD, 10.f);
        EXPECT_EQ(coolId, 0);
        EXPECT_NEAR(refilledAt - cooledAt, 10.f, 2 * kStep);
        EXPECT_GT(nest->id, 0);
        Frames(10);
        EXPECT_EQ(refills, 1);
        ASSERT_TRUE(nests->NestDic().count(0));
        EXPECT_EQ(int(nests->NestDic().at(0)->size()), nest->monsterNum);
    }

    MonsterSystem* nests = nullptr;
    SoldierSystem* soldiers = nullptr;
    std::shared_ptr<SaveNestData> nest;
    MonsterBaseEntity* monster = nullptr;
    AntShortSoldierEntity* striker = nullptr;
    AntRemoteSoldierEntity* archer = nullptr;
    TestFight fight;
    platform::TransformList followers;
};

TEST_F(ColonyFight, SoldiersKillTheNestMonsterWhoseCorpseTheMeatAntsEatBeforeTheNestRefills) {
    StartWithTwoSoldiers();
    if (HasFatalFailure()) return;
    for (auto& f : followers)
        Enter(fight, dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(f.Get())), CampType::Player);
    Enter(fight, monster, CampType::Enemy);

    // Into reach: the melee soldier beside the monster, the archer at a distance.
    const glm::vec3 at = monster->transform()->position();
    for (auto [s, offset] : {std::pair<SoldierBaseEntity*, glm::vec3>{striker, {1.2f, 0.f, 0.f}},
                             std::pair<SoldierBaseEntity*, glm::vec3>{archer, {0.f, 0.f, -6.f}}}) {
        if (auto* agent = s->m_Agent.Get()) agent->isStopped = true;
        s->transform()->SetPosition(at + offset);
    }

    const IdleNum blow = EquationUtility::GetDamage_Soldier(striker->GetATK(), monster->GetDEF());
    const IdleNum arrowBlow = EquationUtility::GetDamage_Soldier(archer->GetATK(), monster->GetDEF());
    ASSERT_GT(blow, IdleNum::zero());
    std::map<int, std::string> numbers = Numbers();
    std::vector<std::string> shown; // the texts of the numbers that came up, in order
    std::set<int> arrows = Arrows();
    float meleeOrdered = -1.f;
    int meleeHits = 0, crits = 0, arrowHits = 0;
    float diedAt = -1.f, lastHit = -1.f;
    int barChecks = 0;
    auto collectNumbers = [&] {
        for (auto& [id, text] : Numbers())
            if (numbers.emplace(id, text).second) shown.push_back(text);
    };
    for (int frame = 0; frame < 3000 && diedAt < 0.f; ++frame) {
        if (monster->IsHealth()) {
            if (!striker->isAttacking) {
                striker->Attack(monster);
                meleeOrdered = engine::Time::time;
            }
            if (!archer->isAttacking) archer->Attack(monster);
        }
        const IdleNum before = monster->m_InsectBaseData->HP();
        Frames(1);
        collectNumbers();
        const IdleNum after = monster->m_InsectBaseData->HP();
        std::set<int> nowArrows = Arrows();
        int landed = 0;
        for (int id : arrows)
            landed += !nowArrows.count(id);
        arrows = nowArrows;
        if (after == before) {
            // The bar has caught up with the HP once its tween is over.
            engine::Transform* bar = monster->m_UI ? monster->m_UI->m_Bar.Get() : nullptr;
            if (bar && lastHit > 0.f && engine::Time::time - lastHit > 0.25f && monster->IsHealth()) {
                EXPECT_NEAR(bar->localScale().x, monster->m_InsectBaseData->HPRatio(), 1e-3f);
                ++barChecks;
            }
            continue;
        }
        lastHit = engine::Time::time;
        if (after == IdleNum::zero()) diedAt = engine::Time::time;
        // What the arrows that landed this frame do not explain is the melee strike.
        const IdleNum strike = before - after - arrowBlow * landed;
        arrowHits += landed;
        if (strike > IdleNum::zero()) {
            ++meleeHits;
            const bool crit = strike == blow * 4;
            crits += crit;
            if (diedAt < 0.f) {
                EXPECT_TRUE(crit || strike == blow) << strike.ToString() << " vs " << blow.ToString();
            }
            EXPECT_NEAR(engine::Time::time - meleeOrdered, 0.47f, 2.5f * kStep)
                << "the strike lands at its mark";
        }
    }
    Frames(2);
    collectNumbers();
    ASSERT_GT(diedAt, 0.f) << "the monster never fell";
    EXPECT_EQ(monster->m_InsectBaseData->HP(), IdleNum::zero());
    EXPECT_GT(meleeHits, 0);
    EXPECT_GT(arrowHits, 0);
    EXPECT_GT(barChecks, 0) << "no pause between hits to look at the bar";
    EXPECT_GT(crits, 0) << "the trained soldier never struck a critical blow";
    EXPECT_LT(crits, meleeHits) << "a half chance gave only critical blows";
    // One number per hit, each the blow it stands for.
    EXPECT_EQ(int(shown.size()), meleeHits + arrowHits);
    for (const auto& text : shown)
        EXPECT_TRUE(text == blow.ToString() || text == (blow * 4).ToString() || text == arrowBlow.ToString())
            << text;

    // The fall: nest 0's mantis leaves the fight at the second mark of its death clip.
    GameSeconds(3.2f);
    ASSERT_EQ(fight.removed.size(), 1u);
    EXPECT_EQ(fight.removed[0], monster->transform());
    EXPECT_NEAR(fight.removedAt[0] - diedAt, 1.3f, 2 * kStep);

    HandOverAndEat();
}

TEST_F(ColonyFight, ANestCorpseHalfEatenAtAQuitComesBackBrokenAndTheNestRefillsAfterTheRest) {
    ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
    content->UseTestMainForms();
    Boot();
    ASSERT_TRUE(RunToStart());
    SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock = false;
    for (int i = 0; i < 4; ++i)
        FreeAntSystem::Existing()->HatchFreeAnt(nullptr, PointMgr::Existing()->GetDigAntBornRandomPoint(),
                                                99);

    // Nest 0's monster falls and its group goes to the nests, as at the end of a fight.
    auto* nests = MonsterSystem::Instance();
    ASSERT_TRUE(nests && nests->NestDic().count(0));
    auto* monster =
        dynamic_cast<MonsterBaseEntity*>(InsectBaseEntity::Of(nests->NestDic().at(0)->front().Get()));
    ASSERT_NE(monster, nullptr);
    monster->ApplyDamage(monster->m_InsectBaseData->HP() * 2);
    ASSERT_FALSE(monster->IsHealth());
    platform::TransformList dead{engine::Ref<engine::Transform>(monster->transform())};
    nests->CreatDeathEntity(dead, 0, false, false);
    Frames(2);
    auto* corpses = &SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst;
    ASSERT_EQ(corpses->size(), 1u);
    auto record = corpses->front();
    auto* meat = MeatCollectSystem::Existing();
    ASSERT_TRUE(meat && meat->m_DeadLst.size() == 1u);
    const size_t pieces = meat->m_DeadLst.front()->m_AllBlockLst.size();
    ASSERT_GT(pieces, 2u);

    // Some pieces taken, then the quit saves.
    ASSERT_TRUE(RunUntil([&] { return record->areadyCarryBlocks.size() >= 2; }, int(120.f / kStep)));
    ASSERT_LT(record->areadyCarryBlocks.size(), pieces);
    Relaunch();
    Boot();
    ASSERT_TRUE(RunToStart());
    corpses = &SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst;
    ASSERT_EQ(corpses->size(), 1u);
    record = corpses->front();
    const size_t taken = record->areadyCarryBlocks.size();
    EXPECT_GE(taken, 2u);
    meat = MeatCollectSystem::Existing();
    ASSERT_TRUE(meat && meat->m_DeadLst.size() == 1u);
    MonsterDeadEntity* corpse = meat->m_DeadLst.front().Get();
    EXPECT_FALSE(corpse->body->gameObject()->IsActiveSelf()) << "it comes back broken";
    EXPECT_EQ(corpse->m_AllBlockLst.size(), pieces - taken) << "without the taken pieces";
    auto nest = SaveMonsterMgr::Instance().saveData->nestMonsterDic.at(0);
    EXPECT_TRUE(nest->isDie);
    EXPECT_FALSE(nest->isCD);

    // The rest is eaten; the nest then cools and is refilled with one new group.
    int refills = 0;
    framework::Svc<framework::EventPool>()->Subscribe<CreateMonsterEventArgs>(
        [&refills](CreateMonsterEventArgs& e) { refills += e.posId == 0; });
    bool deadWhilePieces = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            deadWhilePieces = deadWhilePieces && (corpses->empty() || (nest->isDie && !nest->isCD));
            return corpses->empty();
        },
        int(300.f / kStep)))
        << "the corpse was never eaten up";
    EXPECT_TRUE(deadWhilePieces);
    ASSERT_TRUE(RunUntil([&] { return refills > 0; }, int(30.f / kStep)));
    Frames(10);
    EXPECT_EQ(refills, 1);
    EXPECT_FALSE(nest->isDie);
    ASSERT_TRUE(nests = MonsterSystem::Instance());
    EXPECT_EQ(int(nests->NestDic().at(0)->size()), nest->monsterNum);
}

// The same fight driven by the trees alone: the soldiers' attack trees search, approach
// and strike or shoot until the monster is dead, with no order from the test; then the
// corpse, meat and refill cycle follows as before.
TEST_F(ColonyFight, TheSoldiersTreesAloneKillTheNestMonster) {
    StartWithTwoSoldiers();
    if (HasFatalFailure()) return;
    // The battle mode's part: both sides in the fight, the soldiers on their attack trees
    // with the monsters as their enemies.
    for (auto& f : followers) {
        auto* s = dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(f.Get()));
        Enter(fight, s, CampType::Player);
        s->RefreshBehavior(InsectGroupType::AttackAnt);
        s->m_BehaviourTree->SetVariable("AllEnemy", fight.enemys);
        if (!s->m_BehaviourTree->IsRunning()) s->m_BehaviourTree->Start();
    }
    Enter(fight, monster, CampType::Enemy);
    monster->insectBaseData()->SetATK(IdleNum::zero());
    EXPECT_EQ(striker->m_BehaviourTree->TreeAssetName(), "Ant_Short_SholdierBehavior");
    EXPECT_EQ(archer->m_BehaviourTree->TreeAssetName(), "Ant_Remote_SholdierBehavior");
    Frames(2);
    // The melee approach aims 2.3 x both body radii short of the monster.
    EXPECT_NEAR(glm::distance(striker->m_Agent->destination(), monster->transform()->position()),
                2.3f * (striker->bodyRadius + monster->bodyRadius), 1e-3f);
    const IdleNum blow = EquationUtility::GetDamage_Soldier(striker->GetATK(), monster->GetDEF());
    std::set<int> arrows = Arrows();
    int shots = 0, meleeHits = 0;
    bool died = false;
    for (int frame = 0; frame < int(120.f / kStep) && !died; ++frame) {
        const IdleNum before = monster->m_InsectBaseData->HP();
        Frames(1);
        for (int id : Arrows())
            shots += arrows.insert(id).second;
        const IdleNum lost = before - monster->m_InsectBaseData->HP();
        if (lost == blow || lost == blow * 4) {
            ++meleeHits;
            EXPECT_LE(glm::distance(striker->transform()->position(), monster->transform()->position()),
                      SoldierBaseEntity::MeleeReach + 1e-3f);
        }
        died = !monster->IsHealth();
    }
    ASSERT_TRUE(died) << "the trees never killed the monster";
    EXPECT_GT(meleeHits, 0);
    EXPECT_GT(shots, 0) << "the archer shot";
    GameSeconds(3.2f);
    ASSERT_EQ(fight.removed.size(), 1u);
    HandOverAndEat();
}

} // namespace
