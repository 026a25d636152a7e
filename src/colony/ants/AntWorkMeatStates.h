#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntWorkStates.h"
#include "shell/IAnt.h"
#include "colony/IFood.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

class MeatCollectSystem;

// Walking to a corpse's piece (to the ground under it) and biting it off. A piece the
// two probes touch on the way is bitten instead; an ant held within 2 of its end point
// bites after 15 s.
class AntWorkMeatRayCollectState : public AntWorkState<AntWorkMeatRayCollectState> {
public:
    static constexpr int64_t StallSeconds = 15;

    float oriHeight = 0.f;
    float m_StopDistance = 0.7f;
    float m_DiggingTime = 1.f;
    bool m_IsDigging = false;
    std::vector<IFragment*> m_FcLst;
    engine::Ref<IFragment> m_MeatFg;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    glm::vec3 m_TargetPos{0.f};
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<AntWorkEntity> m_Owner;
    engine::Ref<IAnt> m_AntControl;
    IFragmentCarry* m_CarryControl = nullptr;
    bool loopCheckStart = false;
    int64_t loopCheckStartTime = 0;
    float offsetY = 0.2f;
    uint32_t m_MeatMask = 0; // the probes' layer, looked up once

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;
    // Targets the next piece; false (and the ant back to its job's loop) when none.
    bool SetMeatFc();

private:
    void StartBite(IFragment* piece);
    void BackToJob();
};

// Carrying the bitten piece to the hall and delivering it.
class AntWorkCarryMeatState : public AntWorkState<AntWorkCarryMeatState> {
public:
    float m_StopDistance = 0.5f;
    glm::vec3 m_TargetPos{0.f};
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<AntWorkEntity> m_Owner;
    engine::Ref<MeatCollectSystem> m_Control;
    engine::Ref<IFragment> m_CollectFc;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;

private:
    bool m_Delivered = false;
};

} // namespace Moru
