#pragma once
#include <string>

#include "tables/TableEnums.h"

namespace Moru {

// One received reward shown as a flying icon before it is credited.
struct UIFlyIconData {
    std::string num; // amount text; big amounts in the stored form
    std::string iconName;
    AwardType awardType = AwardType::FoodNum;
    int itemId = 0;
};

} // namespace Moru
