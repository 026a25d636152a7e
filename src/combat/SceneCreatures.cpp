/*
 * Drives map objects that live outside the fight: a tappable bonus object, plain props and a
 * walking spider. The bonus object polls the pointer each update and opens its form on a tap. The
 * spider's OnShow starts a navigation walk and then a state machine with one pooled state, which
 * OnHide gives back. That state moves the spider along a list of steps and does nothing until
 * SetNextPath has picked one; from then on, reaching a step's target picks the next.
 */
#include "combat/SceneCreatures.h"

#include "core/Tools.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Physics.h"
#include "framework/Framework.h"
#include "framework/ReferencePool.h"
#include "engine/SceneDocument.h"
#include "framework/Entity.h"
#include "framework/UIService.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIFormId.h"
#include "shell/input/InputComponent.h"

namespace Moru {

bool PGYEntity::Tapped() const {
    InputComponent* input = GameEntry::Input();
    if (!input || !input->rayInput || !input->rayInput->IsMouseUp()) return false;
    GameMgr* game = GameMgr::Existing();
    if ((game && game->isFighting) || Tools::IsPointerOverGameObject()) return false;
    engine::Camera* cam = engine::Cameras::Main();
    const int layer = engine::Layers::ByName(Layer);
    // The layer has to be known before the ray cast, since a negative number can't be used in the
    // 1u << layer mask.
    if (!cam || layer < 0) return false;
    engine::RayHit hit;
    const glm::vec3 pointer = input->rayInput->GetMousePos();
    if (!engine::Physics::RayCast(cam->ScreenRay(glm::vec2(pointer)), engine::Physics::kUnlimited,
                                  1u << layer, hit))
        return false;
    return hit.transform && hit.transform->gameObject()->layer() == layer;
}

void PGYEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!Tapped()) return;
    if (framework::UIService* ui = framework::Svc<framework::UIService>())
        UIExtension::OpenUIForm(*ui, UIFormId::UIPGYAward);
}

void CommonEntity::OnShow(const framework::UserData& userData) {
    // The base keeps the data and puts the object at its local pose.
    EntityOther::OnShow(userData);
    // The cast leaves m_UserData null when the entity was shown with another kind of data, so
    // readers must check it.
    m_UserData = std::dynamic_pointer_cast<CommonData>(EntityData::Of(userData));
}

int CommonEntity::Id() const {
    const framework::Entity* entity = Owner();
    return entity ? entity->Id() : 0;
}

} // namespace Moru

namespace Moru {

// ---- the spider ----

void SpiderEntity::OnInit(const framework::UserData& userData) {
    EntityMoru::OnInit(userData);
    m_StateLst.clear();
}

void SpiderEntity::OnShow(const framework::UserData& userData) {
    EntityMoru::OnShow(userData);
    transform()->SetLocalScale(glm::vec3(ShownScale));
    if (auto* agent = m_Agent.Get()) {
        // A spline step switches the agent off in SetNextPath, so an object that is shown again
        // needs it back on before it gets a destination.
        agent->SetEnabled(true);
        agent->SetDestination(transform()->position() + FirstWalk);
    }
    // Any machine from an earlier show goes first; otherwise m_Fms would be overwritten and the
    // new state would join the old ones in m_StateLst.
    DestroyMachine();
    auto* fsm = framework::Svc<framework::Fsm>();
    if (!fsm) return;
    m_StateLst.push_back(framework::ReferencePool::Acquire<SpiderMoveState>());
    m_Fms = &fsm->CreateMachine<SpiderEntity>(std::to_string(gameObject()->InstanceId()), this, m_StateLst);
    m_Fms->Start<SpiderMoveState>();
}

void SpiderEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    EntityMoru::OnHide(isShutdown, userData);
    DestroyMachine();
}

void SpiderEntity::DestroyMachine() {
    framework::DestroyPooledMachine(framework::Svc<framework::Fsm>(), m_Fms, m_StateLst);
}

void SpiderMoveState::OnEnter(SpiderEntity::Machine& fsm) {
    // SetNextPath takes no machine parameter, so the machine is kept here for it to reach the
    // spider and its agent.
    m_FmsOwner = &fsm;
    if (SpiderEntity* spider = fsm.Owner()) m_Transform = spider->transform();
}

void SpiderMoveState::OnUpdate(SpiderEntity::Machine& fsm, float, float realElapseSeconds) {
    (void)fsm;
    engine::Transform* t = m_Transform.Get();
    if (!m_CurPathInfo || !t) return;
    const PathInfo& step = *m_CurPathInfo;
    if (step.pathType == PathType::SplinePath) {
        if (const platform::SplinePath* path = step.pathEnt.Get()) {
            // Distance grows with real time: at speed 3, half a second adds 1.5. On a path of
            // length 10 with 4 travelled, direction 1 samples at 6 and other directions at 4.
            m_CurPathDis += m_PathSpeed * realElapseSeconds;
            // A direction-1 step measures from the path's end.
            const float d = step.dir == 1 ? path->Length() - m_CurPathDis : m_CurPathDis;
            t->SetPose(path->PointAtDistance(d, m_EndOfPathInstruction),
                       path->RotationAtDistance(d, m_EndOfPathInstruction));
        }
    }
    // Both step kinds end by closeness to m_TargetPos, not by the distance travelled along the
    // spline.
    if (engine::Vec::Distance(t->position(), m_TargetPos) <= m_ReachMinDis) SetNextPath();
}

void SpiderMoveState::SetNextPath() {
    if (m_PathIndex >= int(m_PathLst.size())) {
        // With no current step OnUpdate returns early, so the spider stays idle once the route is
        // used up.
        m_CurPathInfo.reset();
        engine::Log::Debug(">>>>>>>>>>>到达终点");
        return;
    }
    m_CurPathInfo = m_PathLst[size_t(m_PathIndex)];
    ++m_PathIndex;
    m_CurPathDis = 0.f;
    m_TargetPos = m_CurPathInfo->targetPos;
    SpiderEntity* spider = m_FmsOwner ? m_FmsOwner->Owner() : nullptr;
    engine::NavAgent* agent = spider ? spider->m_Agent.Get() : nullptr;
    if (agent) {
        if (m_CurPathInfo->pathType == PathType::AI) {
            agent->SetEnabled(true);
            agent->SetDestination(m_TargetPos);
        } else {
            // On a spline OnUpdate sets the pose itself, and an active agent would move the same
            // transform against it.
            agent->SetEnabled(false);
        }
    }
    if (engine::GameObject* marker = targetPosTr.Get()) marker->transform()->SetPosition(m_TargetPos);
}

} // namespace Moru
