#pragma once
#include <memory>
#include <utility>

#include "framework/EventPool.h"
#include "tables/TableEnums.h"

// The game events that the hero, soldier and occupy records announce or hear.
namespace Moru {

class SaveSpecialAntInfo;

// A hero was made, or a duplicate of an owned hero booked.
class CreateNewSpecialAntEventArgs : public framework::EventArgsT<CreateNewSpecialAntEventArgs> {
public:
    std::shared_ptr<SaveSpecialAntInfo> info;

    static CreateNewSpecialAntEventArgs* Create(std::shared_ptr<SaveSpecialAntInfo> info) {
        auto* e = Acquire();
        e->info = std::move(info);
        return e;
    }
    void Clear() override { info.reset(); }
};

// Hero fragments were gained.
class SpecialAntFragmentEventArgs : public framework::EventArgsT<SpecialAntFragmentEventArgs> {
public:
    bool isFragment = false;
    int count = 0;

    static SpecialAntFragmentEventArgs* Create(bool isFragment, int count) {
        auto* e = Acquire();
        e->isFragment = isFragment;
        e->count = count;
        return e;
    }
    void Clear() override {
        isFragment = false;
        count = 0;
    }
};

// Every monster of a nest was killed.
class KillInsectEventAgrs : public framework::EventArgsT<KillInsectEventAgrs> {
public:
    int lv = 0;
    InsectType insectType = static_cast<InsectType>(0);
    int nestPosId = 0;
    bool isCrown = false;
    bool isHunting = false;
    int insectId = 0;

    static KillInsectEventAgrs* Create(int lv, InsectType insectType, int nestPosId = 0, bool isCrown = false,
                                       bool isHunting = false, int insectId = 0) {
        auto* e = Acquire();
        e->lv = lv;
        e->insectType = insectType;
        e->nestPosId = nestPosId;
        e->isCrown = isCrown;
        e->isHunting = isHunting;
        e->insectId = insectId;
        return e;
    }
    void Clear() override {
        lv = 0;
        insectType = static_cast<InsectType>(0);
        nestPosId = 0;
        isCrown = false;
        isHunting = false;
        insectId = 0;
    }
};

// An occupy fight was fought; level is the number of stages completed.
class OccupyFightEventArgs : public framework::EventArgsT<OccupyFightEventArgs> {
public:
    int level = 0;
    int smalllevel = 0;
    int fightState = 0;

    static OccupyFightEventArgs* Create(int level, int smalllevel = 0, int fightState = 0) {
        auto* e = Acquire();
        e->level = level;
        e->smalllevel = smalllevel;
        e->fightState = fightState;
        return e;
    }
    void Clear() override {
        level = 0;
        smalllevel = 0;
        fightState = 0;
    }
};

// The number of soldiers changed.
class SoldierNumChangeEventArgs : public framework::EventArgsT<SoldierNumChangeEventArgs> {
public:
    static SoldierNumChangeEventArgs* Create() { return Acquire(); }
};

} // namespace Moru
