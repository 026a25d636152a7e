#pragma once
#include <string>

#include "tables/TableEnums.h"

namespace Moru {

// One reward cell of the reward forms (a diamond, an insect fragment or a bag item, with
// its amount), as the forms below the rewards see it.
class IRewardCell {
public:
    virtual ~IRewardCell() = default;
    virtual void SetRewardInfo(AwardType type, int id, const std::string& num, int lv) = 0;
};

} // namespace Moru
