#pragma once
#include <string>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "framework/EventPool.h"

// The game events that the bag, the buffs and the guard posts announce (raised with
// FireEvent, events/FireEvent.h).
namespace Moru {

// An item of the bag was added, removed or spent.
class ItemChangeEventArgs : public framework::EventArgsT<ItemChangeEventArgs> {
public:
    int itemId = 0;
    int num = 0;
    IdleNum bigNum;
    bool isAdd = false;
    bool isBigNum = false;

    static ItemChangeEventArgs* Create(int id, int num, const IdleNum& bigNum, bool isAdd, bool isBigNum) {
        auto* e = Acquire();
        e->itemId = id;
        e->num = num;
        e->bigNum = bigNum;
        e->isAdd = isAdd;
        e->isBigNum = isBigNum;
        return e;
    }
    void Clear() override {
        itemId = 0;
        num = 0;
        bigNum = IdleNum();
        isAdd = false;
        isBigNum = false;
    }
};

// Hero eggs, nests or free eggs changed.
class SpecialAntHatchEggChangeEvent : public framework::EventArgsT<SpecialAntHatchEggChangeEvent> {
public:
    static SpecialAntHatchEggChangeEvent* Create() { return Acquire(); }
};

// A buff started (or was announced again after a load).
class AddBuffEventArgs : public framework::EventArgsT<AddBuffEventArgs> {
public:
    BuffType m_BuffType = BuffType::None;
    int CD = 0;
    int buffId = 0;
    std::string otherData;

    static AddBuffEventArgs* Create(BuffType type, int cd, int id, std::string other) {
        auto* e = Acquire();
        e->m_BuffType = type;
        e->CD = cd;
        e->buffId = id;
        e->otherData = std::move(other);
        return e;
    }
    void Clear() override {
        m_BuffType = BuffType::None;
        CD = 0;
        buffId = 0;
        otherData.clear();
    }
};

// A buff ended: its time ran out or it was removed.
class RemoveBuffEventArgs : public framework::EventArgsT<RemoveBuffEventArgs> {
public:
    BuffType m_BuffType = BuffType::None;
    int buffId = 0;
    std::string otherData;

    static RemoveBuffEventArgs* Create(BuffType type, int id, std::string other) {
        auto* e = Acquire();
        e->m_BuffType = type;
        e->buffId = id;
        e->otherData = std::move(other);
        return e;
    }
    void Clear() override {
        m_BuffType = BuffType::None;
        buffId = 0;
        otherData.clear();
    }
};

// The offline income per second may have changed.
class OfflineNumChangeEventArgs : public framework::EventArgsT<OfflineNumChangeEventArgs> {
public:
    static OfflineNumChangeEventArgs* Create() { return Acquire(); }
};

} // namespace Moru
