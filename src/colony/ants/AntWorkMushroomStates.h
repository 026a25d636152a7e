#pragma once
#include <glm/vec3.hpp>

#include "colony/ants/AntWorkStates.h"
#include "colony/plants/MushroomEntity.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

// Walking to the oldest mushroom of the plant store and biting it loose (1 s). With no
// mushroom the ant stands in this state until its machine is changed from outside.
class AntWorkMushroomCollectState : public AntWorkState<AntWorkMushroomCollectState> {
public:
    engine::Ref<engine::Transform> m_Transform;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    engine::Ref<AntWorkEntity> m_Owner;
    float m_StopDistance = 0.5f;
    bool m_IsDigging = false;
    float m_DiggingTime = 1.f;
    engine::Ref<MushroomEntity> m_PlantFc;
    glm::vec3 m_TargetPos{0.f};
    bool m_Move = false;

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
};

// Carrying the mushroom to the storage group that takes the next delivery, putting it
// away after 1.5 s, then the next mushroom or the hidden rest point.
class AntWorkCarryMushroomState : public AntWorkState<AntWorkCarryMushroomState> {
public:
    engine::Ref<engine::Transform> m_Transform;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    engine::Ref<AntWorkEntity> m_Owner;
    float m_StopDistance = 1.2f;
    float m_CollectTime = 1.f;
    bool m_IsCollect = false;
    glm::vec3 m_TargetPos{0.f};

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
};

} // namespace Moru
