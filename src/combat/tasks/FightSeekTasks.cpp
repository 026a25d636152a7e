/*
 * Moves fighters into position for a fight: up to an enemy, to a stand-off distance from it, or to
 * a gathering place. The usual course is that OnStart looks up the unit's own fighter and the
 * enemy's and computes a destination, and OnTick renews it until the unit arrives. The ranged
 * tasks also turn toward the enemy before they succeed, and two of them restart the whole tree
 * when the enemy falls. Flying monsters are the exception to agent movement, as their transform is
 * moved directly. Several points are drawn at random, so asking twice can give different answers.
 */
#include "combat/tasks/FightSeekTasks.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "shell/scenes/PointMgr.h"
#include "combat/fighters/FighterKinds.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/MathUtils.h"
#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "platform/BehaviorTree.h"

namespace Moru {

using platform::TreeStatus;

namespace {

float SeekSqrDistance(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// The comparison is exact. Callers use it both for a centre or rectangle that was not set and for
// a direction that came out as zero.
bool IsZero(const glm::vec3& v) {
    return v.x == 0.f && v.y == 0.f && v.z == 0.f;
}

bool IsZero(const platform::Rect& r) {
    return r.x == 0.f && r.y == 0.f && r.width == 0.f && r.height == 0.f;
}

// A point on an edge counts as inside. The rectangle's y and height lie along world z.
bool Outside(const platform::Rect& r, const glm::vec3& p) {
    return p.x < r.x || p.x > r.x + r.width || p.z < r.y || p.z > r.y + r.height;
}

glm::vec3 RectCentre(const platform::Rect& r, float height) {
    // A rectangle at x 2, y 4 with width 6 and height 10 has its centre at x 5, z 9.
    return {r.x + r.width / 2.f, height, r.y + r.height / 2.f};
}

glm::vec3 Horizontal(const glm::vec3& v) {
    return {v.x, 0.f, v.z};
}

// Random integers exclude the upper bound, random reals include it.
float RandomAngle(int from, int to) {
    // From 15 to 180 gives whole values from 15 to 179.
    return float(engine::Rng::Int(from, to));
}

bool AgentIdle(engine::NavAgent* agent) {
    return !agent || !agent->IsActive() || agent->isStopped;
}

} // namespace

// ---- shared ----

void FightSeekTask::Fields(platform::TreeFields& f) {
    NavMovementTask::Fields(f);
    f("target", target);
}

void FightSeekTask::OnStart() {
    NavMovementTask::OnStart();
    m_Self = InsectBaseEntity::Of(transform());
    m_EnemyFighter = FighterOf(target.Value());
    // Remembers that a fighter was once found, which tells a lost enemy from one that never
    // existed.
    m_HadEnemy = m_EnemyFighter.Get() != nullptr;
}

InsectBaseEntity* FightSeekTask::EnemyFighter() {
    // Looks the target up again until a fighter is found, so a target set late is still noticed.
    // After that the reference is fixed for this run, even if the target variable changes.
    if (!m_HadEnemy) {
        m_EnemyFighter = FighterOf(target.Value());
        m_HadEnemy = m_EnemyFighter.Get() != nullptr;
    }
    return m_EnemyFighter.Get();
}

bool FightSeekTask::EnemyFell() {
    InsectBaseEntity* enemy = EnemyFighter();
    // False as long as no fighter was ever found; a target without a fighter therefore never
    // counts as fallen.
    return m_HadEnemy && (!enemy || !enemy->IsHealth());
}

float FightSeekTask::RadiusOf(const engine::Transform* unit) const {
    if (InsectBaseEntity* f = InsectBaseEntity::Of(unit)) return f->bodyRadius;
    // Stands in for the body radius of a unit that has no fighter.
    return 0.32f;
}

bool FightSeekTask::FaceEnemy(float epsilon, bool onlyY) {
    engine::Transform* enemy = Enemy();
    if (!enemy) return false;
    engine::Transform* self = transform();
    glm::vec3 look = enemy->position() - self->position();
    if (onlyY) look.y = 0.f;
    // Two units on the same spot give no direction to turn to, so the facing counts as reached.
    if (IsZero(look)) return true;
    glm::quat goal = engine::Quat::LookRotation(look);
    if (engine::Quat::Angle(self->rotation(), goal) < epsilon) return true;
    self->SetRotation(
        engine::Quat::RotateTowards(self->rotation(), goal, angularSpeed.Value() * engine::Time::dt));
    // A turn made in this call is not tested again, so even one that reaches the goal reports true
    // only on the next call. With angularSpeed 120 and a tick of 0.05, one call turns by at most
    // 6.
    return false;
}

void FightSeekTask::RestartTree() {
    if (platform::BehaviorTree* t = tree()) {
        // Switching the tree off and on is meant to begin it anew. This runs inside a tick of that
        // same tree, so the callers return right after it.
        t->SetEnabled(false);
        t->SetEnabled(true);
        // A tree that does not start on enable (a fighter switched off its behaviour once)
        // would otherwise stay stopped.
        if (t->HasTree() && !t->IsRunning()) t->Start();
    }
}

glm::vec3 FightSeekTask::Backward() const {
    return -transform()->forward();
}

// ---- SeekShortSoldier ----

void SeekShortSoldier::Fields(platform::TreeFields& f) {
    FightSeekTask::Fields(f);
    f("fightCenterPos", fightCenterPos);
    f("fightRect", fightRect);
    f("magenitude", magenitude);
}

void SeekShortSoldier::OnDefaults() {
    FightSeekTask::OnDefaults();
    magenitude = 0.f;
}

glm::vec3 SeekShortSoldier::ApproachPoint() {
    engine::Transform* enemy = Enemy();
    const glm::vec3 own = transform()->position();
    if (!enemy) return own;
    const glm::vec3 dir = engine::Vec::Normalized(enemy->position() - own);
    // Stops short of the enemy by 2.3 times both radii: two units of 0.32 give 0.64 * 2.3, about
    // 1.47.
    glm::vec3 point = enemy->position() - dir * (RadiusOf(transform()) + RadiusOf(enemy)) * 2.3f;
    const glm::vec3 centre = fightCenterPos.Value();
    const platform::Rect& rect = fightRect.Value();
    // The rectangle matters only while the centre is zero; a centre that is set replaces it with
    // the leash test below.
    if (IsZero(centre) && !IsZero(rect) && Outside(rect, point)) {
        // Out of the fight area: back to a spot 1 to 3 short of its centre first.
        m_Back = true;
        glm::vec3 c = RectCentre(rect, own.y);
        point = c - engine::Vec::Normalized(c - own) * engine::Rng::Float(1.f, 3.f);
    }
    // The leash is measured from the centre to the approach point, not to the unit. With
    // magenitude 5, a point 6 away gives 36 > 25 and the unit goes to the centre instead.
    if (fightCenterPos.IsBound() && !IsZero(centre) &&
        SeekSqrDistance(point, centre) > magenitude * magenitude)
        point = centre;
    return point;
}

void SeekShortSoldier::OnStart() {
    FightSeekTask::OnStart();
    SetDestination(ApproachPoint());
    // A retreat found at the start is walked as a plain approach.
    m_Back = false;
}

TreeStatus SeekShortSoldier::OnTick() {
    if (AgentIdle(Agent())) return TreeStatus::Running;
    // While falling back the unit ignores the enemy's movement. On arrival a fresh approach is
    // computed, which may order another retreat.
    if (m_Back) {
        if (HasArrived()) {
            m_Back = false;
            SetDestination(ApproachPoint());
        }
        return TreeStatus::Running;
    }
    // Arrival is judged against the destination of an earlier tick, before a new one replaces it.
    if (HasArrived()) return TreeStatus::Success;
    SetDestination(ApproachPoint());
    return TreeStatus::Running;
}

// ---- SeekEnemy ----

void SeekEnemy::Fields(platform::TreeFields& f) {
    FightSeekTask::Fields(f);
    f("fightCenterPos", fightCenterPos);
    f("targetPosition", targetPosition);
    f("magenitude", magenitude);
}

void SeekEnemy::OnDefaults() {
    FightSeekTask::OnDefaults();
    magenitude = 0.f;
}

glm::vec3 SeekEnemy::ApproachPoint() {
    engine::Transform* enemy = Enemy();
    // Without an enemy the unit heads for the given position.
    if (!enemy) return targetPosition.Value();
    glm::vec3 dir = engine::Vec::Normalized(enemy->position() - transform()->position());
    // The height is dropped after normalizing, so the direction is shorter than 1 when the enemy
    // stands higher or lower. A direction of (0.6, 0.8, 0) becomes (0.6, 0, 0) and cuts a gap of
    // 1.47 to about 0.88. On the same spot as the enemy, the backward direction puts the point
    // ahead of the unit.
    dir = IsZero(dir) ? Backward() : Horizontal(dir);
    glm::vec3 point = enemy->position() - dir * (RadiusOf(transform()) + RadiusOf(enemy)) * 2.3f;
    const glm::vec3 centre = fightCenterPos.Value();
    if (fightCenterPos.IsBound() && !IsZero(centre) && SeekSqrDistance(point, centre) > m_LeashSqr)
        point = centre;
    return point;
}

void SeekEnemy::OnStart() {
    FightSeekTask::OnStart();
    // Squared once per start; a change to magenitude during the run has no effect on the leash.
    m_LeashSqr = magenitude * magenitude;
    m_FirstTick = true;
}

TreeStatus SeekEnemy::OnTick() {
    engine::NavAgent* agent = Agent();
    if (!agent || !agent->IsActive()) return TreeStatus::Running;
    // The first destination waits for a tick with an active agent, and is set before HasArrived is
    // asked so that the test has a point from this run.
    if (m_FirstTick) {
        m_FirstTick = false;
        SetDestination(ApproachPoint());
    }
    if (HasArrived()) return TreeStatus::Success;
    SetDestination(ApproachPoint());
    return TreeStatus::Running;
}

// ---- SeekMonster ----

glm::vec3 SeekMonster::ApproachPoint() {
    engine::Transform* enemy = Enemy();
    const glm::vec3 own = transform()->position();
    if (!enemy) return own;
    glm::vec3 dir = engine::Vec::Normalized(enemy->position() - own);
    if (IsZero(dir)) dir = Backward();
    // Ends at body contact, the plain sum of both radii, without the factor of 2.3 used for
    // soldiers.
    return enemy->position() - dir * (RadiusOf(transform()) + RadiusOf(enemy));
}

void SeekMonster::OnStart() {
    FightSeekTask::OnStart();
    m_Fly = IsFlyingMonster(Self());
    m_T = m_H = m_G = m_V = 0.f;
    if (!m_Fly) return;
    // The flight writes the transform itself, and an active agent would compete for the same
    // position.
    if (engine::NavAgent* agent = Agent()) agent->SetEnabled(false);
    engine::Transform* enemy = Enemy();
    const float dist = enemy ? engine::Vec::Distance(transform()->position(), enemy->position()) : 0.f;
    // Half the flight time, the moment the hop should peak. The speed divides here and must be
    // above zero.
    m_T = dist / speed.Value() * 0.5f;
    m_H = std::clamp(dist / 3.f, 0.5f, 2.5f);
    // At the enemy already (or with none) there is no flight to time: no hop.
    if (m_T <= 0.f) return;
    // Chosen so that the hop peaks at m_H after m_T. A distance of 6 at speed 3 gives m_T 1, m_H
    // 2, m_G 4 and m_V 4: the rise after 1 second is 4 - 2 = 2, and after 2 seconds it is back to
    // 0.
    m_G = 2.f * m_H / (m_T * m_T);
    m_V = m_T * m_G;
}

TreeStatus SeekMonster::OnTick() {
    if (m_Fly) {
        const glm::vec3 point = ApproachPoint();
        engine::Transform* self = transform();
        const float dt = engine::Time::dt;
        m_V -= m_G * dt;
        // Once the flyer is falling and has come down to the point's height, the hop adds nothing
        // more and the straight movement settles the rest.
        if (m_V < 0.f && self->position().y <= point.y) m_V = 0.f;
        // The point follows a moving enemy on each tick, while the hop keeps the timing worked out
        // at the start.
        glm::vec3 pos = engine::Vec::MoveTowards(self->position(), point, speed.Value() * dt);
        pos += self->up() * (m_V * dt);
        self->SetPosition(pos);
        const float arrive = arriveDistance.Value();
        // Height is part of this distance, so a flyer still high above the point has not arrived.
        return SeekSqrDistance(pos, point) <= arrive * arrive ? TreeStatus::Success : TreeStatus::Running;
    }
    engine::NavAgent* agent = Agent();
    if (!agent || !agent->IsActive()) return TreeStatus::Running;
    SetDestination(ApproachPoint());
    return HasArrived() ? TreeStatus::Success : TreeStatus::Running;
}

// ---- the ranged tasks ----

void RangedSeekTask::Fields(platform::TreeFields& f) {
    FightSeekTask::Fields(f);
    f("remainMinDistance", remainMinDistance);
    f("remainMaxDistance", remainMaxDistance);
    f("rotationEpsilon", rotationEpsilon);
    f("onlyY", onlyY);
}

void RangedSeekTask::OnDefaults() {
    FightSeekTask::OnDefaults();
    remainMinDistance = 3.f;
    remainMaxDistance = 5.f;
    rotationEpsilon = 0.5f;
    onlyY = true;
}

void RangedSeekTask::OnStart() {
    FightSeekTask::OnStart();
    // Squared limits for the distance tests; the plain values are still used to draw new
    // distances.
    m_MinSqr = remainMinDistance * remainMinDistance;
    m_MaxSqr = remainMaxDistance * remainMaxDistance;
}

void SeekRemoteSoldier::Fields(platform::TreeFields& f) {
    RangedSeekTask::Fields(f);
    f("newTargetPosGapTimeMin", newTargetPosGapTimeMin);
    f("newTargetPosGapTimeMax", newTargetPosGapTimeMax);
    f("fightCenterPos", fightCenterPos);
    f("fightRect", fightRect);
    f("magenitude", magenitude);
}

void SeekRemoteSoldier::OnDefaults() {
    RangedSeekTask::OnDefaults();
    newTargetPosGapTimeMin = 0.5f;
    newTargetPosGapTimeMax = 2.5f;
    magenitude = 0.f;
}

glm::vec3 SeekRemoteSoldier::StandOffPoint() {
    const glm::vec3 own = transform()->position();
    engine::Transform* enemy = Enemy();
    InsectBaseEntity* enemyFighter = InsectBaseEntity::Of(enemy);
    if (!enemy || !enemyFighter || !enemyFighter->IsHealth()) return own;
    const glm::vec3 e = enemy->position();
    const float d2 = SeekSqrDistance(own, e);
    glm::vec3 point = own;
    // Inside the band the unit stays where it is. With limits 3 and 5 the squared distance has to
    // be from 9 to 25; a unit 2 away gives 4 and gets a new point.
    if (d2 < m_MinSqr || d2 > m_MaxSqr) {
        // Starts from the enemy's side facing this unit and turns by a random angle, so units
        // spread around the enemy rather than queue on one line.
        glm::vec3 dir =
            MathUtils::SetRotationMatrix(engine::Vec::Normalized(Horizontal(own - e)), RandomAngle(15, 180));
        if (IsZero(dir)) dir = Backward();
        point = e + dir * engine::Rng::Float(remainMinDistance, remainMaxDistance);
    }
    const glm::vec3 centre = fightCenterPos.Value();
    const platform::Rect& rect = fightRect.Value();
    if (IsZero(centre)) {
        if (!IsZero(rect) && Outside(rect, point)) {
            m_Back = true;
            const glm::vec3 c = RectCentre(rect, own.y);
            // The angle is drawn before the distance (operand order is unspecified).
            const float angle = RandomAngle(0, 360);
            point = c + MathUtils::SetRotationMatrix(engine::Vec::Normalized(own - c), angle) *
                            engine::Rng::Float(0.f, 2.f);
        }
    } else if (engine::Vec::Distance(point, centre) >= magenitude) {
        // The point reached or passed the leash, so another is drawn around the enemy, in the
        // direction from the centre to the unit turned by 120 to 159. The new point is not tested
        // against the leash again. With magenitude 0 this applies to every point.
        const float angle = RandomAngle(120, 160);
        point = e + engine::Vec::Normalized(MathUtils::SetRotationMatrix(own - centre, angle)) *
                        engine::Rng::Float(remainMinDistance, remainMaxDistance);
    }
    return point;
}

void SeekRemoteSoldier::OnStart() {
    RangedSeekTask::OnStart();
    m_Back = false;
    SetDestination(StandOffPoint());
    m_Countdown = engine::Rng::Float(newTargetPosGapTimeMin, newTargetPosGapTimeMax);
}

TreeStatus SeekRemoteSoldier::OnTick() {
    engine::NavAgent* agent = Agent();
    if (!agent || !agent->IsActive()) return TreeStatus::Running;
    // Comes before the movement checks, so a fallen enemy ends the task even in the middle of a
    // retreat.
    if (EnemyFell()) {
        RestartTree();
        return TreeStatus::Failure;
    }
    // The countdown stands still during a retreat.
    if (m_Back) {
        if (HasArrived()) {
            m_Back = false;
            SetDestination(StandOffPoint());
        }
        return TreeStatus::Running;
    }
    // The point is renewed only at random intervals. If the unit is within the band by then, its
    // own position becomes the destination, and it stops there unless the area limits send it
    // elsewhere.
    if (m_Countdown <= 0.f) {
        SetDestination(StandOffPoint());
        m_Countdown = engine::Rng::Float(newTargetPosGapTimeMin, newTargetPosGapTimeMax);
    }
    m_Countdown -= engine::Time::dt;
    if (HasArrived()) {
        if (!Enemy()) return TreeStatus::Failure;
        // Success needs both arrival and facing; until then each arrived tick turns the unit a
        // little further.
        if (FaceEnemy(rotationEpsilon.Value(), onlyY)) return TreeStatus::Success;
    }
    return TreeStatus::Running;
}

glm::vec3 SeekDEFRemoteSoldier::StandOffPoint() {
    const glm::vec3 own = transform()->position();
    engine::Transform* enemy = Enemy();
    if (!enemy) return own;
    const glm::vec3 e = enemy->position();
    const float d2 = SeekSqrDistance(own, e);
    if (d2 >= m_MinSqr && d2 <= m_MaxSqr) return own;
    // Moves straight toward or away from the enemy without a random turn, so the unit keeps to its
    // own side.
    return e + engine::Vec::Normalized(own - e) * engine::Rng::Float(remainMinDistance, remainMaxDistance);
}

void SeekDEFRemoteSoldier::OnStart() {
    RangedSeekTask::OnStart();
    SetDestination(StandOffPoint());
}

TreeStatus SeekDEFRemoteSoldier::OnTick() {
    if (HasArrived()) {
        if (!Enemy()) return TreeStatus::Failure;
        if (FaceEnemy(rotationEpsilon.Value(), onlyY)) return TreeStatus::Success;
    }
    // Outside the band a new distance is drawn on every tick; inside it the destination is the
    // unit's own position.
    SetDestination(StandOffPoint());
    return TreeStatus::Running;
}

glm::vec3 SeekRemoteEntity::StepPoint() {
    const glm::vec3 own = transform()->position();
    engine::Transform* enemy = Enemy();
    InsectBaseEntity* enemyFighter = InsectBaseEntity::Of(enemy);
    if (!enemy || !enemyFighter || !enemyFighter->IsHealth()) return own;
    glm::vec3 dir = MathUtils::SetRotationMatrix(engine::Vec::Normalized(Horizontal(enemy->position() - own)),
                                                 RandomAngle(-18, 18));
    if (IsZero(dir)) dir = Backward();
    // The first step has its full length, 3 to 5 with those limits, and later ones a fifth of it,
    // 0.6 to 1. The unit thus closes in with one long move and short corrections.
    const float factor = m_Steps == 0 ? 1.f : 0.2f;
    ++m_Steps;
    return own + dir * engine::Rng::Float(remainMinDistance, remainMaxDistance) * factor;
}

bool SeekRemoteEntity::StepRule() {
    engine::Transform* enemy = Enemy();
    if (!enemy) return false;
    // Only the far limit is tested: a unit that is too close does not back away. True is returned
    // only when a step was ordered.
    if (MathUtils::GetDistanceSqrMagnitude(transform()->position(), enemy->position()) <= m_MaxSqr)
        return false;
    SetDestination(StepPoint());
    return true;
}

void SeekRemoteEntity::OnStart() {
    RangedSeekTask::OnStart();
    m_Steps = 0;
    // The result is not needed here. Within range no destination is set, and OnTick goes on to the
    // facing once HasArrived holds.
    StepRule();
}

TreeStatus SeekRemoteEntity::OnTick() {
    engine::NavAgent* agent = Agent();
    if (!agent || !agent->IsActive()) return TreeStatus::Running;
    if (EnemyFell()) {
        RestartTree();
        return TreeStatus::Failure;
    }
    if (!HasArrived()) return TreeStatus::Running;
    // Catches a target that had no fighter and is gone, which EnemyFell does not report.
    if (!Enemy()) return TreeStatus::Failure;
    if (StepRule()) return TreeStatus::Running;
    return FaceEnemy(rotationEpsilon.Value(), onlyY) ? TreeStatus::Success : TreeStatus::Running;
}

// ---- place keeping ----

void SeekRandomPosition::Fields(platform::TreeFields& f) {
    FightSeekTask::Fields(f);
    f("rangeRadiu", rangeRadiu);
}

void SeekRandomPosition::OnDefaults() {
    FightSeekTask::OnDefaults();
    rangeRadiu = 1.f;
}

void SeekRandomPosition::OnStart() {
    FightSeekTask::OnStart();
    glm::vec3 point(0.f);
    if (engine::Transform* t = Enemy()) {
        // x is drawn before z (argument order is unspecified).
        const float x = engine::Rng::Float(-rangeRadiu, rangeRadiu);
        const float z = engine::Rng::Float(-rangeRadiu, rangeRadiu);
        point = t->position() + glm::vec3(x, 0.f, z);
        glm::vec3 onMesh;
        // If the mesh has no point within 1, the drawn point is used as it is.
        if (engine::Navigation::NearestPoint(point, 1.f, onMesh)) point = onMesh;
    }
    SetDestination(point);
}

TreeStatus SeekRandomPosition::OnTick() {
    // Without a target OnStart has set the world origin as destination; failing here first ends
    // that walk.
    if (!Enemy()) return TreeStatus::Failure;
    if (AgentIdle(Agent())) return TreeStatus::Running;
    return HasArrived() ? TreeStatus::Success : TreeStatus::Running;
}

void SeekInvadeGatherPos::OnStart() {
    // Goes past FightSeekTask::OnStart, as no enemy is involved, and therefore looks up m_Self
    // itself.
    NavMovementTask::OnStart();
    m_Self = InsectBaseEntity::Of(transform());
    // Stays at the world origin if the point manager or the named child is missing.
    glm::vec3 anchor(0.f);
    if (PointMgr* points = PointMgr::Instance())
        if (engine::Transform* t = points->GetChild("InvadePoint/InvadeGatherPoint05"))
            anchor = t->position();
    const glm::vec2 u = engine::Rng::InDisc();
    // The random offset gives units gathering here different places to stand; its y is used as z.
    SetDestination(anchor + glm::vec3(u.x * 1.5f, 0.f, u.y * 1.5f));
    if (InsectBaseEntity* self = m_Self.Get()) self->PlayAnimationInteger(AnimConditionId::RunId);
}

TreeStatus SeekInvadeGatherPos::OnTick() {
    // The switch to idle waits for arrival; a stopped or inactive agent keeps the task Running.
    if (AgentIdle(Agent()) || !HasArrived()) return TreeStatus::Running;
    if (InsectBaseEntity* self = m_Self.Get()) self->PlayAnimationInteger(AnimConditionId::IdleId);
    return TreeStatus::Success;
}

} // namespace Moru
