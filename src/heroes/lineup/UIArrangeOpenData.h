#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "shell/forms/UIFormId.h"

namespace Moru {

class InsectBaseData;

// What an opener hands the line-up form (408): the enemies to show and what to do when
// the player confirms (1) or closes (0). Open the form with a shared_ptr to one (or a
// copy); anything else opens it without a request.
struct UIArrangeOpenData {
    UIFormId lastId = UIFormId::Undefined;
    int lastOtherId01 = 0;
    int lastOtherId02 = 0;
    std::function<void(int)> callBack;
    SceneType sceneType = SceneType::None;
    std::string lvStr;
    IdleNum enemyCE;
    // One enemy card per entry; an entry may repeat (one shared record per soldier).
    std::vector<std::shared_ptr<InsectBaseData>> enemyDataLst;
};

} // namespace Moru
