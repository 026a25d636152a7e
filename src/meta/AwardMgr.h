#pragma once
#include <string>

#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "tables/TableEnums.h"

namespace Moru {

// Turns an award into a change of the save: goods, speed rates, room capacities and
// limits, offline time and free-egg time. Bag items never come here; their callers add
// them to the bag themselves.
class AwardMgr : public Singleton<AwardMgr> {
public:
    // An amount that does not read as its kind's number is logged and changes nothing.
    void PutAward(AwardType awardType, const std::string& targetNum);

    // What the next level of a room adds: 10 x level x the room record's doubling factor
    // of the current world (work-ant room, plant store, meat store, soldier room).
    IdleNum GetLoadCapacityByLevel(int level) const;
    IdleNum GetPlantStoreCapacityByLevel(int level) const;
    IdleNum GetMeatStoreCapacityByLevel(int level) const;
    IdleNum GetFightingCapacityByLevel(int level) const;
    // The capacity kinds give their room's next-level amount; every other kind zero.
    IdleNum GetAwardNextLevel(AwardType awardType, int level) const;
    IdleNum GetCarryPlantAward(int starNum) const { return IdleNum(10 * starNum, 0, 0, 0); }
    IdleNum GetCarryMeatAward(int starNum) const { return IdleNum(10 * starNum, 0, 0, 0); }

private:
    friend class Singleton<AwardMgr>;
    AwardMgr() = default;
};

} // namespace Moru
