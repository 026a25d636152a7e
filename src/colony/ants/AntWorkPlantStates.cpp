/*
 * Runs an ant's round trip between a plant and the hall. The bite state gets a piece from the
 * ant's controller, walks to the ground below it and bites for collectSpeed seconds; the carry
 * state brings it to the hall, credits the amount and asks the controller whether to bite again or
 * rest. The piece's CarryState goes from WillCarry to Carrying to CarryFinish, which tells other
 * ants whether it is still free. The ant itself links the two states: carryFc holds the piece and
 * carryFoodNum the amount. Virtual methods let the mines replace the parts that differ.
 */
#include "colony/ants/AntWorkPlantStates.h"

#include <exception>

#include <glm/vec4.hpp>

#include "colony/ants/AntWorkEntity.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomHallSystem.h"
#include "combat/effects/AnimationSystem.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "events/FireEvent.h"
#include "events/PlantEvents.h"
#include "platform/TransformTweens.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

// ---- walking to the piece and biting ----

void AntWorkPlantRayCollectState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    m_Owner = fsm.Owner();
    m_Transform = fsm.Owner()->transform();
    // Kept squared (0.7 gives 0.49) so that the arrival test in OnUpdate needs no square root.
    m_StopFoodMagnitude = m_StopFoodDistance * m_StopFoodDistance;
    m_FcLst.reserve(2); // a piece per probe ray
    // The layer names come from virtual methods, so a derived state gets its own masks from this
    // same OnInit.
    m_PieceMask = engine::Layers::Mask({PieceLayer()});
    m_GroundMask = engine::Layers::Mask({GroundLayer()});
}

void AntWorkPlantRayCollectState::EnterJob(AntWorkEntity*) {
    // Taken at the first bite and kept while the ant is shown; heard only while biting.
    if (m_OnReCollect.Active()) return;
    // A re-collect event redirects an ant that is still walking; one already biting keeps its
    // piece, because SetPlantFc refuses while m_IsDigging is set. The subscription lasts until
    // OnDestroy.
    m_OnReCollect.Subscribe<PlantReCollectEventArgs>([this](PlantReCollectEventArgs&) {
        if (m_FmsOwner && m_FmsOwner->Current() == this) SetPlantFc();
    });
}

int AntWorkPlantRayCollectState::PieceNodeId() const {
    return PlantsCollectSystem::PlantNodeId;
}

IdleNum AntWorkPlantRayCollectState::TripAmount() const {
    PlantsCollectSystem* plants = PlantsCollectSystem::Existing();
    return plants ? plants->CalculateLoadCapacity() : IdleNum(float(PlantsCollectSystem::DefaultLoad), 0);
}

void AntWorkPlantRayCollectState::ToCarry(framework::StateMachine<AntWorkEntity>& fsm) {
    ChangeState<AntWorkCarryPlantState>(fsm);
}

void AntWorkPlantRayCollectState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    m_FmsOwner = &fsm;
    // m_CarryControl is a plain pointer and cannot tell whether its object still exists, so
    // SetPlantFc and OnUpdate test the m_AntControl reference along with it.
    m_AntControl = ant->m_IControl;
    m_CarryControl = dynamic_cast<IFragmentCarry*>(ant->IControl());
    if (!m_CarryControl) {
        engine::Log::Error("AntWorkPlantRayCollectState: the ant's controller hands out no pieces");
        return;
    }
    m_DiggingTime = ant->collectSpeed;
    ant->StopMove(false);
    ant->PlayAnimationBool("IsWalk", true);
    // Must be cleared before SetPlantFc, which returns false without targeting anything while a
    // bite is on.
    m_IsDigging = false;
    EnterJob(ant);
    SetPlantFc();
}

// Asks the controller for a piece, sends the ant to the ground below it and marks it WillCarry.
// Each false return comes before the first change, so the former piece, target and walk then stay
// as they were.
bool AntWorkPlantRayCollectState::SetPlantFc() {
    if (m_IsDigging) return false;
    AntWorkEntity* ant = m_Owner.Get();
    if (!ant || !m_CarryControl || !m_AntControl) return false;
    IFragment* piece = m_CarryControl->GetCarryFragment(nullptr, 1);
    if (!piece) return false;
    m_PlantFc = piece;
    engine::Transform* pt = piece->GetTransform();
    const glm::vec3 at = pt ? pt->position() : glm::vec3(0.f);
    engine::RayHit hit;
    // The ray starts 1 above the piece and is 3 long, so it reaches 2 below it: for a piece at
    // height 1.5 it finds ground down to -0.5. Starting higher also finds the ground under a piece
    // that lies right on it.
    if (engine::Physics::RayCast(at + glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f, -1.f, 0.f), 3.f, m_GroundMask,
                                 hit))
        m_TargetPos = hit.point;
    if (m_TargetPos == glm::vec3(0.f))
        engine::Log::Warn(Format("m_TargetPos:({0}, {1}, {2})", m_TargetPos.x, m_TargetPos.y, m_TargetPos.z));
    ant->StartCollect(piece,
                      DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), PieceNodeId(), m_TargetPos),
                      m_TargetPos, TripAmount());
    piece->SetCarryState(CarryState::WillCarry);
    m_IsDigging = false;
    m_DiggingTime = ant->collectSpeed;
    return true;
}

// Turns the walk into a bite. Carrying takes the piece out of what TouchedPieces reports, so
// another ant does not start on it too. The length of the bite is the m_DiggingTime set on entry
// or when the piece was targeted.
void AntWorkPlantRayCollectState::StartBite(IFragment* piece) {
    AntWorkEntity* ant = m_Owner.Get();
    piece->SetCarryState(CarryState::Carrying);
    ant->StopMove(true);
    ant->PlayAnimationBool("IsBite", true);
    ant->PlayAnimationBool("IsWalk", false);
    m_IsDigging = true;
    engine::Transform* pt = piece->GetTransform();
    // Out of the model first, so the piece stays when the model goes with its last piece.
    PointMgr* points = PointMgr::Existing();
    if (pt && points && points->tmpParent) pt->SetParent(points->tmpParent.Get(), true);
    // The scaling lasts as long as the bite, so the piece reaches its carry size when the ant sets
    // off.
    if (pt) platform::Tweens::Scale(pt, glm::vec3(m_CarryControl->GetCarryScale(nullptr)), m_DiggingTime);
    m_CarryControl->SetAreadyCollect(piece);
}

// Used when the piece walked to is no longer free or its bite threw: the ant goes for another
// piece while the controller has some, else to rest.
void AntWorkPlantRayCollectState::PickAgainOrRest() {
    AntWorkEntity* ant = m_Owner.Get();
    if (!ant || !m_AntControl) return;
    if (m_CarryControl->CanCollect()) {
        SetPlantFc();
        ant->SetCarryFc(m_PlantFc.Get());
    } else if (IAnt* control = m_AntControl.Get()) {
        control->BackRest(ant);
    }
}

void TouchedPieces(const engine::Transform& walker, float offsetY, const glm::vec3& up, uint32_t layer,
                   std::vector<IFragment*>& out) {
    out.clear();
    // The feet read once for both probes: the probes move nothing.
    const glm::vec3 feet = walker.position();
    // The three arrays are read by index: probe 0 goes forward from offsetY above the feet for
    // 0.6, probe 1 along up from the feet for 3. A piece that both meet can be listed twice.
    const glm::vec3 origins[] = {feet + glm::vec3(0.f, offsetY, 0.f), feet};
    const glm::vec3 dirs[] = {walker.forward(), up};
    const float lengths[] = {0.6f, 3.f};
    for (int k = 0; k < 2; ++k) {
        engine::RayHit hit;
        if (!engine::Physics::RayCast(origins[k], dirs[k], lengths[k], layer, hit)) continue;
        IFragment* piece = hit.collider ? FragmentOn(hit.collider->gameObject()) : nullptr;
        if (piece &&
            (piece->carryState() == CarryState::None || piece->carryState() == CarryState::WillCarry))
            out.push_back(piece);
    }
}

void AntWorkPlantRayCollectState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                                           float) {
    AntWorkEntity* ant = fsm.Owner();
    // The controller hands out the pieces; a scene that is going has none.
    if (!m_CarryControl || !m_AntControl) return;
    engine::Transform* t = ant->transform();
    if (!m_IsDigging) {
        TouchedPieces(*t, offsetY, glm::vec3(0.f, 1.f, 0.f), m_PieceMask, m_FcLst);
        // The probes append in order, so with two hits back() is the upward probe's piece, not the
        // forward one's.
        if (!m_FcLst.empty()) {
            // A piece met on the way is bitten, even one another ant was sent to.
            IFragment* touched = m_FcLst.back();
            m_PlantFc = touched;
            // The touched piece may differ from the one targeted, and the carry state takes its
            // piece from carryFc.
            ant->SetCarryFc(touched);
            StartBite(touched);
        } else {
            // Compared squared: an offset of (0.4, 0, 0.5) gives 0.41 and counts as arrived, (0.5,
            // 0, 0.5) gives 0.5 and the ant walks on.
            const glm::vec3 d = t->position() - ant->endPoint;
            if (d.x * d.x + d.y * d.y + d.z * d.z > m_StopFoodMagnitude) return;
            IFragment* target = m_PlantFc.Get();
            // Another ant may have bitten the piece in the meantime; it is then no longer
            // WillCarry and this ant chooses again.
            if (target && target->carryState() == CarryState::WillCarry) {
                try {
                    StartBite(target);
                } catch (const std::exception& e) {
                    engine::Log::Warn(std::string(BiteErrorText()) + e.what());
                    // StartBite sets the flag partway through, so a throw after that leaves it on.
                    // It has to be off here, or SetPlantFc would refuse the new piece.
                    m_IsDigging = false;
                    PickAgainOrRest();
                    return;
                }
            } else {
                PickAgainOrRest();
                return;
            }
        }
    }
    // The update that starts the bite also counts towards it: with a collectSpeed of 1 and steps
    // of 0.25 s, the bite ends on the fourth update, the starting one included.
    if (m_IsDigging) CollectPlant(elapseSeconds);
}

void AntWorkPlantRayCollectState::CollectPlant(float elapseSeconds) {
    AntWorkEntity* ant = m_Owner.Get();
    if (!ant) return;
    m_DiggingTime -= elapseSeconds;
    if (!m_PlantFc) engine::Log::Warn(">>>>>>>>>null:" + ant->gameObject()->name());
    if (m_DiggingTime > 0.f) return;
    if (auto* texts = AnimationSystem::Existing()) {
        m_GainText.clear();
        ant->carryFoodNum.AppendString(m_GainText);
        texts->CreateCommonTxt(m_GainText, ant->transform()->position(), true);
    }
    if (m_FmsOwner) ToCarry(*m_FmsOwner);
    // The carry has the piece now; its model may show it again once it is delivered.
    m_PlantFc.Reset();
}

void AntWorkPlantRayCollectState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    AntWorkEntity* ant = fsm.Owner();
    ant->PlayAnimationBool("IsWalk", false);
    ant->PlayAnimationBool("IsBite", false);
}

void AntWorkPlantRayCollectState::OnDestroy(framework::StateMachine<AntWorkEntity>&) {
    // A piece still targeted or half bitten is released here. Once m_DiggingTime has run out, the
    // carry state answers for it.
    if (IFragment* piece = m_PlantFc.Get(); piece && m_DiggingTime > 0.f) EndCarry(piece);
    m_PlantFc.Reset();
    m_IsDigging = false;
    m_OnReCollect.Unsubscribe();
}

// ---- carrying to the hall ----

void AntWorkCarryPlantState::OnInit(framework::StateMachine<AntWorkEntity>& fsm) {
    m_FmsOwner = &fsm;
    m_Transform = fsm.Owner()->transform();
}

void AntWorkCarryPlantState::OnEnter(framework::StateMachine<AntWorkEntity>& fsm) {
    AntWorkEntity* ant = fsm.Owner();
    m_FmsOwner = &fsm;
    m_Owner = ant;
    m_AntControl = ant->m_IControl;
    m_Carry = dynamic_cast<IFragmentCarry*>(ant->IControl());
    if (!m_Carry) {
        engine::Log::Error("AntWorkCarryPlantState: the ant's controller hands out no pieces");
        return;
    }
    isArrive = false;
    EnterJob(ant);
    // The bite state left the piece on the ant, so this has to be read before StartCarry passes it
    // on.
    m_CollectFc = ant->carryFc();
    if (!m_CollectFc) engine::Log::Warn(">>>>>>>>>>m_CollectFc null:" + ant->gameObject()->name());
    ant->StopMove(false);
    ant->PlayAnimationBool("IsCarry", true);
    PointMgr* points = PointMgr::Existing();
    const glm::vec3 hall =
        points && points->hallIdlePoint ? points->hallIdlePoint->position() : glm::vec3(0.f);
    // The goal lies 0.3 to the side of the idle point: with that point at x = 2 the ant heads for
    // 2.3 and delivers once it is closer than m_StopDistance.
    m_TargetPos = hall + glm::vec3(0.3f, 0.f, 0.f);
    ant->StartCarry(m_CollectFc.Get(), DTMovePathMgr::Instance().GetPath(ant->CurrentStep(), 3, m_TargetPos),
                    m_TargetPos);
}

void AntWorkCarryPlantState::OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float, float) {
    AntWorkEntity* ant = fsm.Owner();
    if (isArrive || !m_Carry) return;
    if (engine::Vec::Distance(ant->transform()->position(), m_TargetPos) >= m_StopDistance) return;
    // Set before the delivery and cleared on the next entry, so an ant that stays in this state
    // after arriving does not deliver twice.
    isArrive = true;
    ant->StopMove(true);
    Deliver(ant);
    IAnt* control = m_AntControl.Get();
    // When AssignAnt returns true the ant gets neither another bite nor a rest from here.
    if (!control || ant->AssignAnt(control)) return;
    if (m_Carry->CanCollect())
        BackToBite(fsm);
    else
        control->BackRest(ant);
}

void AntWorkCarryPlantState::PutDownPiece(AntWorkEntity* ant) {
    if (IFragment* piece = m_CollectFc.Get()) {
        piece->SetCarryState(CarryState::CarryFinish);
        if (engine::GameObject* o = piece->GetSceneObject()) {
            o->SetActive(false);
            if (auto* texts = AnimationSystem::Existing())
                texts->CreateAddMushroomTxt("+" + ant->carryFoodNum.ToString(), o->transform()->position(),
                                            glm::vec3(0.f), glm::vec4(1.f), true);
        }
        // Home to its model; nothing here holds on to it, as nothing could hold a piece
        // of a model that is gone.
        EndCarry(piece);
        m_CollectFc.Reset();
        // The ant's record is cleared just when it still names this piece, so one set in the
        // meantime is kept.
        if (ant->carryFc() == piece) ant->SetCarryFc(nullptr);
    } else {
        engine::Log::Warn(">>>>>>>>>>null:" + ant->gameObject()->name());
    }
}

// The amount comes from the ant and not from the piece, so a delivery whose piece has gone still
// credits the hall in full.
void AntWorkCarryPlantState::Deliver(AntWorkEntity* ant) {
    PutDownPiece(ant);
    FireEventNow<PlantCollectEventAgrs>(this, ant->carryFoodNum);
    if (RoomHallSystem* hall = RoomHallSystem::Existing())
        hall->AddFood(1, ant->carryFoodNum, HallFoodType::plant);
}

void AntWorkCarryPlantState::BackToBite(framework::StateMachine<AntWorkEntity>& fsm) {
    ChangeState<AntWorkPlantRayCollectState>(fsm);
}

void AntWorkCarryPlantState::OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool) {
    fsm.Owner()->PlayAnimationBool("IsCarry", false);
}

void AntWorkCarryPlantState::OnDestroy(framework::StateMachine<AntWorkEntity>&) {
    // Releases a piece still on its way. After a delivery PutDownPiece has already dropped the
    // reference, so that piece is not ended again from here.
    EndCarry(m_CollectFc.Get());
    m_CollectFc.Reset();
}

} // namespace Moru
