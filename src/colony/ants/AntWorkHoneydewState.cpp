/*
 * Drives a honeydew ant as one repeating loop of walking and collecting. OnEnter picks a drop and
 * obtains the ground line, at once or through a callback, and StartRoute then fills movePosList.
 * OnUpdate walks that list point by point and turns to a timed collection at its last entry, after
 * which Collected either starts another route or hands the ant back. m_IsCollect tells the two
 * phases apart. Without a line in lineRenderer OnUpdate does nothing, so the walk begins only once
 * the line is there.
 */
#include "colony/ants/AntWorkHoneydewState.h"

#include "colony/ants/AntWorkEntity.h"
#include "colony/honeydew/HoneydewCollectSystem.h"
#include "shell/scenes/PointMgr.h"
#include "colony/honeydew/RingRoute.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "events/ColonyEvents.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

namespace {} // namespace

void AntWorkCollectHoneydewState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    m_Owner = fsm.Owner();
    m_Transform = fsm.Owner()->transform();
}

// Measures from the ant at a height of 27 or more, otherwise from the ant hole. StartRoute has the
// lower limit of 26.5, so an ant at 26.8 has its drop chosen from the hole but its route begun
// where it stands. Returns null when the controller or the transform is gone.
HoneydewEntity* AntWorkCollectHoneydewState::ChooseDrop() const {
    HoneydewCollectSystem* control = m_Control.Get();
    engine::Transform* t = m_Transform.Get();
    if (!control || !t) return nullptr;
    const glm::vec3 at = t->position();
    return control->NearestWaiting(at.y >= ChoiceHeight ? at : PointMgr::AntHolePos());
}

void AntWorkCollectHoneydewState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    m_FmsOwner = &fsm;
    m_Control = dynamic_cast<HoneydewCollectSystem*>(ant->IControl());
    ant->StopMove(false);
    ant->PlayAnimationBool("IsWalk", true);
    m_CollectTime = time;
    m_IsCollect = false;
    honeydewEnt = ChooseDrop();
    // The drop is marked at the moment of choice, before the walk, not on arrival.
    if (HoneydewEntity* drop = honeydewEnt.Get(); drop && drop->info)
        drop->info->collectType = CollectType::IsCollect;
    // A reassignment is followed only while walking; once the collection runs, the event is
    // ignored and the drop is finished first. The handler captures this, so OnLeave and OnDestroy
    // both unsubscribe.
    m_OnAntAssign.Subscribe<AntAssignEventArgs>([this](AntAssignEventArgs&) {
        AntWorkEntity* owner = m_Owner.Get();
        if (owner && !m_IsCollect) owner->AssignAnt(m_Control.Get());
    });
    HoneydewCollectSystem* control = m_Control.Get();
    if (!control) {
        engine::Log::Error("AntWorkCollectHoneydewState: the ant's controller is no honeydew collector");
        return;
    }
    if (engine::Line* line = control->ShownLine()) {
        lineRenderer = line;
        line->gameObject()->SetActive(true);
        StartRoute();
        return;
    }
    if (m_LineRequested) return;
    m_LineRequested = true;
    engine::Ref<AntWorkEntity> owner(ant);
    HoneydewCollectSystem::ShowLine([this, owner](engine::Line* line) {
        // The ant may have left the round while its line was on the way.
        AntWorkEntity* ant = owner.Get();
        // Only the captured owner is consulted until the ant proves to be in this state; the
        // members are touched after that. A line that comes too late is hidden again instead of
        // being kept.
        if (!ant || !ant->IsInState<AntWorkCollectHoneydewState>()) {
            HoneydewCollectSystem::HideLine(line);
            return;
        }
        m_LineRequested = false;
        lineRenderer = line;
        StartRoute();
    });
}

// Sets m_TargetPos together with the path, because OnUpdate measures arrival against m_TargetPos.
void AntWorkCollectHoneydewState::WalkTo(const glm::vec3& point) {
    AntWorkEntity* ant = m_Owner.Get();
    if (!ant) return;
    m_TargetPos = point;
    pathLst = DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), HoneydewCollectSystem::RestNodeId, point);
    ant->StartMove(pathLst, point);
}

void AntWorkCollectHoneydewState::StartRoute() {
    HoneydewEntity* drop = honeydewEnt.Get();
    engine::Transform* t = m_Transform.Get();
    PointMgr* points = PointMgr::Instance();
    if (!drop || !t || !points) {
        // An empty list is the idle signal: OnUpdate returns on it before any walking or
        // collecting.
        movePosList.clear();
        return;
    }
    const glm::vec3 here = t->position();
    const glm::vec3 start = here.y >= SurfaceHeight ? here : PointMgr::AntHolePos();
    movePosList = RingRoute::Compute(start, drop->transform()->position(), points->CollectPath());
    HoneydewCollectSystem::DrawRoute(lineRenderer.Get(), start, movePosList);
    m_IsCollect = false;
    if (!movePosList.empty()) WalkTo(movePosList.front());
}

void AntWorkCollectHoneydewState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                                           float) {
    engine::Line* line = lineRenderer.Get();
    AntWorkEntity* ant = fsm.Owner();
    if (!line || !ant) return;
    if (m_IsCollect) {
        m_CollectTime -= elapseSeconds;
        if (m_CollectTime <= 0.f) Collected();
        return;
    }
    if (movePosList.empty()) return;
    const glm::vec3 at = ant->transform()->position();
    // Point 0 is the ant's end of the line. It follows the ant on the surface and stays where it
    // was drawn while the ant is underground.
    if (at.y > SurfaceHeight && line->PointCount() > 0) line->SetPoint(0, at);
    if (engine::Vec::Distance(m_TargetPos, at) >= m_StopDistance) return;
    // The last entry is not erased: reaching it starts the collection. The countdown in
    // m_CollectTime decides when the drop is done; the progress bar only displays the same span,
    // from now to now + 4 s by default.
    if (movePosList.size() == 1) {
        m_IsCollect = true;
        m_CollectTime = time;
        ant->PlayAnimationBool("IsWalk", false);
        ant->PlayAnimationBool("IsBite", true);
        line->gameObject()->SetActive(false);
        HoneydewEntity* drop = honeydewEnt.Get();
        if (GameUIMgr* forms = GameUIMgr::Instance(); forms && drop) {
            UIProgressBarData bar;
            bar.needTime = time;
            bar.finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + time;
            bar.transform = drop->transform();
            forms->OpenUI(UIFormId::UIProgressBar,
                          framework::UserData(engine::MakeKeptRef<UIProgressBarData>(bar)));
        }
        return;
    }
    // At least two entries are left here, so front() is valid after the erase.
    movePosList.erase(movePosList.begin());
    WalkTo(movePosList.front());
    // The line keeps its point count. With points S, A, B, C and A just reached, the list is B, C:
    // points 1 and 2 become B and C, and point 3 stays C, so the spare points pile up at the end
    // of the route.
    for (size_t i = 0; i < movePosList.size() && int(i) + 1 < line->PointCount(); ++i)
        line->SetPoint(int(i) + 1, movePosList[i]);
}

// Runs when the countdown ends. The finished drop is reported before the next one is chosen, and
// honeydewEnt is replaced before StartRoute reads it.
void AntWorkCollectHoneydewState::Collected() {
    AntWorkEntity* ant = m_Owner.Get();
    HoneydewCollectSystem* control = m_Control.Get();
    if (!ant || !control) return;
    control->CollectFinish(honeydewEnt.Get());
    honeydewEnt = ChooseDrop();
    HoneydewEntity* next = honeydewEnt.Get();
    if (!next) {
        // Leaves this state: nothing below may touch it.
        control->HandBack(ant);
        return;
    }
    m_IsCollect = false;
    m_CollectTime = time;
    StartRoute();
    ant->PlayAnimationBool("IsWalk", true);
    ant->PlayAnimationBool("IsBite", false);
    // The line was hidden when the collection began, so it has to be shown again for the new walk.
    if (engine::Line* line = lineRenderer.Get()) line->gameObject()->SetActive(true);
    if (next->info) next->info->collectType = CollectType::IsCollect;
}

// Clears the line after hiding it, so the next entry has to obtain one again before OnUpdate acts.
void AntWorkCollectHoneydewState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsBite", false);
    HoneydewCollectSystem::HideLine(lineRenderer.Get());
    lineRenderer.Reset();
    m_LineRequested = false;
    m_OnAntAssign.Unsubscribe();
}

void AntWorkCollectHoneydewState::OnDestroy(framework::StateMachine<AntWorkEntity>&) {
    m_OnAntAssign.Unsubscribe();
    lineRenderer.Reset();
    honeydewEnt.Reset();
    movePosList.clear();
}

} // namespace Moru
