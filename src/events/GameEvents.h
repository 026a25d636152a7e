#pragma once
#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/Asset.h"
#include "framework/EventPool.h"
#include "tables/TableEnums.h"

// The game's events, one folder below the save records and the shell. Every class has
// its static EventId, routes by Id(), carries its payload in public fields and is made by
// its static Create; FireEvent and FireEventNow (events/FireEvent.h) raise them through
// the framework's event pool.
//
// The classes of this file: Clear() does nothing, so an object taken again from the pool
// keeps whatever its Create does not overwrite. Most take their object from the
// reference pool; a few build a new one, which the event service adopts into the pool
// after dispatch like any other. The userData arguments are ignored.
namespace Moru {

class SaveSpecialAntInfo;

// The colony scene started: one more login.
class LoginEventArgs : public framework::EventArgsT<LoginEventArgs> {
public:
    int childrenId = 0; // no sender writes it
    void Clear() override {}
    static LoginEventArgs* Create() { return Acquire(); }
};

// The hero upgrade form turned a page: dir -1 left, +1 right, with the hero shown before.
class PageEventArgs : public framework::EventArgsT<PageEventArgs> {
public:
    int dir = 1;
    const SaveSpecialAntInfo* preSaveSpecialAntInfo = nullptr;
    void Clear() override {}
    static PageEventArgs* Create(int dir, const SaveSpecialAntInfo* preData) {
        auto* e = Acquire();
        e->dir = dir;
        e->preSaveSpecialAntInfo = preData;
        return e;
    }
};

class UnlockSystemEventArgs : public framework::EventArgsT<UnlockSystemEventArgs> {
public:
    SystemType systemType = SystemType::None;
    void Clear() override {}
    static UnlockSystemEventArgs* Create(SystemType systemType, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->systemType = systemType;
        return e;
    }
};

// A hero was put on (isUnload false) or taken off (true) a guard post.
class GuardEventAgrs : public framework::EventArgsT<GuardEventAgrs> {
public:
    GuardPosType guardPosType = GuardPosType::none;
    bool isUnload = false;
    int heroId = 0;
    void Clear() override {}
    static GuardEventAgrs* Create(GuardPosType guardPosType, int heroId, bool isUnload) {
        auto* e = new GuardEventAgrs();
        e->guardPosType = guardPosType;
        e->heroId = heroId;
        e->isUnload = isUnload;
        return e;
    }
};

// The world changes to the scene of this kind (after a rebirth).
class FightSceneChangeEventArgs : public framework::EventArgsT<FightSceneChangeEventArgs> {
public:
    SceneType changeSceneType = SceneType::None;
    void Clear() override {}
    static FightSceneChangeEventArgs* Create(const framework::UserData& userData, SceneType changeSceneType) {
        (void)userData;
        auto* e = Acquire();
        e->changeSceneType = changeSceneType;
        return e;
    }
};

// Ant souls were claimed (true) or a soldier revived from its soul (false).
class AntSoulEventArgs : public framework::EventArgsT<AntSoulEventArgs> {
public:
    bool isCollect = false;
    void Clear() override {}
    static AntSoulEventArgs* Create(bool isCollect, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->isCollect = isCollect;
        return e;
    }
};

// A domestic insect rose to star level lv.
class SyntheticInsectEventArgs : public framework::EventArgsT<SyntheticInsectEventArgs> {
public:
    int lv = 0;
    InsectType insectType{};
    void Clear() override {}
    static SyntheticInsectEventArgs* Create(int lv, InsectType insectType,
                                            const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->lv = lv;
        e->insectType = insectType;
        return e;
    }
};

// No open form holds the colony camera any more (isOpen false).
class CustomUIOpenCloseEventAgrs : public framework::EventArgsT<CustomUIOpenCloseEventAgrs> {
public:
    bool isOpen = false;
    void Clear() override {}
    static CustomUIOpenCloseEventAgrs* Create(bool isOpen, const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = new CustomUIOpenCloseEventAgrs();
        e->isOpen = isOpen;
        return e;
    }
};

// A fleeing ant or soldier met an invader; target is the one that flees.
class MeetInvadeMonsterEventArgs : public framework::EventArgsT<MeetInvadeMonsterEventArgs> {
public:
    engine::Ref<engine::Transform> target;
    void Clear() override {}
    static MeetInvadeMonsterEventArgs* Create(engine::Transform* target,
                                              const framework::UserData& userData = {}) {
        (void)userData;
        auto* e = Acquire();
        e->target = target;
        return e;
    }
};

// A tutorial guide started / ended; the colony camera gives up and takes back control.
class GuideStartEventArgs : public framework::EventArgsT<GuideStartEventArgs> {
public:
    void Clear() override {}
    static GuideStartEventArgs* Create() { return Acquire(); }
};

class GuideEndEventArgs : public framework::EventArgsT<GuideEndEventArgs> {
public:
    void Clear() override {}
    static GuideEndEventArgs* Create() { return Acquire(); }
};

} // namespace Moru
