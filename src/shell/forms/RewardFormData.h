#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace Moru {

// Open data of the double-award form (307): the award row shown, its amount text and
// the item it adds on opening and uses on closing.
struct UIDoubleAwardData {
    int awardId = 0;
    std::string awardNum;
    int itemId = 0;
};

// Open data of the super-reward list (205).
struct UISuperRewardData {
    int lv = 0;
    RoomType roomType = RoomType::None;
    std::vector<int> lvList;
};

// Open data of the count picker (431): the item, what to do with the chosen count (none:
// the bag's own use) and the highest count offered (0: all the player holds).
struct UIUseTipsData {
    int itemId = 0;
    std::function<void(int)> callBack;
    int maxNum = 0;
};

} // namespace Moru
