#pragma once
#include <string>
#include <vector>

#include "tables/TableEnums.h"

namespace Moru {

// One received reward shown as a flying icon before it is credited.
struct UIFlyIconData {
    std::string num; // amount text; big amounts in the stored form
    std::string iconName;
    AwardType awardType = AwardType::FoodNum;
    int itemId = 0;

    UIFlyIconData() = default;
    // An award cell split at "|": the item id first, the amount last (a middle part is
    // skipped); the icon and the kind come from the item's row.
    explicit UIFlyIconData(const std::vector<std::string>& awardParts);
    // A bag item: the icon and the kind from the item's row.
    UIFlyIconData(int itemId, std::string num);
    // The first award row of the kind, with its task icon; the fly-icon rows (11, 23, 33)
    // use their fly icon, the item row (30) shows the given item. No row: stays empty.
    UIFlyIconData(AwardType awardType, std::string num, int itemId);
    // Each field as given (the tests' and the fly path's own icons).
    static UIFlyIconData Of(std::string num, std::string iconName, AwardType awardType, int itemId);
};

} // namespace Moru
