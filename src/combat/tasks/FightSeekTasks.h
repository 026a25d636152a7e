#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "platform/MovementTasks.h"
#include "platform/TreeValues.h"

namespace Moru {

class InsectBaseEntity;

// What the approach and stand-off tasks share: the unit's fighter and its enemy's,
// looked up when the task starts (an enemy set later is looked up once it is there),
// the facing turn and the restart of the unit's tree.
class FightSeekTask : public platform::NavMovementTask {
public:
    platform::TransformVar target;

    void Fields(platform::TreeFields& f) override;
    void OnStart() override;

protected:
    InsectBaseEntity* Self() const { return m_Self.Get(); }
    // The enemy's transform, or null when none is set or it is gone.
    engine::Transform* Enemy() const { return target.Value().Get(); }
    // The enemy's fighter as remembered at the start (or on its first sight).
    InsectBaseEntity* EnemyFighter();
    // An enemy was remembered and has stopped being healthy (or is gone).
    bool EnemyFell();
    float RadiusOf(const engine::Transform* unit) const;
    // Faces the enemy within `epsilon` degrees (in the ground plane with onlyY); else turns
    // toward it by at most angularSpeed x frame time and answers false.
    bool FaceEnemy(float epsilon, bool onlyY);
    // Disables and enables the unit's tree: it starts again from its root.
    void RestartTree();
    glm::vec3 Backward() const;

private:
    engine::Ref<InsectBaseEntity> m_Self;
    engine::Ref<InsectBaseEntity> m_EnemyFighter;
    bool m_HadEnemy = false;
};

// The melee soldier's approach: 2.3 x both body radii short of the enemy, kept inside the
// fight area (leaving it walks back toward its centre first) and on its leash.
class SeekShortSoldier : public FightSeekTask {
public:
    platform::Vector3Var fightCenterPos;
    platform::RectVar fightRect;
    float magenitude = 0.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    bool IsBack() const { return m_Back; }
    glm::vec3 ApproachPoint();

private:
    bool m_Back = false;
};

// A melee approach to the enemy in the ground plane, or to `targetPosition` without one.
class SeekEnemy : public FightSeekTask {
public:
    platform::Vector3Var fightCenterPos;
    platform::Vector3Var targetPosition;
    float magenitude = 0.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    glm::vec3 ApproachPoint();

private:
    float m_LeashSqr = 0.f;
    bool m_FirstTick = true;
};

// The nest monster's approach: the plain sum of both radii short of the enemy, walked on
// the agent or, for a flying monster, hopped through the air.
class SeekMonster : public FightSeekTask {
public:
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    glm::vec3 ApproachPoint();
    bool IsFlying() const { return m_Fly; }
    // The hop: half the flight time, its height, gravity and the upward speed.
    float FlightTime() const { return m_T; }
    float FlightHeight() const { return m_H; }
    float Gravity() const { return m_G; }
    float UpSpeed() const { return m_V; }

private:
    bool m_Fly = false;
    float m_T = 0.f, m_H = 0.f, m_G = 0.f, m_V = 0.f;
};

// Base of the three ranged tasks: a band of distances from the enemy to stand in and
// the facing tolerance before they report success.
class RangedSeekTask : public FightSeekTask {
public:
    float remainMinDistance = 3.f;
    float remainMaxDistance = 5.f;
    platform::FloatVar rotationEpsilon{0.5f};
    bool onlyY = true;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;

protected:
    float m_MinSqr = 0.f, m_MaxSqr = 0.f;
};

// The ranged soldier's stand-off: stays inside the band, else circles 15 to 179 degrees
// round the enemy to a band distance, with fresh spots now and then; kept inside the
// fight area and on its leash; restarts the tree when its enemy falls.
class SeekRemoteSoldier : public RangedSeekTask {
public:
    float newTargetPosGapTimeMin = 0.5f;
    float newTargetPosGapTimeMax = 2.5f;
    platform::Vector3Var fightCenterPos;
    platform::RectVar fightRect;
    float magenitude = 0.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    bool IsBack() const { return m_Back; }
    glm::vec3 StandOffPoint();

private:
    bool m_Back = false;
    float m_Countdown = 0.f;
};

// The defending ranged soldier's stand-off: straight back from the enemy to a band
// distance.
class SeekDEFRemoteSoldier : public RangedSeekTask {
public:
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    glm::vec3 StandOffPoint();
};

// A ranged approach in steps: a first step of a band distance toward the enemy, then
// steps of a fifth of that, each up to 18 degrees off the line, until within the band.
class SeekRemoteEntity : public RangedSeekTask {
public:
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    int StepCount() const { return m_Steps; }

private:
    bool StepRule();
    glm::vec3 StepPoint();
    int m_Steps = 0;
};

// A random spot in a square round the target, put on the navigation mesh when one lies
// within a unit.
class SeekRandomPosition : public FightSeekTask {
public:
    float rangeRadiu = 1.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;
};

// Invaders gather round their fifth gathering anchor before the attack.
class SeekInvadeGatherPos : public platform::NavMovementTask {
public:
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<InsectBaseEntity> m_Self;
};

} // namespace Moru
