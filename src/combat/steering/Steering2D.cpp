/*
 * Moves objects about, for the larger part in the x-y plane with the right axis as heading,
 * through scene components and behaviour tree nodes. The nodes look up the body and the settings
 * on their own object in OnLoad and use them in OnTick. They can pass a destination and a detour
 * flag to one another through shared tree values, and AIAvoidObstacle and AIKeepMoving also share
 * the currentTime held in AIAttributeComponent. AIArriveTo and BAForceRotate push along the
 * heading and turn by setting the angular velocity. RegisterSteeringTypes ties the types to the
 * names they are looked up by.
 */
#include "combat/steering/Steering2D.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rng.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Asset.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"

namespace Moru {

using platform::TreeStatus;

glm::vec3 PointerWorldPoint(const engine::Camera* camera, float depth) {
    if (!camera) return glm::vec3(0.f);
    const glm::vec2 pointer = engine::Input::PointerPosition();
    return camera->ScreenToWorld({pointer.x, pointer.y, depth});
}

namespace {

glm::vec2 Xy(const glm::vec3& v) {
    return {v.x, v.y};
}

// Gives a unit vector, or zero when both points coincide. A zero result makes TurnSignal 0 as
// well, so the body then simply stops turning.
glm::vec2 Direction(const glm::vec2& from, const glm::vec2& to) {
    const glm::vec2 d = to - from;
    const float len = glm::length(d);
    return len > 0.f ? d / len : glm::vec2(0.f);
}

// z of (right x dir): positive when the goal lies to the left of the heading.
float TurnSignal(const engine::Transform* t, const glm::vec2& dir) {
    // For unit vectors in the plane this is the sine of the angle to the goal: heading (1, 0)
    // gives 1 for dir (0, 1) and -1 for (0, -1). The turn therefore fades out as the heading lines
    // up.
    const glm::vec3 r = t->right();
    return r.x * dir.y - r.y * dir.x;
}

// Any velocity axis pointing against the same axis of the direction.
bool MovesAgainst(const glm::vec2& v, const glm::vec2& d) {
    // Lets a body at its speed limit still be pushed round: velocity (5, 0) against direction
    // (-0.6, 0.8) counts because the x signs differ. An axis where either value is 0 never counts.
    return (v.x > 0.f && d.x < 0.f) || (v.x < 0.f && d.x > 0.f) || (v.y > 0.f && d.y < 0.f) ||
           (v.y < 0.f && d.y > 0.f);
}

// The heading (right axis) turned to a direction of the x-y plane.
glm::quat HeadingAlong(const glm::vec2& dir) {
    // atan2 measures from the x axis, so (0, 1) becomes 90 degrees about z and the right axis ends
    // up pointing along y.
    return engine::Quat::AngleAxis(glm::degrees(std::atan2(dir.y, dir.x)), {0.f, 0.f, 1.f});
}

// Searches the node's own object and gives null when there is none, so the ticks have to test the
// stored reference before using it.
template <class T> engine::Ref<T> Own(const platform::TreeNode& node) {
    engine::GameObject* go = node.gameObject();
    return go ? go->Get<T>() : nullptr;
}

} // namespace

// ---- AIAttributeComponent ----

void AIAttributeComponent::ReadFields(const engine::FieldReader& f) {
    LowForceValue = f.Float("LowForceValue", LowForceValue);
    ForceValue = f.Float("ForceValue", ForceValue);
    LimitDistance = f.Float("LimitDistance", LimitDistance);
    PowerForceValue = f.Float("PowerForceValue", PowerForceValue);
    LimitSpeed = f.Float("LimitSpeed", LimitSpeed);
    rotatingSpeed = f.Float("rotatingSpeed", rotatingSpeed);
    DisOfCheckObstacle = f.Float("DisOfCheckObstacle", DisOfCheckObstacle);
    // The mask is read as a signed int and cast back, which preserves the bits: -1 becomes a mask
    // with all 32 set.
    CheckLayerMask = uint32_t(f.Int("CheckLayerMask", int(CheckLayerMask)));
    DiffAngle = f.Float("DiffAngle", DiffAngle);
    currentTime = f.Float("currentTime", currentTime);
    KeepMovingTime = f.Float("KeepMovingTime", KeepMovingTime);
    DistanceWithTempTarget = f.Float("DistanceWithTempTarget", DistanceWithTempTarget);
}

// ---- AIArriveTo ----

void AIArriveTo::Fields(platform::TreeFields& f) {
    f("ShareDestPos", ShareDestPos);
    f("SharedBoolVO", SharedBoolVO);
    f("TransVisualizeTarget", TransVisualizeTarget);
}

void AIArriveTo::OnLoad() {
    m_Body = Own<engine::Body2D>(*this);
    m_Attr = Own<AIAttributeComponent>(*this);
}

// Stays Running while the body is outside the arrival distance, so one trip spans many ticks.
// Failure has two meanings here: the body has arrived, or the body or settings component is
// missing.
TreeStatus AIArriveTo::OnTick() {
    engine::Body2D* body = m_Body.Get();
    AIAttributeComponent* attr = m_Attr.Get();
    if (!body || !attr) return TreeStatus::Failure;
    const glm::vec3 dest = ShareDestPos.Value();
    if (engine::Transform* marker = TransVisualizeTarget.Value().Get()) marker->SetPosition(dest);
    engine::Transform* t = transform();
    const glm::vec2 pos = Xy(t->position());
    if (glm::distance(pos, Xy(dest)) <= attr->DistanceWithTempTarget) {
        // A BAForceRotate bound to the same flag goes back to aiming at the pointer once this is
        // false.
        SharedBoolVO = false;
        return TreeStatus::Failure;
    }
    const glm::vec2 d = Direction(pos, Xy(dest));
    const glm::vec2 v = body->velocity;
    // The limit holds for each axis separately, not for the length: with a LimitSpeed of 5, a
    // velocity of (4, 4) still gets a push although its speed is about 5.7.
    const bool atLimit = std::abs(v.x) >= attr->LimitSpeed || std::abs(v.y) >= attr->LimitSpeed;
    if (!atLimit || MovesAgainst(v, d)) body->AddForce({attr->ForceValue, 0.f});
    // The angular velocity is set, not added to, so it replaces whatever spin the body had.
    body->angularVelocity = TurnSignal(t, d) * attr->rotatingSpeed;
    return TreeStatus::Running;
}

// ---- AIAvoidObstacle ----

void AIAvoidObstacle::Fields(platform::TreeFields& f) {
    f("VirtualObject", VirtualObject);
    f("ShareDestPos", ShareDestPos);
    f("SharedBoolAimVO", SharedBoolAimVO);
}

void AIAvoidObstacle::OnLoad() {
    m_Body = Own<engine::Body2D>(*this);
    m_Attr = Own<AIAttributeComponent>(*this);
    if (engine::GameObject* go = gameObject())
        if (auto* own = go->Get<engine::Collider2D>()) {
            const auto b = own->WorldBounds();
            // The size is measured once, at load, from the world bounds; scaling or rotating the
            // body later does not change the clearance of its detours. Without a collider both
            // sizes keep their default of 0 and the detour lies level with the obstacle's edge.
            m_ColliderWidth = b.max.x - b.min.x;
            m_ColliderHeight = b.max.y - b.min.y;
        }
}

TreeStatus AIAvoidObstacle::OnTick() {
    AIAttributeComponent* attr = m_Attr.Get();
    if (!attr) return TreeStatus::Failure;
    engine::Transform* t = transform();
    const glm::vec3 pos = t->position();
    engine::RayHit2D hit;
    const bool found = engine::Physics2D::RayCast(Xy(pos), Xy(t->right()), attr->DisOfCheckObstacle,
                                                  attr->CheckLayerMask, hit);
    engine::Transform* obstacle = found ? hit.transform : nullptr;
    if (!obstacle || obstacle->gameObject()->tag() != "Obstacle") {
        // The way ahead is clear. Restarting the timer here gives AIKeepMoving its full time again
        // after the next obstacle.
        attr->currentTime = 0.f;
        ShareDestPos = PointerWorldPoint(engine::Cameras::Main(), 10.f);
        SharedBoolAimVO = false;
        return TreeStatus::Failure;
    }
    // The bounds of a polygon collider on the obstacle take precedence; the collider that was hit
    // serves only when there is none.
    engine::Collider2D* shape = obstacle->gameObject()->Get<engine::PolygonCollider2D>();
    if (!shape) shape = hit.collider;
    const auto b = shape->WorldBounds();
    const glm::vec2 p = hit.point;
    // Places the hit in one quarter of the bounds by comparing its distances to opposite edges; a
    // tie counts as right and as bottom. With bounds from (0, 0) to (4, 2), a hit at (0, 0.5) is
    // left and bottom.
    const bool right = p.x - b.min.x >= b.max.x - p.x;
    const bool bottom = p.y - b.min.y <= b.max.y - p.y;
    enum Side { Left, Right, Above, Below } side;
    // The body's height against the hit point chooses between the two edges that meet at that
    // quarter's corner. In the example above, a body at y = 0 goes Left and one at y = 1 goes
    // Below. Equal heights give Above or Below, never Left or Right.
    if (!right && bottom)
        side = pos.y < p.y ? Left : Below;
    else if (right && !bottom)
        side = pos.y > p.y ? Right : Above;
    else if (right && bottom)
        side = pos.y < p.y ? Right : Below;
    else
        side = pos.y > p.y ? Left : Above;
    const float z = obstacle->position().z;
    glm::vec3 detour;
    // The point lies a full body width or height beyond the chosen edge, level with the middle of
    // the bounds: with x from 0 to 4 and a body width of 1, Left gives x = -1.
    switch (side) {
    case Left:
        detour = {b.min.x - m_ColliderWidth, b.center.y, z};
        break;
    case Right:
        detour = {b.max.x + m_ColliderWidth, b.center.y, z};
        break;
    case Above:
        detour = {b.center.x, b.max.y + m_ColliderHeight, z};
        break;
    default:
        detour = {b.center.x, b.min.y - m_ColliderHeight, z};
        break;
    }
    // The marker may be absent for this node, but BAForceRotate takes its detour aim from the
    // marker's position and not from ShareDestPos, so both are updated together.
    if (engine::GameObject* marker = VirtualObject.Value().Get()) marker->transform()->SetPosition(detour);
    ShareDestPos = detour;
    SharedBoolAimVO = true;
    return TreeStatus::Success;
}

// ---- AIKeepMoving ----

void AIKeepMoving::OnLoad() {
    m_Body = Own<engine::Body2D>(*this);
    m_Attr = Own<AIAttributeComponent>(*this);
}

// Failure is the normal end of the push. The timer is not reset here but by AIAvoidObstacle when
// it finds the way clear; until then a further tick pushes once more and fails again. Time also
// runs when there is no body.
TreeStatus AIKeepMoving::OnTick() {
    AIAttributeComponent* attr = m_Attr.Get();
    if (!attr) return TreeStatus::Failure;
    attr->currentTime += engine::Time::dt;
    if (engine::Body2D* body = m_Body.Get()) body->AddForce({attr->ForceValue, 0.f});
    return attr->currentTime >= attr->KeepMovingTime ? TreeStatus::Failure : TreeStatus::Running;
}

// ---- AIObstacleAttr ----

void AIObstacleAttr::OnStart() {
    m_Attr = gameObject()->Get<AIAttributeComponent>();
    m_Body = gameObject()->Get<engine::Body2D>();
}

void AIObstacleAttr::ReadFields(const engine::FieldReader& f) {
    DrawGizmos = f.Bool("DrawGizmos", DrawGizmos);
    GizmosColor = f.Vec4("GizmosColor", GizmosColor);
    GizmosHitColor = f.Vec4("GizmosHitColor", GizmosHitColor);
}

// ---- GroupAttribute ----

void GroupAttribute::OnStart() {
    m_Body = gameObject()->Get<engine::Body2D>();
    m_Camera = engine::Cameras::Main();
}

void GroupAttribute::OnUpdate() {
    engine::Camera* cam = m_Camera.Get();
    if (!cam) return;
    engine::Transform* t = transform();
    // The camera's distance from z = 0 serves as the view depth: a camera at z = -10 looking along
    // +z gets 10, which puts the goal in that plane.
    const glm::vec3 goal = PointerWorldPoint(cam, -cam->transform()->position().z);
    const glm::vec2 dir = Direction(Xy(t->position()), Xy(goal));
    // MoveForce is a distance per update here, whereas GroupArriteTo multiplies it by the frame
    // time.
    t->SetPosition(t->position() + glm::vec3(dir * MoveForce, 0.f));
    // On the goal itself there is no direction, and atan2(0, 0) would snap the heading to the x
    // axis, so the old rotation is kept.
    if (dir != glm::vec2(0.f)) t->SetRotation(HeadingAlong(dir));
}

void GroupAttribute::ReadFields(const engine::FieldReader& f) {
    MoveForce = f.Float("MoveForce", MoveForce);
    rotatingSpeed = f.Float("rotatingSpeed", rotatingSpeed);
    LimitSpeed = f.Float("LimitSpeed", LimitSpeed);
}

// ---- GroupArriteTo ----

void GroupArriteTo::Fields(platform::TreeFields& f) {
    f("VirtualObject", VirtualObject);
    f("SharedBoolAimVO", SharedBoolAimVO);
}

void GroupArriteTo::OnLoad() {
    m_Body = Own<engine::Body2D>(*this);
    m_Group = Own<GroupAttribute>(*this);
}

TreeStatus GroupArriteTo::OnTick() {
    GroupAttribute* group = m_Group.Get();
    engine::Body2D* body = m_Body.Get();
    // A missing component keeps this node Running, where AIArriveTo would fail.
    if (!group || !body) return TreeStatus::Running;
    engine::Transform* t = transform();
    const glm::vec2 pos = Xy(t->position());
    engine::Transform* leader = group->TargetFollow.Get();
    // Without a leader the direction is zero, so the follower moves straight on along its heading
    // and does not turn.
    const glm::vec2 d = leader ? Direction(pos, Xy(leader->position())) : glm::vec2(0.f);
    body->MoveTo(pos + engine::Time::dt * group->MoveForce * Xy(t->right()));
    body->angularVelocity = TurnSignal(t, d) * group->rotatingSpeed;
    return TreeStatus::Running;
}

// ---- MovingObject ----

void MovingObject::OnStart() {
    m_vecInit = glm::vec2(0.f);
    Turn(float(engine::Rng::Int(-30, 30)));
}

void MovingObject::Turn(float degrees) {
    engine::Transform* t = transform();
    // Multiplying on the right adds the turn to the present rotation, about the object's own z
    // axis.
    t->SetRotation(t->rotation() * engine::Quat::AngleAxis(degrees, {0.f, 0.f, 1.f}));
}

bool MovingObject::Probe() const {
    const engine::Transform* t = transform();
    const glm::vec2 from = Xy(t->position());
    const glm::vec2 to = from + Xy(t->right()) * DistanceCheck;
    // The cast covers all layers and may report the roamer itself; without the second test its own
    // collider would count as something ahead.
    for (const auto& hit : engine::Physics2D::SegmentCastAll(from, to, ~0u))
        if (hit.transform && hit.transform != t) return true;
    return false;
}

void MovingObject::OnUpdate() {
    const float dt = engine::Time::dt;
    // One turn of 20 degrees is made per update and the step below follows even if the new heading
    // is blocked too; the next update then probes and turns again.
    if (Probe()) Turn(20.f);
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->right() * MoveForce);
    // m_bTurn blocks a further half turn while it is set. Without it, a roamer still beyond
    // DistanceArea on its way back would flip round on each update.
    if (glm::distance(Xy(t->position()), m_vecInit) > DistanceArea && !m_bTurn) {
        Turn(180.f);
        m_bTurn = true;
    }
    if (m_bTurn) {
        // Counted twice a frame while turned back (here and below).
        m_timeToCheck += dt;
        if (m_timeToCheck >= TimeToCheck) {
            m_timeToCheck -= TimeToCheck;
            m_bTurn = false;
        }
    }
    m_timeToCheck += dt;
}

void MovingObject::ReadFields(const engine::FieldReader& f) {
    MoveForce = f.Float("MoveForce", MoveForce);
    DistanceCheck = f.Float("DistanceCheck", DistanceCheck);
    BorderVallue = f.Float("BorderVallue", BorderVallue);
    DistanceArea = f.Float("DistanceArea", DistanceArea);
    TimeToCheck = f.Float("TimeToCheck", TimeToCheck);
}

// ---- CreateAI ----

void CreateAI::OnStart() {
    framework::ResourceService* resources = framework::Svc<framework::ResourceService>();
    auto asset = resources ? resources->LoadBuiltin<framework::TemplateAsset>(ResourceName,
                                                                              framework::AssetType::Template)
                           : nullptr;
    // A missing resource service and a failed load end alike: the error is logged and nothing is
    // placed.
    if (!asset) {
        engine::Log::Error(std::string("CreateAI: no resource ") + ResourceName);
        return;
    }
    engine::Clone(asset->Root(), nullptr, false);
}

// ---- PlayerMove ----

void PlayerMove::OnFixedStep() {
    const float h = engine::Input::Axis("Horizontal");
    const float v = engine::Input::Axis("Vertical");
    (void)engine::Input::ButtonHeld("Jump");
    // With both axes at rest the look direction would be a zero vector, which has no rotation.
    if (h == 0.f && v == 0.f) return;
    engine::Transform* t = transform();
    const float dt = engine::Time::fixedDt;
    const glm::quat goal = engine::Quat::LookRotation({h, 0.f, v});
    // The blend factor is turnSmoothing times the step: 15 with a step of 0.02 s gives 0.3, so
    // each step covers about 30 percent of the remaining turn and the turn slows toward its end.
    t->SetRotation(engine::Quat::Lerp(t->rotation(), goal, turnSmoothing * dt));
    // One fully pressed axis gives 5 units per second and one at half gives 1.25, since the input
    // is squared. The step follows the present forward axis, not the pressed direction, so the
    // walk curves while the turn is under way.
    t->SetPosition(t->position() + t->forward() * ((h * h + v * v) * dt * 5.f));
}

void PlayerMove::ReadFields(const engine::FieldReader& f) {
    shoutingClip = f.String("shoutingClip", shoutingClip);
    turnSmoothing = f.Float("turnSmoothing", turnSmoothing);
}

// ---- BAForceRotate ----

void BAForceRotate::Fields(platform::TreeFields& f) {
    f("VirtualObject", VirtualObject);
    f("SharedBoolAimVO", SharedBoolAimVO);
}

void BAForceRotate::OnLoad() {
    m_rigidBody = Own<engine::Body2D>(*this);
    m_attr = Own<AIAttributeComponent>(*this);
}

TreeStatus BAForceRotate::OnTick() {
    engine::Body2D* body = m_rigidBody.Get();
    AIAttributeComponent* attr = m_attr.Get();
    if (!body || !attr) return TreeStatus::Running;
    engine::Transform* t = transform();
    engine::GameObject* aimObject = VirtualObject.Value().Get();
    // The detour is used only when the flag is set and the marker object exists; in other cases
    // the aim is the pointer, read afresh on each tick.
    const glm::vec3 aim = SharedBoolAimVO.Value() && aimObject
                              ? aimObject->transform()->position()
                              : PointerWorldPoint(engine::Cameras::Main(), 10.f);
    const glm::vec2 pos = Xy(t->position());
    const glm::vec2 dir = Direction(pos, Xy(aim));
    // ForceValue applies nearer than LimitDistance to the aim, PowerForceValue from that distance
    // outward.
    const float force =
        glm::distance(pos, Xy(aim)) < attr->LimitDistance ? attr->ForceValue : attr->PowerForceValue;
    const glm::vec2 v = body->velocity;
    const bool underLimit = std::abs(v.x) < attr->LimitSpeed && std::abs(v.y) < attr->LimitSpeed;
    // As in AIArriveTo, a body at the limit on either axis is pushed only if its velocity runs
    // against the wanted direction on some axis.
    if (underLimit || MovesAgainst(v, dir)) body->AddForce({force, 0.f});
    body->angularVelocity = TurnSignal(t, dir) * attr->rotatingSpeed;
    return TreeStatus::Running;
}

// The strings are lookup keys, so changing one cuts off data that uses the old name. Components
// carry the Moru prefix, tree nodes the bare class name.
void RegisterSteeringTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<AIAttributeComponent>("Moru.AIAttributeComponent");
    ComponentTypes::Register<AIObstacleAttr>("Moru.AIObstacleAttr");
    ComponentTypes::Register<GroupAttribute>("Moru.GroupAttribute");
    ComponentTypes::Register<MovingObject>("Moru.MovingObject");
    ComponentTypes::Register<CreateAI>("Moru.CreateAI");
    ComponentTypes::Register<PlayerMove>("Moru.PlayerMove");
    platform::TreeNodeTypes::Register<AIArriveTo>("AIArriveTo");
    platform::TreeNodeTypes::Register<AIAvoidObstacle>("AIAvoidObstacle");
    platform::TreeNodeTypes::Register<AIKeepMoving>("AIKeepMoving");
    platform::TreeNodeTypes::Register<GroupArriteTo>("GroupArriteTo");
    platform::TreeNodeTypes::Register<BAForceRotate>("BAForceRotate");
}

} // namespace Moru
