#pragma once
#include <string>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

// The data of the monster info form (form 251): one nest's group as the player sees it.
// A new one has every field empty.
class UIMonsterTipData {
public:
    int id = 0;
    int lv = 0;
    std::string Name;
    IdleNum foodNum;  // meat of one bite
    int blockNum = 0; // bites per corpse
    bool isFirstKill = false;
    IdleNum fightNum; // combat power shown
    float growthFactor = 0.f;
    engine::Ref<engine::Transform> ownerTr;
    GuardPosType guardPosType = GuardPosType::none;
};

} // namespace Moru
