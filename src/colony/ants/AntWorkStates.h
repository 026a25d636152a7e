#pragma once
#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "framework/Fsm.h"
#include "framework/ReferencePool.h"

namespace engine {
class Transform;
}

namespace Moru {

class AntWorkEntity;
class Effect;

// A state of the work ants' job machine. Every ant owns one instance of each state,
// taken from the reference pool when its machine is made and given back with it.
template <class TState> class AntWorkState : public framework::FsmState<AntWorkEntity> {
public:
    static TState* Create() { return framework::ReferencePool::Acquire<TState>(); }
};

// Walking to an end point, to rest or to a job; idle once within 0.5 of it.
class AntWorkMoveState : public AntWorkState<AntWorkMoveState> {
public:
    float m_StopDistance = 0.5f;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
};

// Resting in place, the start state: a sleep effect shows for 3 s after every 9 to 12 s
// without it. The ant has one sleep effect while it is shown: made the first time it
// rests, moved to where it rests next and hidden while it works.
class AntWorkIdleState : public AntWorkState<AntWorkIdleState> {
public:
    static constexpr int SleepEffectId = 45002;
    float sleepTime = 10.f;
    float playTime = 3.f;
    int entityId = 0;
    engine::Ref<Effect> effect;

    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    // The ant is hidden: its sleep effect goes back to the pool.
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;

private:
    static glm::vec3 SleepPoint(const engine::Transform& ant);
    bool m_SleepShown = false; // this state showed the effect and has not hidden it yet
};

// The joint carry of a corpse, an escape to a gathering point and a plant bite that no
// transition enters: registered in the machine, nothing more.
class AntWorkToMoveUnionCarryState : public AntWorkState<AntWorkToMoveUnionCarryState> {};
class AntWorkUnionCarryState : public AntWorkState<AntWorkUnionCarryState> {};
class AntWorkEscapeState : public AntWorkState<AntWorkEscapeState> {};
class AntWorkPlantCollectState : public AntWorkState<AntWorkPlantCollectState> {};

} // namespace Moru
