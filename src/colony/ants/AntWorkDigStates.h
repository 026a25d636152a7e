#pragma once
#include <vector>

#include "colony/ants/AntWorkStates.h"
#include "colony/IFood.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "events/EventSubscription.h"
#include "tables/PathInfo.h"

namespace Moru {

class DigSystem;

// Walking the dig markers of the soil block and digging every chunk that comes within
// the four probes (forward 1, up 4, right 1, left 1 on "Soil").
class AntWorkDigSoilState : public AntWorkState<AntWorkDigSoilState> {
public:
    static constexpr int DustEffectId = 45003;
    static constexpr int DigSoundId = 10008;

    engine::Ref<engine::Transform> m_Transform;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    engine::Ref<IFragment> m_DiggingFc;
    uint32_t m_SoilMask = 0; // the probes' layer, looked up once
    bool m_IsDigging = false;
    bool isNituEffect = false;
    float m_DiggingTime = 1.f;
    float m_SearchcubeStopPos = 0.5f;
    std::vector<IFragment*> m_SoilFcLst;

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;
    // The room finished: an ant that is not digging goes to rest.
    void DigFinishEvent();
    // The numbers changed: an ant that is not digging tries another job.
    void AntAssignEvent();

private:
    EventSubscription m_OnResetPath;
    EventSubscription m_OnDigFinish;
    EventSubscription m_OnAntAssign;
};

// Carrying a dug chunk to the soil pile, then the next target, another job or rest.
class AntWorkCarrySoilState : public AntWorkState<AntWorkCarrySoilState> {
public:
    float m_StopEnemyDistance = 5.f; // not read
    float m_StopDistance = 1.1f;
    bool isArrive = false;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<engine::Transform> m_TargetPosTr;
    engine::Ref<engine::Transform> m_EnemyTR; // cleared on entry, not read
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;
    bool CheckEnemy() const { return false; }

private:
    std::vector<PathInfo> m_Route; // the trip's route, in storage kept between trips
};

} // namespace Moru
