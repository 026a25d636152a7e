/*
 * Three behaviour-tree tasks take an ant from finding a plant piece to having eaten it. They are
 * linked by the `target` transform: HavaPlantFragment writes it, MoveToPlantFragment walks to it
 * and may replace it with a piece met on the way, and EatPlant consumes what it then holds. The
 * walk and the meal each find the piece again from that transform when they start. The piece's
 * carry state marks the claim, which becomes Carrying at the end of the walk and None if the meal
 * is cut short.
 */
#include "colony/plants/PlantEatTasks.h"

#include <glm/geometric.hpp>

#include "colony/ants/AntWorkPlantStates.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "platform/TransformTweens.h"

namespace Moru {

using platform::TreeStatus;

namespace {

IFragment* FragmentOf(engine::Transform* t) {
    return t ? FragmentOn(t->gameObject()) : nullptr;
}

} // namespace

TreeStatus HavaPlantFragment::OnTick() {
    PlantsCollectSystem* plants = PlantsCollectSystem::Existing();
    IFragment* piece = plants ? plants->GetCarryFragment(nullptr, 0) : nullptr;
    if (!piece) return TreeStatus::Failure;
    foodFragment = piece;
    // The later tasks read the transform and not foodFragment, so this is what passes the choice
    // on.
    target = engine::Ref<engine::Transform>(piece->GetTransform());
    return TreeStatus::Success;
}

// ---- the walk ----

void MoveToPlantFragment::Fields(platform::TreeFields& f) {
    NavMovementTask::Fields(f);
    f("target", target);
    f("rotationEpsilon", rotationEpsilon);
    f("onlyY", onlyY);
    f("offsetY", offsetY);
}

void MoveToPlantFragment::OnDefaults() {
    NavMovementTask::OnDefaults();
    target = engine::Ref<engine::Transform>();
    rotationEpsilon = 0.5f;
    onlyY = true;
    offsetY = 0.f;
}

void MoveToPlantFragment::OnStart() {
    NavMovementTask::OnStart();
    m_Control = PlantsCollectSystem::Existing();
    m_Transform = transform();
    m_FoodFragment = FragmentOf(target.Value().Get());
    SetDestination(ApproachPoint());
}

glm::vec3 MoveToPlantFragment::ApproachPoint() const {
    const glm::vec3 self = transform()->position();
    engine::Transform* piece = target.Value().Get();
    if (!piece) return self;
    const glm::vec3 away = self - piece->position();
    const float length = glm::length(away);
    // Standing on the piece: the piece itself is the point.
    if (length <= 0.f) return piece->position();
    // With the piece at x = 0, the mover at x = 10 and an arrive distance of 2, the point is x =
    // 2, so the mover stops short of the piece on its own side.
    return piece->position() + arriveDistance.Value() * (away / length);
}

TreeStatus MoveToPlantFragment::OnTick() {
    // The point is worked out again each tick because it depends on where both the mover and the
    // piece are now.
    SetDestination(ApproachPoint());
    engine::Transform* self = transform();
    static const uint32_t plantLayer = engine::Layers::Mask({"Plant"});
    TouchedPieces(*self, offsetY, self->up(), plantLayer, m_FcLst);
    if (!m_FcLst.empty()) {
        // A free piece met on the way is taken at once.
        IFragment* met = m_FcLst.back();
        m_FoodFragment = met;
        met->SetCarryState(CarryState::Carrying);
        // The target is replaced as well, so that the next task eats the piece just claimed and
        // not the one first walked to.
        target = engine::Ref<engine::Transform>(met->GetTransform());
        return TreeStatus::Success;
    }
    if (!HasArrived()) return TreeStatus::Running;
    engine::Transform* piece = target.Value().Get();
    // Without a target the destination is the mover's own position, so the walk can end and fail
    // here instead of running on.
    if (!piece) return TreeStatus::Failure;
    glm::vec3 look = piece->position() - self->position();
    // Dropping the height difference keeps the mover upright while it turns. If nothing is left of
    // the direction, it keeps its present rotation, as a zero vector has no facing.
    if (onlyY) look.y = 0.f;
    const glm::quat goal = glm::length(look) > 0.f ? engine::Quat::LookRotation(look) : self->rotation();
    if (engine::Quat::Angle(self->rotation(), goal) < rotationEpsilon.Value()) {
        IFragment* food = m_FoodFragment.Get();
        if (food && food->carryState() == CarryState::WillCarry)
            food->SetCarryState(CarryState::Carrying);
        else if (PlantsCollectSystem* plants = m_Control.Get())
            plants->GetCarryFragment(nullptr, 0);
        return TreeStatus::Success;
    }
    // The turn is limited by the frame time: an angular speed of 120 and a frame of 0.02 seconds
    // give at most 2.4 per tick.
    self->SetRotation(
        engine::Quat::RotateTowards(self->rotation(), goal, angularSpeed.Value() * engine::Time::dt));
    return TreeStatus::Running;
}

// ---- eating ----

void EatPlant::Fields(platform::TreeFields& f) {
    f("target", target);
    f("eatTime", eatTime);
}

void EatPlant::OnDefaults() {
    eatTime = 3.f;
    curEatTime = 0.f;
}

void EatPlant::OnStart() {
    curEatTime = 0.f;
    m_FoodFragment = FragmentOf(target.Value().Get());
    // The shrinking lasts as long as the eating timer, so the two end together.
    if (IFragment* piece = m_FoodFragment.Get())
        if (engine::Transform* t = piece->GetTransform())
            platform::Tweens::Scale(t, glm::vec3(0.5f), eatTime);
}

TreeStatus EatPlant::OnTick() {
    curEatTime += engine::Time::dt;
    if (curEatTime < eatTime) return TreeStatus::Running;
    IFragment* piece = m_FoodFragment.Get();
    PlantsCollectSystem* plants = PlantsCollectSystem::Existing();
    // A plant finished meanwhile does not record the piece.
    if (!piece || !plants || plants->CollectFinish()) return TreeStatus::Success;
    plants->SetAreadyCollect(piece);
    // The last piece hides the plant with it; the piece may be gone by now.
    if (IFragment* eaten = m_FoodFragment.Get())
        if (engine::Transform* t = eaten->GetTransform()) t->gameObject()->SetActive(false);
    return TreeStatus::Success;
}

// The timer tells a finished meal from a broken one. Stopped at 1.2 of 3 seconds, the piece is
// freed for another ant; at 3 or more its state is left alone.
void EatPlant::OnEnd() {
    IFragment* piece = m_FoodFragment.Get();
    if (piece && curEatTime < eatTime) piece->SetCarryState(CarryState::None);
}

} // namespace Moru
