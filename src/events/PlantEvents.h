#pragma once
#include "core/IdleNum.h"
#include "framework/EventPool.h"

// The plant job's events. As everywhere, Clear() does nothing and the user-data
// arguments are ignored.
namespace Moru {

// A plant model was shown (scene start, replacement, regrowth): biting ants pick anew.
class PlantReCollectEventArgs : public framework::EventArgsT<PlantReCollectEventArgs> {
public:
    static PlantReCollectEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

// Plant id was unlocked, or its model was shown by a replacement or a regrowth.
class PlantUnlockEventArgs : public framework::EventArgsT<PlantUnlockEventArgs> {
public:
    int id = 0;
    static PlantUnlockEventArgs* Create(int id, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->id = id;
        return e;
    }
};

// Plant food delivered (to the hall, or unloaded in the plant store).
class PlantCollectEventAgrs : public framework::EventArgsT<PlantCollectEventAgrs> {
public:
    IdleNum curIdleNum;
    static PlantCollectEventAgrs* Create(const IdleNum& curIdleNum,
                                         const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->curIdleNum = curIdleNum;
        return e;
    }
};

// Plant id gained UpNum levels (a level-up; 1 for an unlock or a breakthrough).
class PlantUpgradeEventAgrs : public framework::EventArgsT<PlantUpgradeEventAgrs> {
public:
    int id = 0;
    int UpNum = 0;
    static PlantUpgradeEventAgrs* Create(int id, int upNum, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->id = id;
        e->UpNum = upNum;
        return e;
    }
};

// Plant id broke through num times.
class PlantBreachEventAgrs : public framework::EventArgsT<PlantBreachEventAgrs> {
public:
    int id = 0;
    int num = 0;
    static PlantBreachEventAgrs* Create(int id, int num, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->id = id;
        e->num = num;
        return e;
    }
};

// A plant was unlocked (counted by the unlock task).
class UnlockPlantEventArgs : public framework::EventArgsT<UnlockPlantEventArgs> {
public:
    static UnlockPlantEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

} // namespace Moru
