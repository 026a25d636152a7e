#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/fighters/InsectBaseData.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "shell/forms/UIFormId.h"

namespace Moru {

// What an opener hands the line-up form (408): its enemies and what to do once the
// player leaves it (1: the battle button, 0: closed).
struct UIArrangeOpenData {
    UIFormId lastId = UIFormId::Undefined;
    int lastOtherId01 = 0;
    int lastOtherId02 = 0;
    std::function<void(int)> callBack;
    SceneType sceneType = SceneType::None;
    std::string lvStr;
    IdleNum enemyCE;
    // One card per entry; a shared record may stand here several times.
    std::vector<std::shared_ptr<InsectBaseData>> enemyDataLst;
};

} // namespace Moru
