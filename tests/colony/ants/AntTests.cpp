// The work ant: its machine, speeds, hand-over, buff effects and one-hit death.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkDigStates.h"
#include "colony/ants/AntWorkEggStates.h"
#include "colony/ants/AntWorkHoneydewState.h"
#include "colony/ants/AntWorkMeatStates.h"
#include "colony/ants/AntWorkMineStates.h"
#include "colony/ants/AntWorkMushroomStates.h"
#include "colony/ants/AntWorkPlantStates.h"
#include "colony/ants/AntWorkStates.h"
#include "colony/dig/DigSystem.h"
#include "colony/ants/FreeAntSystem.h"
#include "combat/effects/Effect.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/BehaviorTree.h"
#include "events/ColonyEvents.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"

namespace colonytest {
namespace {

using Moru::AntWorkEntity;

// The answer carries only the sign of held minus assigned, not the size of the gap: 3 held against
// 5 assigned gives -1, not -2. A 1 marks an ant to spare, 0 a controller that is content,
// including the one with nothing assigned and nothing held.
TEST(AntNumbers, AControllerWantsAnAntOrHasOneToSpareByItsNumber) {
    struct Case {
        int assigned, held, answer;
    };
    for (const Case& c : {Case{3, 3, 0}, Case{2, 3, 1}, Case{5, 3, -1}, Case{0, 0, 0}, Case{0, 1, 1}})
        EXPECT_EQ(Moru::FreeAntSystem::CalculateAntNum(c.assigned, c.held), c.answer)
            << c.assigned << "/" << c.held;
}

// One free ant, automatic assignment off so it stays where the test puts it.
class Ants : public ColonyTest {
protected:
    // Borrowed from the pool's list and null until StartWithFreeAnts has run. Tests that hide or
    // kill the ant read its Id first and go by that number afterwards.
    AntWorkEntity* ant = nullptr;
    // The count goes into the save record before the colony starts, and the pool must already hold
    // that many ants when StartColony returns. Pass at least 1, because the first ant is taken
    // with front(), which an empty list does not allow.
    void StartWithFreeAnts(int n) {
        StartColony([n](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.saveFreeAntData.SetAntAssignNum(n);
        });
        auto* pool = Moru::FreeAntSystem::Existing();
        ASSERT_TRUE(pool);
        ASSERT_EQ(pool->GetAntNum(), n);
        ant = pool->m_AntLst.front().Get();
    }
};

// Compares the state list position by position, so a state that is added, removed or moved in the
// ant must get the same change in the table here.
TEST_F(Ants, ANewAntRestsInTheFixedSetOfNineteenStates) {
    StartWithFreeAnts(1);
    EXPECT_TRUE(ant->IsInState<Moru::AntWorkIdleState>());
    EXPECT_FALSE(ant->IsWorking());
    EXPECT_EQ(ant->workAntType(), Moru::WorkAntType::Free);
    const std::type_info* order[] = {&typeid(Moru::AntWorkMoveState),
                                     &typeid(Moru::AntWorkIdleState),
                                     &typeid(Moru::AntWorkDigSoilState),
                                     &typeid(Moru::AntWorkCarrySoilState),
                                     &typeid(Moru::AntWorkPlantCollectState),
                                     &typeid(Moru::AntWorkPlantRayCollectState),
                                     &typeid(Moru::AntWorkCarryPlantState),
                                     &typeid(Moru::AntWorkEggCollectState),
                                     &typeid(Moru::AntWorkCarryEggState),
                                     &typeid(Moru::AntWorkMushroomCollectState),
                                     &typeid(Moru::AntWorkCarryMushroomState),
                                     &typeid(Moru::AntWorkToMoveUnionCarryState),
                                     &typeid(Moru::AntWorkUnionCarryState),
                                     &typeid(Moru::AntWorkMeatRayCollectState),
                                     &typeid(Moru::AntWorkCarryMeatState),
                                     &typeid(Moru::AntWorkEscapeState),
                                     &typeid(Moru::AntWorkCollectHoneydewState),
                                     &typeid(Moru::MineRayCollectState),
                                     &typeid(Moru::MineCarryState)};
    // The sizes must agree before the loop, which uses the table's length to index the ant's own
    // list.
    ASSERT_EQ(ant->m_StateLst.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) {
        // Binding the state to a reference lets typeid report its dynamic type; the pointer's own
        // type would say nothing about which state it is.
        const auto& state = *ant->m_StateLst[i];
        EXPECT_EQ(typeid(state), *order[i]) << i;
    }
    EXPECT_EQ(ant->m_Fms->Name(), std::to_string(ant->gameObject()->InstanceId()));
    // Each ant is in the tree global "AllWorkAnts".
    const auto* all = platform::Globals::GetAs<platform::TransformListPtr>("AllWorkAnts");
    // The global stores a pointer to the list, so both the entry and the pointer inside it are
    // checked before the size is read.
    ASSERT_TRUE(all && *all);
    EXPECT_EQ((*all)->size(), 1u);
}

// The same rate works in opposite directions: at 20 the dig speed drops from 3 to 3 * 0.8 = 2.4,
// while the collect speed rises to 3 * 1.2 = 3.6. A move rate of 50 turns 2 into 2 * 1.5 = 3.
TEST_F(Ants, SpeedsFollowTheSharedRatesAndTheMoveBuff) {
    StartWithFreeAnts(1);
    // Taken by reference, so the writes in the loop reach the shared record that the ant's speeds
    // are worked out from.
    auto& rates = Moru::SaveWorldMgr::Instance().GetWorkAntData();
    struct Case {
        float moveRate, digRate, collectRate;
        const char* buff;
        float move, dig, collect;
    };
    for (const Case& c : {Case{0, 0, 0, nullptr, 2.f, 3.f, 3.f}, Case{0, 20, 20, nullptr, 2.f, 2.4f, 3.6f},
                          Case{50, 0, 0, nullptr, 3.f, 3.f, 3.f}, Case{300, 0, 0, "50", 10.f, 3.f, 3.f}}) {
        SCOPED_TRACE(c.moveRate);
        rates.antWorkMoveSpeedRate = c.moveRate;
        rates.antWorkDigSpeedRate = c.digRate;
        rates.antWorkCollectSpeedRate = c.collectRate;
        // Nothing in the loop removes the buff, so the row that adds it has to stay last; a row
        // after it would start with the buff still there.
        if (c.buff)
            Moru::SaveBuffMgr::Instance().AddBuff(Moru::BuffType::WorkAntMoveAccelerate, 600, c.buff, false);
        // Called after the rates and the buff are in place, so that the ant works out its three
        // speeds from this row's values.
        ant->UpdateInfoEvent();
        EXPECT_FLOAT_EQ(ant->moveSpeed, c.move);
        EXPECT_FLOAT_EQ(ant->digSpeed, c.dig);
        EXPECT_FLOAT_EQ(ant->collectSpeed, c.collect);
    }
}

TEST_F(Ants, AnIdleAntShowsItsSleepEffectForThreeSecondsAfterThirteen) {
    StartWithFreeAnts(1);
    auto* idle = ant->m_Fms->GetState<Moru::AntWorkIdleState>();
    // The effect is not there as soon as the ant rests, so the test runs frames until the idle
    // state holds it. It arrives hidden.
    ASSERT_TRUE(RunUntil([idle] { return bool(idle->effect); }));
    Moru::Effect* sleep = idle->effect.Get();
    EXPECT_FALSE(sleep->gameObject()->IsActiveSelf());
    // From the moment the effect is there: 3 + 10 s without it, then 3 s with it.
    const float shownAt = engine::Time::time;
    struct Check {
        float at;
        bool shown;
    };
    // The checks sit just before and just after each switch: 12.8 and 13.2 around the showing at
    // 13 s, 15.9 and 16.3 around the hiding at 16 s.
    for (const Check& c :
         {Check{12.8f, false}, Check{13.2f, true}, Check{15.9f, true}, Check{16.3f, false}}) {
        // Each wait is worked out from the fixed start time, so frame overshoot does not add up.
        // After the check at 12.8 s, the next one waits only about 0.4 s more.
        GameSeconds(shownAt + c.at - engine::Time::time);
        EXPECT_EQ(sleep->gameObject()->IsActiveSelf(), c.shown) << c.at;
    }
}

TEST_F(Ants, AnAntKeepsOneSleepEffectWhileItIsShown) {
    StartWithFreeAnts(1);
    auto* idle = ant->m_Fms->GetState<Moru::AntWorkIdleState>();
    ASSERT_TRUE(RunUntil([idle] { return bool(idle->effect); }));
    Moru::Effect* sleep = idle->effect.Get();
    auto* entities = framework::Svc<framework::EntityService>();
    // Counted once the first effect exists, so any later request would mean that an effect was
    // shown again instead of being reused.
    const size_t shows = entities->Requests().size();
    // Work, then rest somewhere else: the same effect, hidden, moved to the new place.
    for (int round = 0; round < 3; ++round) {
        ant->ChangeFmsState<Moru::AntWorkMoveState>();
        Frames(2);
        EXPECT_FALSE(sleep->gameObject()->IsActiveSelf()) << "hidden while it works";
        // Two units is more than the distance of 1 allowed below, so an effect left behind at the
        // old resting place would fail the check.
        ant->transform()->SetPosition(ant->transform()->position() + glm::vec3(2.f, 0.f, 0.f));
        ant->ChangeFmsState<Moru::AntWorkIdleState>();
        Frames(2);
        EXPECT_EQ(idle->effect.Get(), sleep);
        // Hidden and given back are different things: between rests the effect is inactive but
        // still Available, and only hiding the ant itself ends that.
        EXPECT_TRUE(sleep->Available());
        EXPECT_FALSE(sleep->gameObject()->IsActiveSelf());
        EXPECT_LT(glm::distance(sleep->transform()->position(), ant->transform()->position()), 1.f);
    }
    EXPECT_EQ(entities->Requests().size(), shows) << "no effect is shown anew";
    // Hidden with the ant, the effect goes back to its pool.
    Moru::EntityExtension::HideEntity(*entities, ant);
    Frames(2);
    EXPECT_FALSE(sleep->Available());
}

// Numbers alone do not decide a hand-over. The pool has an ant to spare and digging wants one from
// the start, yet the ant stays until its current path type allows the change.
TEST_F(Ants, AHandOverIsRefusedInsideADigSearchPath) {
    StartWithFreeAnts(1);
    auto* pool = Moru::FreeAntSystem::Existing();
    auto* dig = Moru::DigSystem::Existing();
    // Pool and dig job are set as a pair: the pool now holds 1 against 0 assigned, one too many,
    // and digging holds 0 against 1, one too few.
    pool->SetAssignAntNum(0);
    dig->SetAssignAntNum(1);
    for (Moru::PathType type : {Moru::PathType::SplinePathSearch, Moru::PathType::None}) {
        // A copy of the current step in which only the path type changes, so the rest of the ant's
        // position on its path stays as it was.
        Moru::PathInfo step = *ant->GetCurPathInfo();
        step.pathType = type;
        ant->SetPathInfo(step);
        EXPECT_FALSE(ant->AssignAnt(pool)) << int(type);
        EXPECT_EQ(pool->GetAntNum(), 1);
    }
    Moru::PathInfo step = *ant->GetCurPathInfo();
    step.pathType = Moru::PathType::AI;
    ant->SetPathInfo(step);
    EXPECT_TRUE(ant->AssignAnt(pool));
    EXPECT_EQ(pool->GetAntNum(), 0);
    EXPECT_EQ(dig->GetAntNum(), 1);
    // The cast picks the IAnt part of the dig system, so that the two pointers compared have the
    // same type.
    EXPECT_EQ(ant->IControl(), static_cast<Moru::IAnt*>(dig));
    // No room is dug: the new job sends it to rest.
    EXPECT_TRUE(ant->IsInState<Moru::AntWorkMoveState>());
    // A controller that does not hold too many offers none.
    EXPECT_FALSE(ant->AssignAnt(dig));
}

// Uses two ants so that the survivor shows only one was taken off the numbers and out of the
// world.
TEST_F(Ants, OneHitKillsTheAntLowersItsJobsNumberAndHidesItFiveSecondsLater) {
    StartWithFreeAnts(2);
    auto* pool = Moru::FreeAntSystem::Existing();
    std::vector<int> changes;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::AntTotalChangeEventArgs>(
        [&](Moru::AntTotalChangeEventArgs& change) {
            // Packs both event fields into one number: a task type of -1 and a change of -1 give
            // -1 * 100 - 1 = -101.
            changes.push_back(change.taskTypeId * 100 + change.addNum);
        });
    // Read before the hit, because the entity is looked up by this number after the ant has been
    // hidden.
    const int serial = ant->Id();
    ant->ApplyDamage(nullptr, Moru::IdleNum(), 0.f, false, false, Moru::FlyHpType::ResumeHp);
    EXPECT_TRUE(ant->IsDead());
    // Both numbers fall inside the ApplyDamage call, with no frame run in between; only the event
    // and the hiding come later.
    EXPECT_EQ(pool->GetAntAssignNum(), 1);
    EXPECT_EQ(pool->GetAntNum(), 1);
    // A second hit on the dying ant changes nothing more.
    ant->ApplyDamage(nullptr, Moru::IdleNum(1000, 0, 0, 0), 0.f, true, true, Moru::FlyHpType::ResumeHp);
    EXPECT_EQ(pool->GetAntAssignNum(), 1);
    Frames(1);
    // The event is queued, hence the frame before this check. The single entry also shows that the
    // second hit fired none.
    EXPECT_EQ(changes, (std::vector<int>{-101}));
    auto* entities = framework::Svc<framework::EntityService>();
    // 4.8 s and then 0.4 s more, 5.2 s in all, put one check on each side of the five-second
    // delay.
    GameSeconds(4.8f);
    EXPECT_TRUE(entities->HasEntity(serial));
    GameSeconds(0.4f);
    EXPECT_FALSE(entities->HasEntity(serial));
    EXPECT_EQ(LiveAnts().size(), 1u);
}

TEST_F(Ants, BuffEffectsShowOnceAndNeverOnEggCarriers) {
    StartWithFreeAnts(1);
    auto* entities = framework::Svc<framework::EntityService>();
    // Counts the loaded entities whose logic is an Effect with this entity id. The cast gives null
    // for other entities, and an effect without entity data is passed over.
    auto count = [entities](int entityId) {
        int n = 0;
        for (framework::Entity* e : entities->AllLoadedEntities())
            if (auto* fx = dynamic_cast<Moru::Effect*>(e->Logic());
                fx && fx->m_EntityData && fx->m_EntityData->EntityId() == entityId)
                ++n;
        return n;
    };
    // The type is set directly on the ant, without a hand-over, so only the buff rule for egg
    // carriers is exercised.
    ant->m_WorkAntType = Moru::WorkAntType::Egg;
    ant->AddBuffEvent(Moru::BuffType::WorkAntMoveAccelerate);
    ant->AddBuffEvent(Moru::BuffType::WorkAntCarryCapacity);
    Frames(3);
    EXPECT_TRUE(ant->buffDic.empty());
    EXPECT_EQ(count(AntWorkEntity::MoveBuffEffectId), 0);
    ant->m_WorkAntType = Moru::WorkAntType::Free;
    // The same buff added twice must leave one entry in buffDic and one effect in the world; a
    // repeat does not stack.
    ant->AddBuffEvent(Moru::BuffType::WorkAntMoveAccelerate);
    ant->AddBuffEvent(Moru::BuffType::WorkAntMoveAccelerate);
    ant->AddBuffEvent(Moru::BuffType::Meat); // not a work-ant buff
    Frames(3);
    EXPECT_EQ(ant->buffDic.size(), 1u);
    EXPECT_EQ(count(AntWorkEntity::MoveBuffEffectId), 1);
    // One removal is enough to clear the entry and its effect, although the buff was added twice.
    ant->RemoveBuffEvent(Moru::BuffType::WorkAntMoveAccelerate);
    Frames(3);
    EXPECT_TRUE(ant->buffDic.empty());
    EXPECT_EQ(count(AntWorkEntity::MoveBuffEffectId), 0);
}

TEST_F(Ants, ARestingAntWithinHalfAUnitOfItsEndPointTurnsIdleAndABuffEndedAntGoesAtOnce) {
    StartWithFreeAnts(1);
    ant->ChangeFmsState<Moru::AntWorkMoveState>();
    // The end point is 0.4 away, inside the half unit. The ant is still in the move state right
    // after the call, and turns idle only in the frames that follow.
    ant->StartMove({}, ant->transform()->position() + glm::vec3(0.4f, 0.f, 0.f));
    EXPECT_TRUE(ant->IsInState<Moru::AntWorkMoveState>());
    Frames(2);
    EXPECT_TRUE(ant->IsInState<Moru::AntWorkIdleState>());
    const int serial = ant->Id();
    // Unlike a death by a hit, which keeps the entity for five seconds, this takes the resting ant
    // away within a frame.
    ant->DestroyByBuff(); // resting: hidden now
    Frames(1);
    EXPECT_FALSE(framework::Svc<framework::EntityService>()->HasEntity(serial));
}

} // namespace
} // namespace colonytest
