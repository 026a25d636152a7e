/*
 * Walks shown entities along a route and drives the animator of their model child. OnInit looks up
 * the agent, the model and its animator; OnShow then names and places the object from its data
 * record. StartMove stores a route and SetNextPath loads one step at a time into curPathInfo.
 * OnUpdate runs PathMove, which advances along that step and asks for the next one once the target
 * is near. Spline steps place the transform directly with the agent off, while AI steps leave the
 * walking to the agent.
 */
#include "shell/entities/EntityMoru.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NestedScratch.h"
#include "platform/TransformTweens.h"

namespace Moru {

// The user data may hold either a ref or a shared pointer to the record. The pointer form of
// any_cast gives null on a mismatch instead of throwing, so empty or foreign user data ends in
// nullptr. The match is on the exact type: a shared_ptr to a derived record must be converted to
// shared_ptr<EntityData> before it is stored.
std::shared_ptr<EntityData> EntityData::Of(const framework::UserData& userData) {
    if (auto* ref = std::any_cast<EntityDataRef>(&userData)) return ref->Get();
    if (auto* data = std::any_cast<std::shared_ptr<EntityData>>(&userData)) return *data;
    return nullptr;
}

// A prewarmed instance's first show in play then takes nothing from the heap: the route's
// room, its name's room for the show's id, and the kind checks its init makes.
void EntityMoru::OnMade() {
    framework::EntityLogic::OnMade();
    m_PathLst.reserve(kRouteRoom);
    // The longest suffix is "*-2147483648", which is exactly the 12 characters of kIdSuffixRoom.
    gameObject()->ReserveName(gameObject()->name().size() + kIdSuffixRoom);
    m_Agent = gameObject()->Get<engine::NavAgent>();
}

void EntityMoru::OnInit(const framework::UserData& userData) {
    framework::EntityLogic::OnInit(userData);
    SetEntityTransform();
    m_PathLst.reserve(kRouteRoom);
    m_Agent = gameObject()->Get<engine::NavAgent>();
    // Without the model child the animator ref stays empty, and the animation methods below then
    // do nothing.
    if (engine::Transform* model = m_EntityAnimTr.Get()) {
        m_Anim = model->gameObject()->Get<engine::Animator>();
        CachedAnimation = model->gameObject()->Get<engine::Animation>();
        m_AniHashId = engine::Animator::ParamId(paramaterName);
        // Half the box width, scaled by the root's x scale at this moment: a box 0.8 wide at scale
        // 1.5 gives 0.6. Without a box the default radius stays.
        if (auto* box = model->gameObject()->Get<engine::BoxCollider>())
            bodyRadius = box->size().x * 0.5f * transform()->localScale().x;
    }
}

void EntityMoru::OnRecycle() {
    framework::EntityLogic::OnRecycle();
}

void EntityMoru::OnShow(const framework::UserData& userData) {
    framework::EntityLogic::OnShow(userData);
    auto data = EntityData::Of(userData);
    if (!data) return;
    m_EntityData = data;
    // "<name>*<id>", written in scratch text that is kept between shows.
    const std::string& name = gameObject()->name();
    engine::NestedScratch<std::string> scratch;
    std::string& named = scratch.Get();
    // Cuts off the id of an earlier show, so suffixes do not pile up: "Ant*-3" shown again as -7
    // becomes "Ant*-7". A name without '*' is taken whole.
    named.assign(name, 0, name.find('*'));
    char id[16];
    const auto end = std::to_chars(id, id + sizeof id, Id()).ptr;
    named += '*';
    named.append(id, end);
    gameObject()->SetName(named);
    transform()->SetLocalPosition(data->Position());
    transform()->SetLocalRotation(data->Rotation());
    transform()->SetLocalScale(data->Scale());
    // An earlier spline step or StopMove may have left the agent off, so it is switched on before
    // the warp.
    if (engine::NavAgent* agent = m_Agent.Get()) {
        agent->SetEnabled(true);
        agent->Warp(data->Position());
    }
}

// Unlike EntityOther, this class does not let go of m_EntityData on hide.
void EntityMoru::OnHide(bool isShutdown, const framework::UserData& userData) {
    framework::EntityLogic::OnHide(isShutdown, userData);
}

void EntityMoru::OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                            const framework::UserData& userData) {
    framework::EntityLogic::OnAttached(childEntity, parentTransform, userData);
}

void EntityMoru::OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) {
    framework::EntityLogic::OnDetached(childEntity, userData);
}

void EntityMoru::OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                            const framework::UserData& userData) {
    framework::EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
}

void EntityMoru::OnDetachFrom(framework::EntityLogic* parentEntity, const framework::UserData& userData) {
    framework::EntityLogic::OnDetachFrom(parentEntity, userData);
}

void EntityMoru::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    framework::EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    PathMove(realElapseSeconds);
}

void EntityMoru::SetEntityTransform() {
    m_EntityAnimTr = transform()->FindChild("entity_anim");
}

// Leaves the route alone: a route still being followed can give the agent another destination
// later.
void EntityMoru::MoveToDestination(const glm::vec3& pos) {
    engine::NavAgent* agent = m_Agent.Get();
    if (!agent) return;
    if (!agent->enabled()) agent->SetEnabled(true);
    agent->SetDestination(pos);
}

void EntityMoru::PlayAnimationBool(const std::string& name, bool b) {
    if (auto* anim = m_Anim.Get()) anim->SetBool(name, b);
}

void EntityMoru::PlayAnimationInteger(AnimConditionId id) {
    if (auto* anim = m_Anim.Get()) anim->SetInteger(m_AniHashId, static_cast<int>(id));
}

void EntityMoru::PlayAnimationTrigger(const std::string& name) {
    ResetTrigger(name);
    if (auto* anim = m_Anim.Get()) anim->SetTrigger(name);
}

// Clears the hit and hit-attack triggers too, so one still pending cannot fire alongside the
// attack.
void EntityMoru::PlayAttackTrigger() {
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    ResetTrigger("IsTgHitAttack");
    PlayAnimationTrigger("IsTgAttack");
}

void EntityMoru::ResetTrigger(const std::string& name) {
    if (auto* anim = m_Anim.Get()) anim->ResetTrigger(name);
}

void EntityMoru::EnableAnim(bool isStop) {
    if (auto* anim = m_Anim.Get()) anim->SetEnabled(!isStop);
}

int EntityMoru::GetAnimationInteger() {
    auto* anim = m_Anim.Get();
    // Without an animator the answer is 0, the same value as IdleId.
    return anim ? anim->GetInteger(m_AniHashId) : 0;
}

// Replaces any route under way. isStopMove is not touched, so on a suspended walker PathMove does
// nothing until StopMove(false). With an empty route curPathInfo keeps the old step, but PathMove
// returns early because the list is empty.
void EntityMoru::StartMove(const std::vector<PathInfo>& paths) {
    m_PathIndex = 0;
    m_PathLst = paths;
    if (paths.empty()) {
        // No route was found: the walker stands where it is (its step stays its place in
        // the network).
        if (engine::NavAgent* agent = m_Agent.Get(); agent && agent->enabled()) agent->ResetPath();
        return;
    }
    SetNextPath();
}

void EntityMoru::StartMove(const std::vector<PathInfo>& paths, const glm::vec3& endPos) {
    endPoint = endPos;
    StartMove(paths);
}

// Resuming only clears the flag; the agent is switched on again by SetNextPath on an AI step, by
// MoveToDestination or by OnShow.
void EntityMoru::StopMove(bool b) {
    isStopMove = b;
    engine::NavAgent* agent = m_Agent.Get();
    if (b && agent && agent->enabled()) agent->SetEnabled(false);
}

void EntityMoru::SetMoveSpeed(float speed) {
    moveSpeed = std::min(speed, 10.f);
    if (auto* agent = m_Agent.Get()) agent->speed = moveSpeed;
}

void EntityMoru::PlayBornAniamtion() {
    engine::Transform* t = transform();
    if (!t) return;
    // Read before the halving, since this is the size the tween ends at: 1.2 drops to 0.6 and
    // grows back to 1.2. Call it while the object has its full scale.
    const glm::vec3 goal = t->localScale();
    t->SetLocalScale(goal * 0.5f);
    platform::Tweens::Scale(t, goal, 0.35f).Ease(platform::Ease::OutSine);
}

[[gnu::always_inline]] inline void EntityMoru::PlaceOnSpline(engine::Transform& self,
                                                             const platform::BezierPath& path, int dir) {
    // Direction 1 walks from the path's start to its end (as routes are planned);
    // walking backwards (-1) measures the distance from the end, and the walker keeps
    // the path's own facing there.
    const float d = dir == -1 ? path.Length() - m_CurPathDis : m_CurPathDis;
    const platform::BezierPath::Place place = path.PlaceAtDistance(d, m_EndOfPathInstruction, m_SplinePlace);
    // Compared bit for bit, so the facing is always the one the direction makes.
    if (std::memcmp(&place.direction, &m_SplineDirection, sizeof m_SplineDirection) != 0) {
        // Direction and facing form a pair and must change together, or a later frame would reuse
        // the wrong rotation.
        m_SplineDirection = place.direction;
        m_SplineFacing = engine::Quat::LookRotation(place.direction);
    }
    self.SetPose(place.point, m_SplineFacing);
}

// Moves first, then measures, so a target reached in this frame brings in the next step at once. A
// spline step advances by speed times time: at speed 2 a frame of 0.1 s adds 0.2, and 9.9 on a
// path of length 10 stops at 10.
void EntityMoru::PathMove(float realElapseSeconds) {
    if (isStopMove || !curPathInfo || m_PathLst.empty()) return;
    // Looked up once: the walker's own transform is placed and measured below.
    engine::Transform& self = *transform();
    // A reference into curPathInfo, which SetNextPath overwrites; do not use it after that call.
    const PathInfo& step = *curPathInfo;
    if (IsSplineStep(step.pathType)) {
        if (const platform::SplinePath* path = step.pathEnt.Get()) {
            // The world path once a frame: nothing moves it between these reads.
            const platform::BezierPath& world = path->World();
            // Past the end the walker stays there.
            m_CurPathDis = std::min(m_CurPathDis + moveSpeed * realElapseSeconds, world.Length());
            PlaceOnSpline(self, world, step.dir);
        }
    } else if (step.pathType == PathType::AI) {
        if (engine::Transform* target = step.targetTr.Get()) {
            // The destination is sent again only when the target has moved, not on each frame.
            if (target->position() != m_NextTargetPos) {
                m_NextTargetPos = target->position();
                if (auto* agent = m_Agent.Get()) agent->SetDestination(m_NextTargetPos);
            }
        }
    }
    m_targetDis = engine::Vec::Distance(self.position(), m_NextTargetPos);
    // On the last step this holds frame after frame; SetNextPath then returns without changing
    // anything.
    if (m_targetDis <= m_ReachMinDis) SetNextPath();
}

void EntityMoru::SetNextPath() {
    if (m_PathIndex >= static_cast<int>(m_PathLst.size())) return;
    curPathInfo = m_PathLst[size_t(m_PathIndex)];
    // Stays 0 when the step has no path; otherwise it is replaced below by the point where the
    // walker joins.
    m_CurPathDis = 0.f;
    m_PathIndex++;
    // For an AI step with a target transform this is only the start value; PathMove switches to
    // the transform's position when the two differ.
    m_NextTargetPos = curPathInfo->targetPos;
    if (m_NextTargetPos == glm::vec3(0.f))
        engine::Log::Warn(">>>>>>>>>zero：" + gameObject()->name() +
                          "  >>Id:" + std::to_string(transform()->InstanceId()));
    engine::NavAgent* agent = m_Agent.Get();
    if (curPathInfo->pathType == PathType::AI) {
        if (!agent) return;
        if (!agent->enabled()) agent->SetEnabled(true);
        agent->isStopped = false;
        agent->SetDestination(m_NextTargetPos);
        return;
    }
    // With the agent off, PlaceOnSpline alone decides where the walker is.
    if (agent) agent->SetEnabled(false);
    if (const platform::SplinePath* path = curPathInfo->pathEnt.Get()) {
        const float closest = path->ClosestDistanceTo(transform()->position());
        // The walker joins at the point nearest to it instead of jumping to the path's start. The
        // distance counts in walking direction: nearest point 7 on a path of length 10 gives 7
        // forwards and 3 backwards, and PlaceOnSpline turns that 3 into 7 again.
        m_CurPathDis = curPathInfo->dir == -1 ? path->Length() - closest : closest;
    }
}

// Swaps each ref that is set for its counterpart in the clone map, so a copy works on its own
// agent, model and animator. Empty refs are left for OnInit to fill.
void EntityMoru::RemapReferences(const engine::CloneMap& map) {
    framework::EntityLogic::RemapReferences(map);
    if (auto* a = m_Agent.Get()) m_Agent = map.Find(a);
    if (auto* a = m_Anim.Get()) m_Anim = map.Find(a);
    if (auto* t = m_EntityAnimTr.Get()) m_EntityAnimTr = map.Find(t);
    if (auto* a = CachedAnimation.Get()) CachedAnimation = map.Find(a);
}

} // namespace Moru
