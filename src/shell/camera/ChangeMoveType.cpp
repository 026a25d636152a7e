/*
 * Eases the view camera in each late update toward one of two resting poses, picked by the goal
 * that SwitchMoveType stores. Scene markers found by name give the position, while the goal alone
 * gives the pitch. The easing stops while the hold flag set by the guide start event is up or
 * GameEntry reports a guide, so the pose set at guide start is left alone. Afterwards it carries
 * on from wherever the camera then stands.
 */
#include "shell/camera/ChangeMoveType.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "events/GameEvents.h"
#include "framework/Framework.h"
#include "shell/GameEntry.h"

namespace Moru {

namespace {
engine::Transform* Marker(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::GameObject* o = engine::Query::FindByName(name);
    return o ? o->transform() : nullptr;
}
} // namespace

void ChangeMoveType::ReadFields(const engine::FieldReader& f) {
    m_LandName = f.String("landSwitchPos");
    m_UnderName = f.String("underSwitchPos");
    rotationSpeed = f.Float("rotationSpeed", rotationSpeed);
    moveSpeed = f.Float("moveSpeed", moveSpeed);
}

void ChangeMoveType::OnCreate() {
    m_Goal = CameraMoveType::dragMouseXY;
}

void ChangeMoveType::OnStart() {
    // The switch points a scene names are found once the whole scene exists.
    if (!landSwitchPos) landSwitchPos = Marker(m_LandName);
    if (!underSwitchPos) underSwitchPos = Marker(m_UnderName);
    auto* events = framework::Svc<framework::EventPool>();
    if (!events || m_Subscribed) return;
    events->Subscribe<GuideStartEventArgs>(this, &ChangeMoveType::OnGuideStart);
    events->Subscribe<GuideEndEventArgs>(this, &ChangeMoveType::OnGuideEnd);
    m_Subscribed = true;
}

void ChangeMoveType::OnDestroyed() {
    auto* events = framework::Svc<framework::EventPool>();
    if (!events || !m_Subscribed) return;
    events->Unsubscribe<GuideStartEventArgs>(this, &ChangeMoveType::OnGuideStart);
    events->Unsubscribe<GuideEndEventArgs>(this, &ChangeMoveType::OnGuideEnd);
    m_Subscribed = false;
}

void ChangeMoveType::SwitchMoveType(CameraMoveType type) {
    // Every type other than dragMouseXZ counts as underground, so upAndDown also gives
    // dragMouseXY.
    m_Goal = type == CameraMoveType::dragMouseXZ ? CameraMoveType::dragMouseXZ : CameraMoveType::dragMouseXY;
}

bool ChangeMoveType::LandPose(glm::vec3& offset, glm::quat& rotation) {
    // Looked up here as well, so that a call before OnStart can find the marker. On false, offset
    // and rotation keep the caller's values.
    if (!landSwitchPos) landSwitchPos = Marker(m_LandName);
    engine::Transform* marker = landSwitchPos.Get();
    engine::Transform* parent = transform()->parent();
    if (!marker) return false;
    offset = parent ? parent->WorldToLocal(marker->position()) : marker->position();
    rotation = engine::Quat::Euler({LandPitch, 0.f, 0.f});
    return true;
}

void ChangeMoveType::OnLateUpdate() {
    if (m_GuideHold || GameEntry::IsGuide()) return;
    const bool land = m_Goal == CameraMoveType::dragMouseXZ;
    engine::Transform* marker = (land ? landSwitchPos : underSwitchPos).Get();
    engine::Transform* self = transform();
    const glm::quat goalRotation = engine::Quat::Euler({land ? LandPitch : 0.f, 0.f, 0.f});
    // Covers a share of the remaining turn: at dt 0.02 and speed 3 that is 6 percent. The cap of 1
    // makes a long frame land on the goal instead of passing it.
    self->SetLocalRotation(engine::Quat::Slerp(self->localRotation(), goalRotation,
                                               std::min(1.f, engine::Time::dt * rotationSpeed)));
    // Without a marker the camera still turns to the goal pitch but keeps its place.
    if (!marker) return;
    engine::Transform* parent = self->parent();
    // Worked out anew each frame, because the marker's world position maps to another local point
    // once the parent moves.
    const glm::vec3 goal = parent ? parent->WorldToLocal(marker->position()) : marker->position();
    self->SetLocalPosition(
        engine::Vec::Lerp(self->localPosition(), goal, std::min(1.f, engine::Time::dt * moveSpeed)));
}

void ChangeMoveType::OnGuideStart(const void*, GuideStartEventArgs&) {
    m_GuideHold = true;
    transform()->SetLocalPosition(glm::vec3(0.f));
    transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* camera = gameObject()->Get<engine::Camera>()) camera->fov = 60.f;
}

void ChangeMoveType::OnGuideEnd(const void*, GuideEndEventArgs&) {
    m_GuideHold = false;
}

} // namespace Moru
