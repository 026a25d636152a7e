#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/TreeNode.h"
#include "platform/TreeValues.h"

namespace engine {
class Body2D;
class Camera;
} // namespace engine

namespace Moru {

// The settings of one body steered in the x-y plane; its heading is its right axis.
class AIAttributeComponent : public engine::ComponentT<AIAttributeComponent> {
public:
    float LowForceValue = 0.f;
    float ForceValue = 0.f;
    float LimitDistance = 0.f;
    float PowerForceValue = 0.f;
    float LimitSpeed = 0.f;
    float rotatingSpeed = 0.f;
    engine::Ref<engine::Transform> TransTarget;
    float DisOfCheckObstacle = 0.f;
    uint32_t CheckLayerMask = 0;
    float DiffAngle = 0.f;
    float currentTime = 0.f;
    float KeepMovingTime = 0.f;
    float DistanceWithTempTarget = 0.f;

    void ReadFields(const engine::FieldReader& f) override;
};

// Pushes a body toward the shared destination; fails once it is close.
class AIArriveTo : public platform::TreeAction {
public:
    platform::Vector3Var ShareDestPos;
    platform::BoolVar SharedBoolVO;
    platform::TransformVar TransVisualizeTarget;

    void Fields(platform::TreeFields& f) override;
    void OnLoad() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<engine::Body2D> m_Body;
    engine::Ref<AIAttributeComponent> m_Attr;
};

// Looks ahead along the heading; for a tagged obstacle, picks a detour point round it
// by the half that was hit and succeeds; otherwise aims at the pointer and fails.
class AIAvoidObstacle : public platform::TreeCondition {
public:
    platform::ObjectVar VirtualObject;
    platform::Vector3Var ShareDestPos;
    platform::BoolVar SharedBoolAimVO;
    float m_ColliderHeight = 0.f;
    float m_ColliderWidth = 0.f;

    void Fields(platform::TreeFields& f) override;
    void OnLoad() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<engine::Body2D> m_Body;
    engine::Ref<AIAttributeComponent> m_Attr;
};

// Keeps pushing along the heading for the keep-moving time, then fails.
class AIKeepMoving : public platform::TreeAction {
public:
    void OnLoad() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<engine::Body2D> m_Body;
    engine::Ref<AIAttributeComponent> m_Attr;
};

// Marks a steered body for the scene editor's look-ahead drawing; nothing in play.
class AIObstacleAttr : public engine::ComponentT<AIObstacleAttr> {
public:
    bool DrawGizmos = false;
    glm::vec4 GizmosColor{1.f};
    glm::vec4 GizmosHitColor{1.f, 0.f, 0.f, 1.f};

    void OnStart() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    engine::Ref<AIAttributeComponent> m_Attr;
    engine::Ref<engine::Body2D> m_Body;
};

// A group leader heading for the pointer in the plane z = 0.
class GroupAttribute : public engine::ComponentT<GroupAttribute> {
public:
    float MoveForce = 0.f;
    float rotatingSpeed = 0.f;
    float LimitSpeed = 0.f;
    engine::Ref<engine::Transform> TargetFollow;

    void OnStart() override;
    void OnUpdate() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    engine::Ref<engine::Body2D> m_Body;
    engine::Ref<engine::Camera> m_Camera;
};

// A follower moving along its heading while turning toward the group's leader.
class GroupArriteTo : public platform::TreeAction {
public:
    platform::ObjectVar VirtualObject;
    platform::BoolVar SharedBoolAimVO;

    void Fields(platform::TreeFields& f) override;
    void OnLoad() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<engine::Body2D> m_Body;
    engine::Ref<GroupAttribute> m_Group;
};

// A roamer: moves along its heading, turns off anything ahead and turns back once it is
// too far from its start.
class MovingObject : public engine::ComponentT<MovingObject> {
public:
    float MoveForce = 0.f;
    float DistanceCheck = 0.f;
    float BorderVallue = 0.f;
    float DistanceArea = 0.f;
    float TimeToCheck = 0.f;
    float m_timeToCheck = 0.f;
    glm::vec2 m_vecInit{0.f};
    bool m_bTurn = false;

    void OnStart() override;
    void OnUpdate() override;
    void ReadFields(const engine::FieldReader& f) override;

private:
    bool Probe() const;
    void Turn(float degrees);
};

// Places one copy of the ranged soldier's resource in the scene when it starts.
class CreateAI : public engine::ComponentT<CreateAI> {
public:
    static constexpr const char* ResourceName = "Ant_Remote_Sholdier";
    void OnStart() override;
};

// Moves a body with the keyboard axes: turns toward the pressed direction, walks ahead.
class PlayerMove : public engine::ComponentT<PlayerMove> {
public:
    std::string shoutingClip;
    float turnSmoothing = 15.f;

    void OnFixedStep() override;
    void ReadFields(const engine::FieldReader& f) override;
};

// Steers a 2D body toward an aim point: pushes along its heading unless already at the
// speed limit and heading the right way, and turns toward the point. Always running.
class BAForceRotate : public platform::TreeAction {
public:
    platform::ObjectVar VirtualObject;
    platform::BoolVar SharedBoolAimVO;

    void Fields(platform::TreeFields& f) override;
    void OnLoad() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<engine::Body2D> m_rigidBody;
    engine::Ref<AIAttributeComponent> m_attr;
};

// The world point under the screen pointer at a view depth (the origin without a camera).
glm::vec3 PointerWorldPoint(const engine::Camera* camera, float depth);

void RegisterSteeringTypes();

} // namespace Moru
