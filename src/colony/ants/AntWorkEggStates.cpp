/*
 * Moves an egg from the queen room floor into a nest through two ant states that run in turn. The
 * first asks the queen system for an egg, walks to it, bites for 2 seconds, hands it to the ant
 * and switches to the second. The second walks to the nest that the hatch system names, waits 1.5
 * seconds and starts hatching with the egg's record id. Between the states the egg travels in the
 * ant's m_CarryEntity, while the nest is asked for again through GetWillNest, so its reservation
 * must last for the whole trip.
 */
#include "colony/ants/AntWorkEggStates.h"

#include "colony/ants/AntWorkEntity.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/ColonyEvents.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

// ---- to the egg and biting it loose ----

void AntWorkEggCollectState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_Owner = fsm.Owner();
    m_Transform = fsm.Owner()->transform();
}

void AntWorkEggCollectState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    AntWorkEntity* ant = fsm.Owner();
    m_Control = RoomQueenSystem::Existing();
    m_CollectTime = 2.f;
    m_IsCollect = false;
    RoomQueenSystem* queen = m_Control.Get();
    EggEntity* egg = queen ? queen->GetCarryEgg() : nullptr;
    m_EggEntity = egg;
    if (!egg) {
        // Nothing to fetch after all: the nest reserved for this trip is free again.
        engine::Log::Error(">>>>>>>>");
        RoomHatchSystem* hatch = RoomHatchSystem::Existing();
        if (hatch)
            if (NestItem* nest = hatch->GetWillNest()) nest->hatchNestState = HatchNestState::none;
        if (hatch) hatch->BackRest(ant);
        return;
    }
    ant->StopMove(false);
    ant->PlayAnimationBool("IsWalk", true);
    egg->SetEggState(EggState::WillCarry);
    m_TargetPos = egg->transform()->position();
    ant->StartMove(
        DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), RoomHatchSystem::QueenNode, m_TargetPos),
        m_TargetPos);
    m_OnAntAssign.Subscribe<AntAssignEventArgs>([this](AntAssignEventArgs&) {
        AntWorkEntity* owner = m_Owner.Get();
        // The ant can be handed to another job only while it walks; once biting has begun,
        // m_IsCollect keeps it here.
        if (owner && !m_IsCollect) owner->AssignAnt(RoomHatchSystem::Existing());
    });
}

void AntWorkEggCollectState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                                      float) {
    AntWorkEntity* ant = fsm.Owner();
    // Empty when OnEnter found no egg, in which case there is nothing to reach or bite.
    if (!m_EggEntity) return;
    if (!m_IsCollect) {
        if (engine::Vec::Distance(m_TargetPos, ant->transform()->position()) >= m_StopDistance) return;
        m_IsCollect = true;
        ant->PlayAnimationBool("IsWalk", false);
        ant->PlayAnimationBool("IsBite", true);
        return;
    }
    // The countdown begins on the update after arrival, because arriving returns early. With
    // updates of 0.5 s, the 2 s run out on the fourth one.
    m_CollectTime -= elapseSeconds;
    if (m_CollectTime > 0.f) return;
    // The ant must hold the egg before the state changes: the carry state keeps no egg of its own,
    // and PutEggIn reads it from m_CarryEntity.
    ant->StartCarryEgg(m_EggEntity.Get());
    ChangeState<AntWorkCarryEggState>(fsm);
}

void AntWorkEggCollectState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsBite", false);
    // Without this, an ant that left before biting would still have m_IsCollect false and would be
    // offered for hand-over from its next state.
    m_OnAntAssign.Unsubscribe();
}

// ---- into the nest ----

void AntWorkCarryEggState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_Owner = fsm.Owner();
    m_Transform = fsm.Owner()->transform();
}

void AntWorkCarryEggState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    AntWorkEntity* ant = fsm.Owner();
    m_Control = RoomHatchSystem::Existing();
    ant->StopMove(false);
    ant->PlayAnimationBool("IsCarry", true);
    m_CollectTime = 1.5f;
    RoomHatchSystem* hatch = m_Control.Get();
    m_NestItem = hatch ? hatch->GetWillNest() : nullptr;
    if (m_NestItem) m_NestItem->hatchNestState = HatchNestState::waitPutEgg;
    engine::GameObject* place = m_NestItem ? m_NestItem->obj.Get() : nullptr;
    // With no nest the ant's own position is the target, so the distance test passes at once and
    // PutEggIn logs the error instead of the ant walking nowhere.
    m_TargetPos = place ? place->transform()->position() : ant->transform()->position();
    m_IsCarrying = true;
    ant->StartMove(
        DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), RoomHatchSystem::HatchNode, m_TargetPos),
        m_TargetPos);
}

void AntWorkCarryEggState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds, float) {
    AntWorkEntity* ant = fsm.Owner();
    if (m_IsCarrying) {
        if (engine::Vec::Distance(m_TargetPos, ant->transform()->position()) >= m_StopDistance) return;
        m_IsCarrying = false;
        ant->PlayAnimationBool("IsCarry", false);
        ant->PlayAnimationBool("IsIdle", true);
    }
    // Arrival falls through to here, so the arriving update already counts. With updates of 0.5 s,
    // the 1.5 s end on the third, arrival included.
    m_CollectTime -= elapseSeconds;
    if (m_CollectTime > 0.f) return;
    PutEggIn(ant);
}

// The record id is read before FinishCarryEgg, which empties m_CarryEntity and hides the egg.
void AntWorkCarryEggState::PutEggIn(AntWorkEntity* ant) {
    auto* egg = dynamic_cast<EggEntity*>(ant->m_CarryEntity.Get());
    const SaveEggInfo* info = egg ? egg->GetEggInfo() : nullptr;
    if (m_NestItem && info)
        m_NestItem->StartHatching(info->Id);
    else
        engine::Log::Error(">>>>>>>>egg put down without its nest or record");
    m_NestItem = nullptr;
    try {
        ant->FinishCarryEgg();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(">>>>>>>>put egg: ") + e.what());
        throw;
    }
    // DestroyByBuff sets this flag instead of hiding an ant at work. The delivery is done now, so
    // the ant goes, and it must not be given another egg afterwards.
    if (ant->canDestroyBuff) {
        ant->DestroyEntity();
        return;
    }
    // The next egg at once, without resting.
    RoomHatchSystem* hatch = m_Control.Get();
    if (hatch && hatch->SendForEgg(ant)) return;
    if (hatch) hatch->BackRest(ant);
}

void AntWorkCarryEggState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsIdle", false);
}

} // namespace Moru
