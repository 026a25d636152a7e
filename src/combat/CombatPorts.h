#pragma once
#include <memory>

#include "core/IdleNum.h"
#include "core/Port.h"
#include "platform/TreeValues.h"

namespace engine {
class Transform;
}

namespace Moru {

class InsectBaseEntity;
class SaveMonsterDeadData;
class SaveSoldierAntDataBase;

// The ports (core/Port.h) through which the fight reaches the colony and the battle
// modes above it; the composition root installs them.

// The colony's rooms as the fight sees them. Unanswered: the scene has no such room.
class IColonyRooms {
public:
    virtual ~IColonyRooms() = default;
    // The soldier room's stats of a ranged or a melee soldier; false without the room.
    virtual bool SoldierStats(bool /*ranged*/, IdleNum& /*hp*/, IdleNum& /*atk*/, IdleNum& /*def*/) {
        return false;
    }
    // Whether the train camp has opened the line-up place of a train buff id.
    virtual bool LineupUnlock(int /*trainBuffId*/) { return false; }
    // The medical room takes an injured soldier for its cure time.
    virtual void ProduceInjuredAnt(const std::shared_ptr<SaveSoldierAntDataBase>& /*record*/) {}
    // The meat collection shows a fallen monster's corpse; false without it.
    virtual bool ShowCorpse(const std::shared_ptr<SaveMonsterDeadData>& /*record*/) { return false; }
};

// The battle modes as the fight sees them. Unanswered: none runs.
class IBattleModes {
public:
    virtual ~IBattleModes() = default;
    // A soldier hunt of the home map runs.
    virtual bool IsHunting() { return false; }
    // The soldiers out on the hunt now; none when no hunt system runs.
    virtual platform::TransformListPtr HuntingTeam() { return nullptr; }
    // The soldiers are out on the nest at a position now.
    virtual bool IsHuntingNest(int /*posId*/) { return false; }
    // Sends the soldiers to hunt the nest at a position.
    virtual void HuntNest(int /*posId*/) {}
    // Ends a soldier hunt of the nest at a position, if one runs.
    virtual void StopHuntFight(int /*posId*/) {}
    // The run-through battle takes a scene item its fighters reached.
    virtual void GetSceneItem(engine::Transform* /*item*/) {}
    // A player fighter's hit, for the adventure's spatter card.
    virtual void Spatter(InsectBaseEntity& /*attacker*/) {}
};

} // namespace Moru
