#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/EnumInfo.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Navigation.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/Entity.h"
#include "platform/SplinePath.h"
#include "shell/entities/EntityData.h"
#include "tables/PathInfo.h"

namespace Moru {

// Values of the animator integer "AnimCondition".
#define MORU_ANIM_CONDITION_ID_(X)                                                                           \
    X(None, -1)                                                                                              \
    X(IdleId, 0)                                                                                             \
    X(RunId, 1)                                                                                              \
    X(WalkId, 2)                                                                                             \
    X(AttackId, 3)                                                                                           \
    X(JumpId, 4)                                                                                             \
    X(HitId, 5) X(HitAttackId, 6) X(GuardId, 7) X(Die, 8) X(InjuredWalk, 9) X(Dizzy, 10) X(Flounder, 11)
MORU_DEFINE_ENUM(AnimConditionId, MORU_ANIM_CONDITION_ID_)

// Base of the entities that move by themselves (fighters, work ants, the queen, display
// models): a route of steps along scene paths or on the navigation mesh, the agent of
// the entity's object and the animator of its model child "entity_anim".
// Derived logics derive from engine::ComponentT<Derived, EntityMoru>.
class EntityMoru : public framework::EntityLogic {
public:
    using framework::EntityLogic::OnUpdate;

    void OnMade() override;
    void OnInit(const framework::UserData& userData) override;
    void OnRecycle() override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetachFrom(framework::EntityLogic* parentEntity, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Finds the model child "entity_anim".
    virtual void SetEntityTransform();
    // Sends the agent (enabled first when it is off) to pos.
    virtual void MoveToDestination(const glm::vec3& pos);
    virtual void PlayAnimationBool(const std::string& name, bool b);
    virtual void PlayAnimationInteger(AnimConditionId id);
    // Resets the trigger first, so a trigger set twice fires once.
    virtual void PlayAnimationTrigger(const std::string& name);
    virtual void PlayAttackTrigger();
    virtual void ResetTrigger(const std::string& name);
    // The animator runs exactly when isStop is false.
    virtual void EnableAnim(bool isStop);
    virtual int GetAnimationInteger();

    // Starts a route from its first step; an empty route leaves the walker standing.
    void StartMove(const std::vector<PathInfo>& paths);
    void StartMove(const std::vector<PathInfo>& paths, const glm::vec3& endPos);
    // Suspends (true) or resumes route following; suspending switches the agent off.
    void StopMove(bool b);
    // Capped at 10; the agent walks at the same speed.
    void SetMoveSpeed(float speed);
    // The step being followed, or null.
    const PathInfo* GetCurPathInfo() const { return curPathInfo ? &*curPathInfo : nullptr; }
    void SetPathInfo(const PathInfo& info) { curPathInfo = info; }
    int GetCurPathNodeID() const { return curPathInfo ? curPathInfo->nodeID : 0; }
    // Birth pop: from half the current scale back to it in 0.35 s.
    void PlayBornAniamtion();

    void RemapReferences(const engine::CloneMap& map) override;

    std::shared_ptr<EntityData> m_EntityData;
    engine::Ref<engine::NavAgent> m_Agent;
    engine::Ref<engine::Animator> m_Anim;
    int m_AniHashId = 0;
    std::string paramaterName = "AnimCondition";
    engine::Ref<engine::Transform> m_EntityAnimTr;
    float bodyRadius = 0.32f;
    std::vector<PathInfo> m_PathLst;
    // Routes of the nest are a few steps: room for them up front, so a walk takes none.
    static constexpr size_t kRouteRoom = 16;
    static constexpr size_t kIdSuffixRoom = 12; // "*" and an int
    int m_PathIndex = 0;
    std::optional<PathInfo> curPathInfo;
    float m_CurPathDis = 0.f;
    float m_targetDis = 0.f;
    float m_ReachMinDis = 0.3f;
    float moveSpeed = 2.f;
    float moveSpeedOffset = 1.f;
    glm::vec3 m_NextTargetPos{0.f};
    glm::vec3 endPoint{0.f};
    engine::Ref<engine::Transform> endPointTR;
    platform::EndOfPath m_EndOfPathInstruction = platform::EndOfPath::Stop;
    engine::Ref<engine::GameObject> targetPosTr;
    bool isStopMove = false;
    engine::Ref<engine::Animation> CachedAnimation;

protected:
    // One frame of route following, by real seconds (walkers go on at time scale 0).
    void PathMove(float realElapseSeconds);
    // Takes the next step of the route; past the last one the last step stays current.
    void SetNextPath();

private:
    static bool IsSplineStep(PathType type) {
        return type == PathType::SplinePath || type == PathType::SplinePathSearch;
    }
    void PlaceOnSpline(engine::Transform& self, const platform::BezierPath& path, int dir);
    size_t m_SplinePlace = 0; // where on its path the walker was last placed
    // The last direction walked and its facing: along a straight stretch the direction
    // stays the same, and so does its look rotation. (Zero faces as no rotation.)
    glm::vec3 m_SplineDirection{0.f};
    glm::quat m_SplineFacing{1.f, 0.f, 0.f, 0.f};
};

} // namespace Moru
