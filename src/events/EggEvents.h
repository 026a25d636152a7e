#pragma once
#include "core/GameEnums.h"
#include "framework/EventPool.h"

// The egg road's events. As everywhere, Clear() does nothing and the user-data arguments
// are ignored.
namespace Moru {

// The queen laid an egg: taskId is the ant kind, curNum the eggs laid (1).
class QueenLayEggsEventAgrs : public framework::EventArgsT<QueenLayEggsEventAgrs> {
public:
    int curNum = 0;
    int taskId = 0;
    static QueenLayEggsEventAgrs* Create(AntType antType, int curNum,
                                         const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->curNum = curNum;
        e->taskId = int(antType);
        return e;
    }
};

// An egg turned into an ant.
class FinishHatchEggEventArgs : public framework::EventArgsT<FinishHatchEggEventArgs> {
public:
    int hatchNum = 0;
    AntType antType = AntType::WorkAnt;
    static FinishHatchEggEventArgs* Create(AntType antType, int hatchNum,
                                           const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->antType = antType;
        e->hatchNum = hatchNum;
        return e;
    }
};

} // namespace Moru
