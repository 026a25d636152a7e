/*
 * Takes a work ant through one mushroom haul after another. The collect state sends the ant to the
 * ground under a mushroom and counts down the bite; the carry state then walks it to a storage
 * point and counts down the drop. Each state starts its walk once and afterwards just polls the
 * distance to m_TargetPos. The mushroom passes between them through the ant, by StartCarryMushroom
 * and FinishCarryMushroom. After a drop the plant store's answer decides between another round and
 * rest.
 */
#include "colony/ants/AntWorkMushroomStates.h"

#include "colony/ants/AntWorkEntity.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "platform/TransformTweens.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

// ---- to the mushroom and biting it loose ----

void AntWorkMushroomCollectState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_Owner = fsm.Owner();
    m_Transform = fsm.Owner()->transform();
}

void AntWorkMushroomCollectState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    AntWorkEntity* ant = fsm.Owner();
    RoomPlantStoreSystem* store = RoomPlantStoreSystem::Existing();
    MushroomEntity* mushroom = store ? store->GetCarryMushroom() : nullptr;
    m_PlantFc = mushroom;
    m_Move = false;
    // With no mushroom m_Move stays false, so OnUpdate returns at once on each update.
    if (!mushroom) return;
    ant->moveSpeedOffset = 3.f;
    ant->UpdateMoveSpeed();
    m_DiggingTime = 1.f;
    m_IsDigging = false;
    ant->StopMove(false);
    ant->PlayAnimationBool("IsWalk", true);
    PointMgr* points = PointMgr::Existing();
    // The compare is exact: an ant standing right on the born point is put at the show point
    // first, and one anywhere else starts from where it is.
    if (points && ant->transform()->position() == points->GetCarryMushroomAntBornPos()) {
        const glm::vec3 show = points->GetCarryMushroomAntShowPos();
        engine::NavAgent* agent = ant->m_Agent.Get();
        if (!agent || !agent->Warp(show)) ant->transform()->SetPosition(show);
    }
    engine::RayHit hit;
    if (engine::Physics::RayCast(mushroom->transform()->position(), glm::vec3(0.f, -1.f, 0.f), 3.f,
                                 engine::Layers::Mask({"CollectPlane"}), hit))
        m_TargetPos = hit.point;
    // The callback runs later, when the ant may be gone or at another job, so it goes through a
    // Ref and checks the state before it starts the walk. At 60 frames a second the delay is 0.05
    // s.
    engine::Ref<AntWorkEntity> owner(ant);
    const glm::vec3 target = m_TargetPos;
    // A few frames for the agent to settle after a warp.
    TimerTool::OpenOnce(3.f * engine::Time::dt, [this, owner, target] {
        AntWorkEntity* a = owner.Get();
        if (!a || !a->IsInState<AntWorkMushroomCollectState>()) return;
        m_Move = true;
        a->StartMove(
            DTMovePathMgr::Instance().GetPath(a->CurrentStep(), RoomPlantStoreSystem::MushroomNodeId, target),
            target);
    });
}

void AntWorkMushroomCollectState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                                           float) {
    if (!m_Move) return;
    AntWorkEntity* ant = fsm.Owner();
    MushroomEntity* mushroom = m_PlantFc.Get();
    if (!m_IsDigging) {
        // The arrival update just starts the bite; the countdown begins with the next one. With
        // steps of 0.4 s the 1 s bite goes 0.6, 0.2, -0.2 and ends on the third update after
        // arrival.
        if (engine::Vec::Distance(m_TargetPos, ant->transform()->position()) >= m_StopDistance) return;
        m_IsDigging = true;
        ant->PlayAnimationBool("IsBite", true);
        if (mushroom) platform::Tweens::Scale(mushroom->transform(), 0.8f, m_DiggingTime);
        return;
    }
    m_DiggingTime -= elapseSeconds;
    if (m_DiggingTime > 0.f) return;
    // Handed over before the change, so that the carry state starts with the ant already loaded.
    ant->StartCarryMushroom(mushroom);
    ChangeState<AntWorkCarryMushroomState>(fsm);
}

void AntWorkMushroomCollectState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsWalk", false);
    fsm.Owner()->PlayAnimationBool("IsBite", false);
    m_Move = false;
}

// ---- into the storage group ----

void AntWorkCarryMushroomState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_Owner = fsm.Owner();
    m_Transform = fsm.Owner()->transform();
}

void AntWorkCarryMushroomState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    AntWorkEntity* ant = fsm.Owner();
    ant->StopMove(false);
    ant->PlayAnimationBool("IsCarry", true);
    m_CollectTime = 1.5f;
    RoomPlantStoreSystem* store = RoomPlantStoreSystem::Existing();
    const int n = store ? store->GetMushroomTargetCarryPos() : 0;
    PointMgr* points = PointMgr::Existing();
    // A 0 from the store, or no store at all, means point 1; other numbers are used as they are.
    m_TargetPos = points ? points->GetMushroomCarryTargetPoint(n == 0 ? 1 : n) : glm::vec3(0.f);
    m_IsCollect = false;
    ant->StartMove(DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), RoomPlantStoreSystem::MushroomNodeId,
                                                     m_TargetPos),
                   m_TargetPos);
}

void AntWorkCarryMushroomState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                                         float) {
    AntWorkEntity* ant = fsm.Owner();
    if (!m_IsCollect) {
        if (engine::Vec::Distance(m_TargetPos, ant->transform()->position()) >= m_StopDistance) return;
        m_IsCollect = true;
        ant->PlayAnimationBool("IsCarry", false);
        ant->PlayAnimationBool("IsIdle", true);
        return;
    }
    m_CollectTime -= elapseSeconds;
    if (m_CollectTime > 0.f) return;
    // The delivery is finished before the store is asked again, so the answer already takes it
    // into account.
    ant->FinishCarryMushroom();
    RoomPlantStoreSystem* store = RoomPlantStoreSystem::Existing();
    if (store && store->GetCarryMushroom()) {
        ChangeState<AntWorkMushroomCollectState>(fsm);
        return;
    }
    // The move state starts no walk of its own, so BackRest follows the change instead of
    // preceding it.
    ChangeState<AntWorkMoveState>(fsm);
    if (store) store->BackRest(ant);
}

void AntWorkCarryMushroomState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsIdle", false);
}

} // namespace Moru
