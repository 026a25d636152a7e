#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "framework/Fsm.h"
#include "platform/SplinePath.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityMoru.h"
#include "shell/entities/EntityOther.h"
#include "tables/PathInfo.h"
#include "shell/forms/WidgetHelpers.h"

namespace Moru {

// The floating bonus object of the colony map: a tap on it outside fights opens its
// reward form.
class PGYEntity : public engine::ComponentT<PGYEntity, EntityOther> {
public:
    static constexpr const char* Layer = "PGY";
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    bool Tapped() const;
};

// Simple scene objects shown with plain entity data at its local pose.
class CommonEntity : public engine::ComponentT<CommonEntity, EntityOther> {
public:
    std::shared_ptr<CommonData> m_UserData;
    void OnShow(const framework::UserData& userData) override;
    // The entity's id in the entity service.
    int Id() const;
};

class SpiderData : public EntityData {
public:
    using EntityData::EntityData;
};

// A small walking creature: shown at a third of its size, it walks a short way on the
// navigation mesh and then follows the route of its one state.
class SpiderEntity : public engine::ComponentT<SpiderEntity, EntityMoru> {
public:
    using Machine = framework::StateMachine<SpiderEntity>;
    static constexpr float ShownScale = 0.3f;
    static constexpr glm::vec3 FirstWalk{3.f, 0.f, -3.f};

    Machine* m_Fms = nullptr;
    std::vector<framework::FsmState<SpiderEntity>*> m_StateLst;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void moveToDestination(const glm::vec3& point) { MoveToDestination(point); }

private:
    void DestroyMachine();
};

// The spider's walk through its route: spline steps at m_PathSpeed by real time,
// navigation steps with the agent.
class SpiderMoveState : public framework::FsmState<SpiderEntity> {
public:
    std::vector<PathInfo> m_PathLst;
    int m_PathIndex = 0;
    std::optional<PathInfo> m_CurPathInfo;
    float m_CurPathDis = 0.f;
    float m_ReachMinDis = 0.3f;
    float m_PathSpeed = 3.f;
    glm::vec3 m_TargetPos{0.f};
    engine::Ref<engine::Transform> m_Transform;
    platform::EndOfPath m_EndOfPathInstruction = platform::EndOfPath::Stop;
    SpiderEntity::Machine* m_FmsOwner = nullptr;
    engine::Ref<engine::GameObject> targetPosTr;

    void OnEnter(SpiderEntity::Machine& fsm) override;
    void OnUpdate(SpiderEntity::Machine& fsm, float elapseSeconds, float realElapseSeconds) override;
    void SetNextPath();
};

} // namespace Moru
