#pragma once
#include <glm/vec3.hpp>

#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "tables/TableEnums.h"

namespace Moru {

// What the reward-icon flight needs of the two main forms; the lower HUD form and the
// main form implement these when they exist (GameUIMgr keeps them as uiMainLow and uiMain).
class IRewardGridView {
public:
    virtual ~IRewardGridView() = default;
    // The layout that holds received-reward icons.
    virtual engine::Transform* RewardGrid() const = 0;
    // The template reward image, with a text child.
    virtual engine::Image* RewardImg() const = 0;
};

class ITopPanelView {
public:
    virtual ~ITopPanelView() = default;
    // World position of the top panel's button for food, meat or diamonds; zero otherwise.
    virtual glm::vec3 GetButtonPos(AwardType awardType) const = 0;
};

} // namespace Moru
