#pragma once
#include <string>

#include "core/Singleton.h"
#include "tables/TableEnums.h"

namespace Moru {

// Turns an award into a change of the save. The goods awards are applied here; the
// reward forms' issue brings the rates, capacities and limits.
class AwardMgr : public Singleton<AwardMgr> {
public:
    void PutAward(AwardType awardType, const std::string& targetNum);

private:
    friend class Singleton<AwardMgr>;
    AwardMgr() = default;
};

} // namespace Moru
