#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "shell/entities/EntityMoru.h"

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

// Open data of the collect tip (309): the amount shown, the entity it is about and what
// its two buttons do after closing it.
struct UICollectTipsData {
    int num = 0;
    engine::Ref<EntityMoru> entity;
    std::function<void()> collectAct;
    std::function<void()> cancelCollectAct;
};

// The open collect tip as its entity's collection sees it: a finished collection closes
// the tip of its own entity only.
class ICollectTipsForm {
public:
    virtual ~ICollectTipsForm() = default;
    virtual EntityMoru* TipEntity() const = 0;
};

} // namespace Moru
