/*
 * Moves meat from corpses to the hall with two alternating states. The first gets a piece from the
 * ant's controller, walks to it, bites for a set time and changes to the second, which walks to
 * the hall, books the food and asks for new work. The piece and its amount pass between them on
 * the ant, through carryFc and carryFoodNum. The piece's carry state records the progress:
 * WillCarry when targeted, Carrying from the bite on, CarryFinish at delivery.
 */
#include "colony/ants/AntWorkMeatStates.h"

#include <exception>

#include <glm/vec4.hpp>

#include "colony/ants/AntWorkEntity.h"
#include "colony/meat/MeatCollectSystem.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomHallSystem.h"
#include "combat/effects/AnimationSystem.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/SceneDocument.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "platform/TransformTweens.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

namespace {
std::string DescribePos(const glm::vec3& p) {
    return Format("({0}, {1}, {2})", p.x, p.y, p.z);
}
} // namespace

// ---- walking to the piece and biting ----

void AntWorkMeatRayCollectState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    m_Owner = fsm.Owner();
    m_Transform = fsm.Owner()->transform();
    m_FcLst.reserve(2); // a piece per probe ray
    // Remembered here so that OnLeave can put the agent's height back.
    if (auto* agent = fsm.Owner()->m_Agent.Get()) oriHeight = agent->height;
    m_MeatMask = engine::Layers::Mask({"Meat"});
}

void AntWorkMeatRayCollectState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    loopCheckStart = false;
    m_IsDigging = false;
    m_MeatFg.Reset();
    m_AntControl = ant->m_IControl;
    m_CarryControl = dynamic_cast<IFragmentCarry*>(ant->IControl());
    // With m_CarryControl null, OnUpdate returns at once, so an ant with an unsuitable controller
    // does nothing in this state.
    if (!m_CarryControl) {
        engine::Log::Error("AntWorkMeatRayCollectState: the ant's controller hands out no pieces");
        return;
    }
    // Used as a duration despite its name: OnUpdate subtracts elapsed seconds from it, so a larger
    // value means a longer bite.
    m_DiggingTime = ant->collectSpeed;
    ant->StopMove(false);
    ant->PlayAnimationBool("IsWalk", true);
    SetMeatFc();
}

void AntWorkMeatRayCollectState::BackToJob() {
    m_IsDigging = false;
    if (MeatCollectSystem* meat = MeatCollectSystem::Existing(); meat && m_Owner) meat->ToWork(m_Owner.Get());
}

// Asks the controller for a piece, looks for the ground beneath it, and sends the ant there with
// the load worked out for that piece. It also serves to retarget from OnUpdate, when the first
// choice was taken or its bite failed.
bool AntWorkMeatRayCollectState::SetMeatFc() {
    AntWorkEntity* ant = m_Owner.Get();
    if (!ant || !m_CarryControl) return false;
    IFragment* piece = m_CarryControl->GetCarryFragment(ant->transform(), 0);
    m_MeatFg = piece;
    if (!piece) {
        BackToJob();
        return false;
    }
    engine::Transform* pt = piece->GetTransform();
    const glm::vec3 at = pt ? pt->position() : glm::vec3(0.f);
    engine::RayHit hit;
    // The ray starts 0.8 above the piece and runs 3 down, so it reaches 2.2 below the piece's
    // position: for a piece at height 10 it covers 10.8 to 7.8.
    if (engine::Physics::RayCast(at + glm::vec3(0.f, 0.8f, 0.f), glm::vec3(0.f, -1.f, 0.f), 3.f,
                                 engine::Layers::Mask({"Land"}), hit))
        m_TargetPos = hit.point;
    // A target at the origin counts as no ground found. The corpse is looked up only to name it in
    // the log.
    if (m_TargetPos == glm::vec3(0.f)) {
        MeatCollectSystem* meat = MeatCollectSystem::Existing();
        MonsterDeadEntity* corpse = nullptr;
        if (meat)
            for (const auto& ref : meat->m_DeadLst)
                if (ref && ref->IsExist(piece)) corpse = ref.Get();
        engine::Log::Warn(Format("name:{0},monster Name:{1},pos:{2}",
                                 piece->GetSceneObject() ? piece->GetSceneObject()->name() : std::string(),
                                 corpse ? corpse->gameObject()->name() : std::string(), DescribePos(at)));
        engine::Log::Warn("m_TargetPos:" + DescribePos(m_TargetPos));
        engine::Log::Error("Target position not detected");
    }
    MeatCollectSystem* meat = MeatCollectSystem::Existing();
    const IdleNum load = meat ? meat->CalculateLoadCapacity(piece) : IdleNum();
    ant->StartCollect(
        piece,
        DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), MeatCollectSystem::MeatNodeId, m_TargetPos),
        m_TargetPos, load);
    // OnUpdate bites on arrival only if the piece is still WillCarry, so this mark is what keeps
    // the target valid during the walk.
    piece->SetCarryState(CarryState::WillCarry);
    m_IsDigging = false;
    m_DiggingTime = ant->collectSpeed;
    return true;
}

// Needs a live piece, a live owner and a set m_CarryControl, none of which it checks. It is shared
// by the two ways into a bite, touching a piece and arriving at the target.
void AntWorkMeatRayCollectState::StartBite(IFragment* piece) {
    AntWorkEntity* ant = m_Owner.Get();
    ant->StopMove(true);
    ant->PlayAnimationBool("IsBite", true);
    ant->PlayAnimationBool("IsWalk", false);
    m_IsDigging = true;
    engine::Transform* pt = piece->GetTransform();
    PointMgr* points = PointMgr::Existing();
    if (pt && points && points->tmpParent) pt->SetParent(points->tmpParent.Get(), true);
    m_CarryControl->SetAreadyCollect(piece);
    // m_DiggingTime is still the full bite time here, so the scaling is given the same length as
    // the bite.
    if (pt) platform::Tweens::Scale(pt, glm::vec3(m_CarryControl->GetCarryScale(piece)), m_DiggingTime);
}

void AntWorkMeatRayCollectState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                                          float) {
    AntWorkEntity* ant = fsm.Owner();
    if (!m_CarryControl) return;
    MeatCollectSystem* meat = MeatCollectSystem::Existing();
    engine::Transform* t = ant->transform();
    if (!m_IsDigging) {
        m_FcLst.clear();
        const uint32_t layer = m_MeatMask;
        // One probe looks 0.6 ahead from slightly above the ant's position, the other 3 straight
        // up from it, for pieces hanging overhead.
        const std::pair<glm::vec3, std::pair<glm::vec3, float>> probes[] = {
            {t->position() + glm::vec3(0.f, offsetY, 0.f), {t->forward(), 0.6f}},
            {t->position(), {glm::vec3(0.f, 1.f, 0.f), 3.f}}};
        for (const auto& [origin, ray] : probes) {
            engine::RayHit hit;
            if (!engine::Physics::RayCast(origin, ray.first, ray.second, layer, hit)) continue;
            IFragment* piece = hit.collider ? FragmentOn(hit.collider->gameObject()) : nullptr;
            // Pieces already being carried or delivered are passed over.
            if (piece &&
                (piece->carryState() == CarryState::None || piece->carryState() == CarryState::WillCarry))
                m_FcLst.push_back(piece);
        }
        // Walks backwards so that an erase does not shift entries still to be checked. Without a
        // meat system the list ends up empty and only arrival can start a bite.
        for (int i = int(m_FcLst.size()) - 1; i >= 0; --i)
            if (!meat || !meat->IsExist(m_FcLst[size_t(i)])) m_FcLst.erase(m_FcLst.begin() + i);
        IFragment* touched = nullptr;
        // The last match wins: if both probes hit usable pieces, the one overhead is taken.
        for (IFragment* piece : m_FcLst)
            if (engine::Transform* pt = piece->GetTransform();
                pt && engine::Vec::Distance(pt->position(), t->position()) < 10000.f)
                touched = piece;
        if (touched) {
            // A piece met on the way is bitten, even one another ant was sent to.
            m_MeatFg = touched;
            // The carrying state takes its piece from the ant, so the switch has to be recorded
            // there as well as in m_MeatFg.
            ant->SetCarryFc(touched);
            touched->SetCarryState(CarryState::Carrying);
            StartBite(touched);
            if (meat) meat->SetNextCollectingMeat();
        } else {
            const float distance = engine::Vec::Distance(t->position(), ant->endPoint);
            const int64_t now = GameDataUtils::GetCurDayTotalSeconds();
            // The stall clock starts once, on first coming within 2 of the end point. Times are
            // whole seconds and the comparison is strict: started at 100, the ant is not yet
            // stalled at 115 but is at 116.
            if (distance < 2.f && !loopCheckStart) {
                loopCheckStart = true;
                loopCheckStartTime = now;
            }
            const bool stalled = loopCheckStart && now - loopCheckStartTime > StallSeconds;
            if (distance <= m_StopDistance || stalled) {
                IFragment* target = m_MeatFg.Get();
                // A target no longer WillCarry has been taken in the meantime, so the ant looks
                // for another piece or goes back to its job.
                if (target && target->carryState() == CarryState::WillCarry) {
                    try {
                        target->SetCarryState(CarryState::Carrying);
                        StartBite(target);
                        if (meat) meat->SetNextCollectingMeat();
                    } catch (const std::exception& e) {
                        engine::Log::Warn(std::string(">>>>>>>搬运肉食错误：") + e.what());
                        // StartBite may have set this before it threw; left on, the next update
                        // would count down a bite that failed.
                        m_IsDigging = false;
                        if (m_CarryControl->CanCollect())
                            SetMeatFc();
                        else
                            BackToJob();
                        return;
                    }
                } else if (m_CarryControl->CanCollect()) {
                    SetMeatFc();
                    return;
                } else {
                    BackToJob();
                    return;
                }
            }
        }
    }
    // A bite begun in this same update falls through to here and already loses this frame's time:
    // 1 s with a 0.1 s frame leaves 0.9 s.
    if (!m_IsDigging) return;
    m_DiggingTime -= elapseSeconds;
    if (!m_MeatFg) engine::Log::Warn(">>>>>>>>>null:" + ant->gameObject()->name());
    if (m_DiggingTime > 0.f) return;
    if (auto* texts = AnimationSystem::Existing())
        texts->CreateCommonTxt(ant->carryFoodNum.ToString(), t->position(), true);
    ChangeState<AntWorkCarryMeatState>(fsm);
}

// Clears both animation flags, since the state can be left while walking as well as while biting.
void AntWorkMeatRayCollectState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    AntWorkEntity* ant = fsm.Owner();
    if (auto* agent = ant->m_Agent.Get()) agent->height = oriHeight;
    ant->PlayAnimationBool("IsWalk", false);
    ant->PlayAnimationBool("IsBite", false);
}

void AntWorkMeatRayCollectState::OnDestroy(framework::StateMachine<AntWorkEntity>&) {
    // Time left means the bite was not completed, so the piece is hidden here. After a full bite
    // the time is zero or less, and the piece is left to the carrying state.
    if (IFragment* piece = m_MeatFg.Get(); piece && m_DiggingTime > 0.f)
        if (engine::GameObject* o = piece->GetSceneObject()) o->SetActive(false);
    m_MeatFg.Reset();
    m_IsDigging = false;
}

// ---- carrying to the hall ----

void AntWorkCarryMeatState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    m_Transform = fsm.Owner()->transform();
    m_Control = MeatCollectSystem::Existing();
}

void AntWorkCarryMeatState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    m_Owner = ant;
    m_Delivered = false;
    // The meat system may not have existed when OnInit ran, so it is looked up again.
    if (!m_Control) m_Control = MeatCollectSystem::Existing();
    m_CollectFc = ant->carryFc();
    if (!m_CollectFc) engine::Log::Warn(">>>>>>>>>>m_CollectFc null:" + ant->gameObject()->name());
    ant->StopMove(false);
    ant->PlayAnimationBool("IsCarry", true);
    PointMgr* points = PointMgr::Existing();
    const glm::vec3 hall =
        points && points->hallIdlePoint ? points->hallIdlePoint->position() : glm::vec3(0.f);
    // The ant stops one unit short of the idle point along x: a point at (5, 0, 2) gives a target
    // of (4, 0, 2).
    m_TargetPos = hall - glm::vec3(1.f, 0.f, 0.f);
    ant->StartCarry(m_CollectFc.Get(), DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), 3, m_TargetPos),
                    m_TargetPos);
}

void AntWorkCarryMeatState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float, float) {
    AntWorkEntity* ant = fsm.Owner();
    if (m_Delivered) return;
    if (engine::Vec::Distance(ant->transform()->position(), m_TargetPos) >= m_StopDistance) return;
    // Set before anything is booked, so further updates in this state cannot add the same load
    // twice.
    m_Delivered = true;
    ant->StopMove(true);
    if (IFragment* piece = m_CollectFc.Get()) {
        piece->SetCarryState(CarryState::CarryFinish);
        if (engine::GameObject* o = piece->GetSceneObject()) {
            if (auto* texts = AnimationSystem::Existing())
                texts->CreateMeatTxt("+" + ant->carryFoodNum.ToString(), o->transform()->position(),
                                     glm::vec3(0.f), glm::vec4(1.f), true);
            o->SetActive(false);
        }
    }
    // Outside the check for the piece: the load is announced and booked from carryFoodNum even if
    // the piece itself is gone.
    FireEventNow<MeatCollectEventAgrs>(this, ant->carryFoodNum);
    if (RoomHallSystem* hall = RoomHallSystem::Existing())
        hall->AddFood(1, ant->carryFoodNum, HallFoodType::meat);
    MeatCollectSystem* meat = m_Control.Get();
    if (!meat) return;
    // A new assignment is tried first; ToWork is the fallback when AssignAnt returns false.
    if (!ant->AssignAnt(meat)) meat->ToWork(ant);
}

void AntWorkCarryMeatState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsCarry", false);
}

void AntWorkCarryMeatState::OnDestroy(framework::StateMachine<AntWorkEntity>&) {
    // A piece still in the jaws when the ant goes.
    if (IFragment* piece = m_CollectFc.Get(); piece && piece->carryState() == CarryState::Carrying)
        if (engine::GameObject* o = piece->GetSceneObject()) o->SetActive(false);
    m_CollectFc.Reset();
}

} // namespace Moru
