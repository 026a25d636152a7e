#pragma once
#include "core/GameEnums.h"
#include "framework/Asset.h"
#include "framework/EventPool.h"

// The game events the world records listen to or raise.
namespace Moru {

// A new world is being entered: the world manager prepares its record.
class RebornWorldStartEventArgs : public framework::EventArgsT<RebornWorldStartEventArgs> {
public:
    static RebornWorldStartEventArgs* Create() { return Acquire(); }
};

// After RebornWorldStartEventArgs: the managers of world records take the new world's.
class RebornWorldOfSaveEventArgs : public framework::EventArgsT<RebornWorldOfSaveEventArgs> {
public:
    static RebornWorldOfSaveEventArgs* Create() { return Acquire(); }
};

class RebornWorldAfterEventArgs : public framework::EventArgsT<RebornWorldAfterEventArgs> {
public:
    static RebornWorldAfterEventArgs* Create() { return Acquire(); }
};

// An upgrade of the hatchery or of a mine room was started from its form, or bought at
// once. Its class, and so its id, is not the one of RoomUpgradeEventArgs (a finished
// upgrade).
class RoomUpgradeEventAgrs : public framework::EventArgsT<RoomUpgradeEventAgrs> {
public:
    RoomType roomType = RoomType::None;
    int UpNum = 0;
    static RoomUpgradeEventAgrs* Create(RoomType roomType, int upNum,
                                        const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->roomType = roomType;
        e->UpNum = upNum;
        return e;
    }
};

} // namespace Moru

namespace Moru {

// An egg was ordered.
class CreateEggEventArgs : public framework::EventArgsT<CreateEggEventArgs> {
public:
    AntType antType = AntType::WorkAnt;
    static CreateEggEventArgs* Create(AntType type) {
        auto* e = Acquire();
        e->antType = type;
        return e;
    }
    void Clear() override { antType = AntType::WorkAnt; }
};

} // namespace Moru
