#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntWorkStates.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "events/EventSubscription.h"
#include "tables/PathInfo.h"

namespace engine {
class Line;
}

namespace Moru {

class HoneydewCollectSystem;
class HoneydewEntity;

// A honeydew ant's round: along the ring of surface waypoints to the nearest waiting
// drop, 4 s collecting it under a progress bar, then on to the next drop, or back to the
// free pool when none waits. A line on the ground shows the way ahead.
class AntWorkCollectHoneydewState : public AntWorkState<AntWorkCollectHoneydewState> {
public:
    // Above this height the ant is on the surface: routes start where it stands.
    static constexpr float SurfaceHeight = 26.5f;
    // The reference point of the drop choice is the ant only this high up.
    static constexpr float ChoiceHeight = 27.f;

    engine::Ref<engine::Transform> m_Transform;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    engine::Ref<AntWorkEntity> m_Owner;
    float m_StopDistance = 1.f;
    float m_CollectTime = 0.f;
    float time = 4.f;
    bool m_IsCollect = false;
    engine::Ref<HoneydewCollectSystem> m_Control;
    engine::Ref<HoneydewEntity> honeydewEnt;
    glm::vec3 m_TargetPos{0.f};
    engine::Ref<engine::Line> lineRenderer;
    std::vector<glm::vec3> movePosList;
    std::vector<PathInfo> pathLst;

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;

private:
    HoneydewEntity* ChooseDrop() const;
    // Routes the ant to honeydewEnt from where it is (the ant hole while underground),
    // draws the route and starts the walk to its first point.
    void StartRoute();
    void WalkTo(const glm::vec3& point);
    void Collected();
    EventSubscription m_OnAntAssign;
    bool m_LineRequested = false;
};

} // namespace Moru
