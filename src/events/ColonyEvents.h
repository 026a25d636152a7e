#pragma once
#include "core/EnumInfo.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "framework/Asset.h"
#include "framework/EventPool.h"

// The colony's events: ant numbers, the hall piles, meat deliveries, digging and the
// rooms. As everywhere, Clear() does nothing (an object taken again from the pool keeps
// what its Create does not overwrite) and the user-data arguments are ignored.
namespace Moru {

class SaveRoomBaseData;

// The assigned numbers of the jobs changed: every controller offers its idle and
// walking ants to the controllers that want more.
class AntAssignEventArgs : public framework::EventArgsT<AntAssignEventArgs> {
public:
    static AntAssignEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

// The number of ants of a kind changed by addNum (taskTypeId 0: work ants; -1: a work
// ant died).
class AntTotalChangeEventArgs : public framework::EventArgsT<AntTotalChangeEventArgs> {
public:
    int taskTypeId = 0;
    int addNum = 0;
    static AntTotalChangeEventArgs* Create(int taskTypeId, int addNum) {
        auto* e = Acquire();
        e->taskTypeId = taskTypeId;
        e->addNum = addNum;
        return e;
    }
};

// An award raised the work ants' move, dig or collect rate: every shown ant recomputes
// its speeds.
class AntWorkUpdateDataEventArgs : public framework::EventArgsT<AntWorkUpdateDataEventArgs> {
public:
    static AntWorkUpdateDataEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

// A hall pile grew; foodNum is its delivery count after the change.
class HallFoodChangeEventArgs : public framework::EventArgsT<HallFoodChangeEventArgs> {
public:
    HallFoodType hallFoodType = HallFoodType::plant;
    int foodNum = 0;
    static HallFoodChangeEventArgs* Create(int count, HallFoodType hallFoodType) {
        auto* e = Acquire();
        e->foodNum = count;
        e->hallFoodType = hallFoodType;
        return e;
    }
};

// A tap banked the hall piles.
class CollectHallFoodEventArgs : public framework::EventArgsT<CollectHallFoodEventArgs> {
public:
    static CollectHallFoodEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

// Meat was delivered (to the hall, or unloaded by the meat store).
class MeatCollectEventAgrs : public framework::EventArgsT<MeatCollectEventAgrs> {
public:
    IdleNum curIdleNum;
    static MeatCollectEventAgrs* Create(const IdleNum& curIdleNum, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->curIdleNum = curIdleNum;
        return e;
    }
};

// The player started digging a room.
class DigStartEventArgs : public framework::EventArgsT<DigStartEventArgs> {
public:
    RoomType roomType = RoomType::None;
    int curNum = 0;
    static DigStartEventArgs* Create(RoomType roomType, int curNum) {
        auto* e = Acquire();
        e->roomType = roomType;
        e->curNum = curNum;
        return e;
    }
};

// A room is dug out.
class DigFinishEventArgs : public framework::EventArgsT<DigFinishEventArgs> {
public:
    RoomType roomType = RoomType::None;
    int curNum = 0;
    bool isPause = false;
    static DigFinishEventArgs* Create(RoomType roomType, int curNum, bool isPause) {
        auto* e = Acquire();
        e->roomType = roomType;
        e->curNum = curNum;
        e->isPause = isPause;
        return e;
    }
};

// The digging ants are to ask for their targets again.
class DigResetPathEventArgs : public framework::EventArgsT<DigResetPathEventArgs> {
public:
    static DigResetPathEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

// A room's dig may start (heard by the nest map).
class StartUnlockEventArgs : public framework::EventArgsT<StartUnlockEventArgs> {
public:
    SaveRoomBaseData* saveRoomData = nullptr;
    static StartUnlockEventArgs* Create(SaveRoomBaseData* saveRoomData) {
        auto* e = Acquire();
        e->saveRoomData = saveRoomData;
        return e;
    }
};

// A room upgrade finished, after its UpNum levels were applied. Its class, and so its
// id, is not the one of RoomUpgradeEventAgrs.
class RoomUpgradeEventArgs : public framework::EventArgsT<RoomUpgradeEventArgs> {
public:
    RoomType roomType = RoomType::None;
    int UpNum = 0;
    static RoomUpgradeEventArgs* Create(RoomType roomType, int upNum,
                                        const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->roomType = roomType;
        e->UpNum = upNum;
        return e;
    }
};

#define MORU_ROOM_TIPS_TYPE_(X) X(None, 0) X(Full, 1) X(Can, 2) X(Upgrade, 3)
MORU_DEFINE_ENUM(RoomTipsType, MORU_ROOM_TIPS_TYPE_)

// Shows or hides a room's tip marker on the nest map.
class RoomTipsEventArgs : public framework::EventArgsT<RoomTipsEventArgs> {
public:
    RoomTipsType tipsType = RoomTipsType::None;
    RoomType roomType = RoomType::None;
    bool isDisplay = false;
    static RoomTipsEventArgs* Create(RoomTipsType tipsType, RoomType roomType, bool isDisplay,
                                     const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->tipsType = tipsType;
        e->roomType = roomType;
        e->isDisplay = isDisplay;
        return e;
    }
};

// A honeydew ant finished a drop.
class CollectHoneydewEventAgrs : public framework::EventArgsT<CollectHoneydewEventAgrs> {
public:
    static CollectHoneydewEventAgrs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

} // namespace Moru
