#pragma once
#include <glm/vec3.hpp>

#include "colony/ants/AntWorkStates.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "events/EventSubscription.h"

namespace Moru {

class EggEntity;
class NestItem;
class RoomHatchSystem;
class RoomQueenSystem;

// Walking to a waiting soldier egg on the queen room floor and biting it loose (2 s).
class AntWorkEggCollectState : public AntWorkState<AntWorkEggCollectState> {
public:
    engine::Ref<engine::Transform> m_Transform;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    engine::Ref<AntWorkEntity> m_Owner;
    float m_StopDistance = 0.5f;
    float m_CollectTime = 2.f;
    bool m_IsCollect = false;
    engine::Ref<RoomQueenSystem> m_Control;
    engine::Ref<EggEntity> m_EggEntity;
    glm::vec3 m_TargetPos{0.f};

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;

private:
    EventSubscription m_OnAntAssign;
};

// Carrying the egg to the nest reserved for it and putting it in (1.5 s); then the next
// egg, or rest.
class AntWorkCarryEggState : public AntWorkState<AntWorkCarryEggState> {
public:
    engine::Ref<engine::Transform> m_Transform;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    engine::Ref<AntWorkEntity> m_Owner;
    float m_StopDistance = 1.2f;
    float m_CollectTime = 1.f;
    bool m_IsCarrying = false;
    engine::Ref<RoomHatchSystem> m_Control;
    engine::Ref<EggEntity> m_EggEntity; // not used
    NestItem* m_NestItem = nullptr;
    glm::vec3 m_TargetPos{0.f};

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;

private:
    void PutEggIn(AntWorkEntity* ant);
};

} // namespace Moru
