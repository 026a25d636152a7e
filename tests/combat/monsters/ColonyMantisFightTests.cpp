// The mantis of nest 0 on the colony's main road: the whole start-up from a save with a
// melee and a ranged soldier, the nest's mantis strolling on its own, then a battle of
// the fight test mode in which all three fight on their trees until the soldiers kill
// it, and the corpse, meat and refill cycle that brings a mantis back from the pool.
#include <map>
#include <string>
#include <vector>

#include "battles/FightTestMode.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "combat/monsters/BrawlerSpecies.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "formulas/EquationUtility.h"
#include "platform/BehaviorTree.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "support/GameHarness.h"

namespace {

using namespace Moru;

// Plays one long story through the booted game, each stage building on the one before. A first run
// creates a save and gets two soldier records, and a second run loads it, so soldiers and mantis
// come out of the normal start-up. The test then moves them into a test battle, watches health,
// rage and animation frame by frame until the mantis is gone, and follows its corpse until the
// nest is filled again. The same mantis pointer is kept throughout, because the last stage
// compares it with the refilled one.
class ColonyMantisFight : public harness::GameTest {
protected:
    bool RunToStart() { return RunToColonyStart(3000); }
    // Adds up the events on all clips of the controller. The total is taken before the battle and
    // again after the refill, so marks added a second time when the entity is reused would show as
    // a larger number.
    static size_t MarkCount(const MonsterBaseEntity* m) {
        size_t n = 0;
        for (const auto& clip : m->m_Anim->controller()->clips())
            n += clip.events.size();
        return n;
    }
};

TEST_F(ColonyMantisFight, TheNestMantisFightsOnItsTreeFallsAndComesBackFromThePool) {
    ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
    content->UseTestMainForms();
    Boot();
    ASSERT_TRUE(RunToStart());
    SaveSoldierAntData& army = SavePlayerMgr::Instance().GetSholdierData();
    army.CreateShortAntData(0.f, 0.f, 0.f);
    army.CreateRemoteAntData(0.f, 0.f, 0.f);
    SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock = false;
    Relaunch();
    // Seeded after the relaunch and before the second boot, so the random draws of the loaded run
    // start from a fixed point.
    engine::Rng::Seed(11);
    Boot();
    ASSERT_TRUE(RunToStart());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0);
    auto* nests = MonsterSystem::Instance();
    auto* soldiers = SoldierSystem::Instance();
    ASSERT_TRUE(nests && soldiers && nests->NestDic().count(0));
    auto* mantis = dynamic_cast<MantisEntity*>(InsectBaseEntity::Of(nests->NestDic().at(0)->front().Get()));
    ASSERT_NE(mantis, nullptr) << "nest 0 holds a mantis made from its entity row";
    ASSERT_NE(mantis->m_BehaviourTree.Get(), nullptr);
    EXPECT_EQ(mantis->m_BehaviourTree->TreeAssetName(), "Insect_Wander_Behavior") << "no owner: it strolls";
    const size_t marks = MarkCount(mantis);

    // The battle: the followers and the mantis join the test mode's sides on their trees.
    auto* mode = engine::GameObject::Create("Fight")->AddComponent<battletest::TestFightMode>();
    platform::TransformList followers;
    soldiers->GetAttackSoldiers(followers);
    ASSERT_EQ(followers.size(), 2u);
    const glm::vec3 at = mantis->transform()->position();
    std::vector<SoldierBaseEntity*> ants;
    // The first follower is placed 1.5 units from the mantis and the next one 5 units away on the
    // other side, so the mantis has one target close by and one at a distance.
    float offset = 1.5f;
    for (auto& f : followers) {
        auto* s = dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(f.Get()));
        ASSERT_NE(s, nullptr);
        s->transform()->SetPosition(at + glm::vec3(offset, 0.f, 0.f));
        offset = -5.f;
        mode->AddFightInsect(s->transform(), CampType::Player);
        ants.push_back(s);
    }
    mode->AddFightInsect(mantis->transform(), CampType::Enemy);
    mantis->EnterFight();
    mode->Start();
    Frames(2);
    ASSERT_EQ(mode->enterCount, 1);
    EXPECT_EQ(mantis->m_BehaviourTree->TreeAssetName(), "Insect_Fight_Behavior");

    // Every blow of the mantis on a soldier: the sweep's come while "HitAttack" plays, the
    // leap's landing gives the soldier 40 rage; any other is the strike, which lands 0.52 s
    // into "Attack".
    std::map<SoldierBaseEntity*, IdleNum> hp;
    std::map<SoldierBaseEntity*, float> rage;
    for (auto* s : ants) {
        hp[s] = s->m_InsectBaseData->HP();
        rage[s] = s->m_Rage;
    }
    std::string state;
    float diedAt = -1.f, removedAt = -1.f;
    int strikes = 0, skillHits = 0, strikesAfterSkill = 0;
    // The loop ends as soon as the mantis has left the enemy list, or after 240 seconds of game
    // time. In the second case removedAt is still negative and the asserts below report it.
    for (int frame = 0; frame < int(240.f / kStep) && removedAt < 0.f; ++frame) {
        Frames(1);
        state = mantis->m_Anim->CurrentStateName();
        for (auto* s : ants) {
            const IdleNum h = s->m_InsectBaseData->HP();
            const float gained = s->m_Rage - rage[s];
            const IdleNum blow = EquationUtility::GetDamage_Monster(mantis->GetATK(), s->GetDEF());
            // Only a drop equal to exactly one monster blow counts, so other changes in health are
            // passed over. Two blows on one soldier within a single frame would be passed over
            // too.
            if (h < hp[s] && hp[s] - h == blow) {
                // The threshold is 39 and not 40 to leave room for rounding in the float
                // difference. A blow with 10 rage gained during "Attack" would count as a strike,
                // while one with 40 gained counts as a skill in any state.
                if (gained >= 39.f || state == "HitAttack") {
                    ++skillHits;
                } else {
                    ++strikes;
                    strikesAfterSkill += skillHits > 0;
                    EXPECT_EQ(state, "Attack");
                    EXPECT_NEAR(mantis->m_Anim->StateTime(), 0.52f, 1.5f * kStep)
                        << "at " << engine::Time::time;
                }
            }
            // Updated each frame, hit or not, so that the next comparison covers a single frame's
            // change.
            hp[s] = h;
            rage[s] = s->m_Rage;
        }
        if (diedAt < 0.f && !mantis->IsHealth()) diedAt = engine::Time::time;
        if (diedAt >= 0.f && mode->EnemyLst->empty()) removedAt = engine::Time::time;
    }
    ASSERT_GT(diedAt, 0.f) << "the soldiers never killed it";
    ASSERT_GT(removedAt, 0.f);
    EXPECT_GT(strikes, 0) << "the mantis never struck";
    EXPECT_GT(skillHits, 0) << "its rage never brought a sweep or a leap";
    EXPECT_GT(strikesAfterSkill, 0) << "a normal attack follows a skill";
    // Both times are read once per frame, so each can be late by up to a step. The tolerance of
    // two steps covers that.
    EXPECT_NEAR(removedAt - diedAt, 1.3f, 2 * kStep) << "the second death mark takes it out";
    ASSERT_EQ(mode->finishes.size(), 1u);
    EXPECT_TRUE(mode->finishes[0]);

    // The fight's end hands the dead group to the nests: corpse, meat, refill.
    framework::Svc<framework::EventPool>()->FireNow(
        nullptr, FightFinishEventArgs::Create(CampType::Player, FightType::LandHunting));
    platform::TransformList dead{engine::Ref<engine::Transform>(mantis->transform())};
    nests->CreatDeathEntity(dead, 0, false, false);
    Frames(2);
    // A reference to the live list in the save data, so the wait below sees the corpse disappear
    // without fetching the list again.
    auto& corpses = SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst;
    ASSERT_EQ(corpses.size(), 1u);
    // Four free ants are hatched so that there are workers to deal with the corpse.
    for (int i = 0; i < 4; ++i)
        FreeAntSystem::Existing()->HatchFreeAnt(nullptr, PointMgr::Existing()->GetDigAntBornRandomPoint(),
                                                99);
    ASSERT_TRUE(RunUntil([&] { return corpses.empty(); }, int(300.f / kStep)))
        << "the corpse was never eaten up";
    // The nest's entry is checked with count first, because at() throws when the key is absent and
    // the entry may be missing until the refill.
    ASSERT_TRUE(RunUntil([&] { return nests->NestDic().count(0) && !nests->NestDic().at(0)->empty(); },
                         int(60.f / kStep)));
    auto* again = dynamic_cast<MantisEntity*>(InsectBaseEntity::Of(nests->NestDic().at(0)->front().Get()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, mantis) << "the refilled mantis is the pooled one";
    EXPECT_TRUE(again->IsHealth());
    EXPECT_EQ(MarkCount(again), marks) << "its clip marks are not doubled";
}

} // namespace
