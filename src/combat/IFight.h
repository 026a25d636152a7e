#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/Transform.h"
#include "platform/TreeValues.h"

namespace Moru {

// What the battle mode that owns a unit offers it, in slot order. The lists are the
// mode's own live lists (shared with the units' behaviour trees), never copies. The
// fight base (battles/fight/FightBaseSystem.h) answers every slot; the slots after the
// first six have quiet answers here so that a small stand-in mode needs only the sides.
class IFight {
public:
    virtual ~IFight() = default;
    // The scene kind of the mode.
    virtual SceneType GetFightType() { return SceneType::None; }
    // Takes the unit out of the fight and its lists, then calls the callback (when given).
    virtual void RemoveEntity(engine::Transform* unit, std::function<void()> callback, bool isWithdraw) = 0;
    // The unit joins side campType.
    virtual void AddFightInsect(engine::Transform* unit, CampType campType) {
        (void)unit;
        (void)campType;
    }
    // The enemy side's unit transforms.
    virtual platform::TransformListPtr GetEnemys() = 0;
    // The player side's unit transforms.
    virtual platform::TransformListPtr GetAnts() = 0;
    // Units summoned during the battle.
    virtual platform::TransformListPtr GetTemps() { return nullptr; }
    virtual engine::Transform* GetNearestEnemy(engine::Transform* unit) {
        (void)unit;
        return nullptr;
    }
    virtual engine::Transform* GetNearestAnt(engine::Transform* unit) {
        (void)unit;
        return nullptr;
    }
    // Its bosses wander instead of running the fight tree (the home-map hunts).
    virtual bool BossesWander() const { return false; }
    virtual bool IsSkippable() = 0;
    virtual void Skippable() = 0;
    virtual void Defeat() = 0;
    // Units of a side closer than radiuSqr (used as a radius) to targetPos, appended to lst.
    virtual void GetRangeEnemy(const glm::vec3& targetPos, float radiuSqr, platform::TransformList& lst) {
        (void)targetPos;
        (void)radiuSqr;
        (void)lst;
    }
    virtual void GetRangeAnt(const glm::vec3& targetPos, float radiuSqr, platform::TransformList& lst) {
        (void)targetPos;
        (void)radiuSqr;
        (void)lst;
    }
    // Units of a side in the rectangle ahead of attacker (width is a half-width), appended.
    virtual void GetRectangleEnemy(engine::Transform* attacker, float distance, float width,
                                   platform::TransformList& lst) {
        (void)attacker;
        (void)distance;
        (void)width;
        (void)lst;
    }
    virtual void GetRectangleAnt(engine::Transform* attacker, float distance, float width,
                                 platform::TransformList& lst) {
        (void)attacker;
        (void)distance;
        (void)width;
        (void)lst;
    }
};

} // namespace Moru
