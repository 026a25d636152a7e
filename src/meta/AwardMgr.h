#pragma once
#include <string>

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

private:
    friend class Singleton<AwardMgr>;
    AwardMgr() = default;
};

} // namespace Moru
