/*
 * Runs the two halves of an ant's soil job: biting a chunk loose and carrying it to the pile. The
 * dig state probes for soil, claims a chunk, counts down the dig time and hands the chunk to the
 * ant before changing to the carry state. The carry state walks the route to the pile, unloads,
 * then lets the ant be reassigned, sent digging again or sent to rest. Dig events reach the ant
 * just while the dig state is active.
 */
#include "colony/ants/AntWorkDigStates.h"

#include <memory>

#include "colony/ants/AntWorkEntity.h"
#include "colony/CarryChunk.h"
#include "colony/dig/DigSystem.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "shell/scenes/PointMgr.h"
#include "combat/effects/Effect.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SceneDocument.h"
#include "events/ColonyEvents.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

// ---- digging ----

void AntWorkDigSoilState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    m_Transform = fsm.Owner()->transform();
    m_SoilMask = engine::Layers::Mask({"Soil"});
}

// Resets what the last dig left behind, since the same state object is entered again for the next
// chunk. The ant's digSpeed is used as the length of the dig in seconds.
void AntWorkDigSoilState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    engine::Ref<AntWorkEntity> owner(ant);
    // The handler holds a Ref, so it does nothing once the ant is gone.
    m_OnResetPath.Subscribe<DigResetPathEventArgs>([owner](DigResetPathEventArgs&) {
        if (AntWorkEntity* a = owner.Get())
            if (DigSystem* dig = DigSystem::Existing()) dig->StartDig(a);
    });
    m_OnDigFinish.Subscribe<DigFinishEventArgs>([this](DigFinishEventArgs&) { DigFinishEvent(); });
    m_OnAntAssign.Subscribe<AntAssignEventArgs>([this](AntAssignEventArgs&) { AntAssignEvent(); });
    m_IsDigging = false;
    isNituEffect = false;
    m_DiggingFc.Reset();
    m_DiggingTime = ant->digSpeed;
    ant->StopMove(false);
    ant->PlayAnimationBool("IsWalk", true);
}

// Has two phases: until a chunk is claimed it searches on each update, afterwards it counts the
// dig time down. The update that claims a chunk already takes its elapsed time off the countdown.
void AntWorkDigSoilState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds, float) {
    AntWorkEntity* ant = fsm.Owner();
    DigSystem* dig = DigSystem::Existing();
    engine::Transform* t = ant->transform();
    if (!m_IsDigging && dig) {
        m_SoilFcLst.clear();
        const uint32_t soil = m_SoilMask;
        // Ahead, above and to both sides; the upward probe reaches four times as far as the
        // others.
        const std::pair<glm::vec3, float> probes[] = {
            {t->forward(), 1.f}, {t->up(), 4.f}, {t->right(), 1.f}, {-t->right(), 1.f}};
        for (const auto& [direction, length] : probes) {
            engine::RayHit hit;
            if (!engine::Physics::RayCast(t->position(), direction, length, soil, hit)) continue;
            if (IFragment* chunk = hit.collider ? FragmentOn(hit.collider->gameObject()) : nullptr;
                chunk && dig->CanDig(chunk))
                m_SoilFcLst.push_back(chunk);
        }
        if (!m_SoilFcLst.empty()) {
            IFragment* chosen = nullptr;
            // The loop does not stop at a match, so the last chunk in probe order wins: with hits
            // ahead and on the left, the left one is dug.
            for (IFragment* chunk : m_SoilFcLst)
                if (engine::Transform* ct = chunk->GetTransform();
                    ct && engine::Vec::Distance(ct->position(), t->position()) < 10000.f)
                    chosen = chunk;
            if (chosen) {
                m_DiggingFc = chosen;
                // Claimed as soon as digging starts, not when it is lifted; OnDestroy has to hide
                // the chunk if the ant goes before the dig ends.
                chosen->SetCarryState(CarryState::Carrying);
                ant->StopMove(true);
                ant->PlayAnimationBool("IsBite", true);
                ant->PlayAnimationBool("IsWalk", false);
                m_IsDigging = true;
                // The shrink lasts exactly as long as the dig: a digSpeed of 2 halves the chunk's
                // scale over 2 seconds.
                if (engine::Transform* ct = chosen->GetTransform())
                    platform::Tweens::Scale(ct, ct->localScale() * 0.5f, m_DiggingTime);
                if (auto* sound = framework::Svc<framework::SoundService>())
                    SoundExtension::PlaySound(*sound, DigSoundId, t->position());
            }
        } else if (const auto& target = ant->curDigInfo;
                   target && engine::Vec::Distance(t->position(), target->endPos) <= m_SearchcubeStopPos) {
            // No diggable soil in reach and the end of the dig target is close: the marker is
            // flagged as searched before the ant asks for its next dig.
            if (SearchBase* marker = target->searchBase.Get()) marker->isSearch = true;
            dig->StartDig(ant);
        }
    }
    if (!m_IsDigging) return;
    m_DiggingTime -= elapseSeconds;
    // Null when the chunk's object has gone during the dig; the countdown still runs out and the
    // state still changes.
    IFragment* chunk = m_DiggingFc.Get();
    if (!isNituEffect) {
        // Set even if no dust can be shown, so the effect is tried once per dig.
        isNituEffect = true;
        engine::Transform* ct = chunk ? chunk->GetTransform() : nullptr;
        if (auto* entities = framework::Svc<framework::EntityService>(); entities && ct) {
            // The dust lives for the time left in the dig; the clamp covers a first update longer
            // than the whole dig.
            auto dust = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), DustEffectId,
                                                     std::max(m_DiggingTime, 0.f));
            dust->SetPosition(ct->position() + 0.02f * ct->forward() + 0.3f * ct->up() +
                              glm::vec3(0.f, 0.f, 0.5f));
            dust->SetScale(glm::vec3(2.f));
            EntityExtension::ShowEffect(*entities, dust);
        }
    }
    if (m_DiggingTime > 0.f) return;
    if (auto* soil = dynamic_cast<CarryChunk*>(chunk)) soil->ChangeMat();
    if (engine::Transform* ct = chunk ? chunk->GetTransform() : nullptr) ct->SetLocalScale(glm::vec3(0.5f));
    // The ant must hold the chunk before the change of state, because the carry state finds it
    // through the ant.
    ant->SetCarryFc(chunk);
    ChangeState<AntWorkCarrySoilState>(fsm);
}

// Dropping the subscriptions here keeps dig events from redirecting an ant that is already
// carrying.
void AntWorkDigSoilState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsBite", false);
    fsm.Owner()->PlayAnimationBool("IsWalk", false);
    m_OnResetPath.Unsubscribe();
    m_OnDigFinish.Unsubscribe();
    m_OnAntAssign.Unsubscribe();
}

// Hides a chunk whose dig was cut short. After a finished dig the time is at or below 0, and the
// chunk is left to the carry state's own OnDestroy.
void AntWorkDigSoilState::OnDestroy(framework::StateMachine<AntWorkEntity>&) {
    if (IFragment* chunk = m_DiggingFc.Get(); chunk && m_IsDigging && m_DiggingTime > 0.f)
        if (engine::GameObject* o = chunk->GetSceneObject()) o->SetActive(false);
    m_DiggingFc.Reset();
    m_IsDigging = false;
}

// An ant in the middle of a bite ignores the event and still delivers its claimed chunk; it gets
// its next task at the pile.
void AntWorkDigSoilState::DigFinishEvent() {
    if (m_IsDigging || !m_FmsOwner) return;
    if (DigSystem* dig = DigSystem::Existing()) dig->BackRest(m_FmsOwner->Owner());
}

// The same rule for reassignment: an ant that is still searching can be handed over at once, a
// digging one after unloading.
void AntWorkDigSoilState::AntAssignEvent() {
    if (m_IsDigging || !m_FmsOwner) return;
    if (DigSystem* dig = DigSystem::Existing()) m_FmsOwner->Owner()->AssignAnt(dig);
}

// ---- carrying to the pile ----

void AntWorkCarrySoilState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    m_Transform = fsm.Owner()->transform();
    if (PointMgr* points = PointMgr::Existing()) m_TargetPosTr = points->stackPoint;
    // The route and the step out of the dig path in front of it.
    m_Route.reserve(EntityMoru::kRouteRoom + 1);
}

void AntWorkCarrySoilState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    isArrive = false;
    m_EnemyTR.Reset();
    // The point manager may not have existed at OnInit, so the pile is looked up again.
    if (!m_TargetPosTr)
        if (PointMgr* points = PointMgr::Existing()) m_TargetPosTr = points->stackPoint;
    const glm::vec3 pile = m_TargetPosTr ? m_TargetPosTr->position() : glm::vec3(0.f);
    const PathInfo here = ant->CurrentStep();
    std::vector<PathInfo>& route = m_Route;
    route = DTMovePathMgr::Instance().GetPath(here, DigSystem::DigNodeId, pile);
    // A step that is neither a free walk nor an ordinary spline means the ant stands in a dig
    // path. The planned route then gets a first step that follows that path backwards (dir -1) to
    // its start point.
    if (here.pathType != PathType::AI && here.pathType != PathType::SplinePath) {
        // Out of the dig path first, the way it came.
        PathInfo back = here;
        back.dir = -1;
        back.pathType = PathType::SplinePathSearch;
        if (platform::SplinePath* spline = here.pathEnt.Get()) back.targetPos = spline->StartPoint();
        route.insert(route.begin(), back);
    }
    ant->StartCarrySoil(route, pile);
    ant->StopMove(false);
    ant->PlayAnimationBool("IsCarry", true);
}

void AntWorkCarrySoilState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float, float) {
    AntWorkEntity* ant = fsm.Owner();
    // Once arrived, later updates do nothing, so a chunk is unloaded once per entry.
    if (isArrive || !m_TargetPosTr) return;
    if (engine::Vec::Distance(ant->transform()->position(), m_TargetPosTr->position()) >= m_StopDistance)
        return;
    isArrive = true;
    ant->StopMove(true);
    // Unloading comes before any new task, so the ant starts the next one without its chunk.
    ant->UnloadSoil();
    DigSystem* dig = DigSystem::Existing();
    if (!dig) return;
    // A controller in need has first claim on the ant, then another dig; rest is the last resort
    // when neither takes it.
    if (ant->AssignAnt(dig)) return;
    if (!dig->StartDig(ant)) dig->BackRest(ant);
}

void AntWorkCarrySoilState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsCarry", false);
}

void AntWorkCarrySoilState::OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) {
    // Only a chunk still on its way (one already piled stays on the pile).
    IFragment* chunk = fsm.Owner()->carryFc();
    if (chunk && chunk->carryState() == CarryState::Carrying)
        if (engine::GameObject* o = chunk->GetSceneObject()) o->SetActive(false);
}

} // namespace Moru
