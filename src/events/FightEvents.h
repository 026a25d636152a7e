#pragma once
#include <any>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/Asset.h"
#include "framework/EventPool.h"
#include "tables/TableEnums.h"

// The game events of the fights: hits and rage, entering and leaving fights, nest
// groups and soldiers. The fighters they name are handles that read as gone once the
// fighter is destroyed (the fighter class is not needed to carry them).
namespace Moru {

class InsectBaseEntity;
class IFight;

// A fighter's HP changed by a hit, a loss or a heal.
class HPChangeEventArgs : public framework::EventArgsT<HPChangeEventArgs> {
public:
    engine::Ref<InsectBaseEntity> target;
    IdleNum changeHP;
    bool isDamage = false;
    static HPChangeEventArgs* Create(const engine::Ref<InsectBaseEntity>& target, const IdleNum& changeHP,
                                     bool isDamage) {
        auto* e = Acquire();
        e->target = target;
        e->changeHP = changeHP;
        e->isDamage = isDamage;
        return e;
    }
    void Clear() override {
        target.Reset();
        changeHP = IdleNum();
        isDamage = false;
    }
};

class RageChangeEventArgs : public framework::EventArgsT<RageChangeEventArgs> {
public:
    engine::Ref<InsectBaseEntity> insect;
    static RageChangeEventArgs* Create(const engine::Ref<InsectBaseEntity>& insect) {
        auto* e = Acquire();
        e->insect = insect;
        return e;
    }
    void Clear() override { insect.Reset(); }
};

class InsectAttackEventArgs : public framework::EventArgsT<InsectAttackEventArgs> {
public:
    bool isSkill = false;
    CampType campType = CampType::None;
    IFight* OwnerCtr = nullptr;
    static InsectAttackEventArgs* Create(bool isSkill, CampType campType, IFight* ownerCtr) {
        auto* e = Acquire();
        e->isSkill = isSkill;
        e->campType = campType;
        e->OwnerCtr = ownerCtr;
        return e;
    }
    void Clear() override {
        isSkill = false;
        campType = CampType::None;
        OwnerCtr = nullptr;
    }
};

class ReleaseSkillEventArgs : public framework::EventArgsT<ReleaseSkillEventArgs> {
public:
    engine::Ref<InsectBaseEntity> target;
    static ReleaseSkillEventArgs* Create(const engine::Ref<InsectBaseEntity>& target) {
        auto* e = Acquire();
        e->target = target;
        return e;
    }
    void Clear() override { target.Reset(); }
};

// A hit landed during a personal-boss battle (no fields).
class PersonalBossBattleEventArgs : public framework::EventArgsT<PersonalBossBattleEventArgs> {
public:
    static PersonalBossBattleEventArgs* Create() { return Acquire(); }
};

// A fight is entered (FightScenes::Enter loads its scene first); a boxed int in userData
// is the nest position id. The pooled instance keeps its last nest otherwise.
class EnterFightEventArgs : public framework::EventArgsT<EnterFightEventArgs> {
public:
    int nestPosId = 0;
    SceneType sceneType = SceneType::None;
    static EnterFightEventArgs* Create(SceneType sceneType, const framework::UserData& userData = {}) {
        auto* e = Acquire();
        e->sceneType = sceneType;
        if (const auto* id = std::any_cast<int>(&userData)) e->nestPosId = *id;
        return e;
    }
};

// A battle ended; userData holds the winning side (a boxed CampType).
class FightFinishEventArgs : public framework::EventArgsT<FightFinishEventArgs> {
public:
    CampType winCampType = CampType::None;
    FightType fightType = FightType::None;
    static FightFinishEventArgs* Create(const framework::UserData& userData, FightType fightType) {
        auto* e = Acquire();
        e->winCampType = CampOf(userData);
        e->fightType = fightType;
        return e;
    }
    // The boxed side, None for anything else.
    static CampType CampOf(const framework::UserData& userData) {
        const auto* camp = std::any_cast<CampType>(&userData);
        return camp ? *camp : CampType::None;
    }
};

// A battle scene is left (FightScenes::Leave saves the game first); userData holds the
// winning side (a boxed CampType).
class ExitFightSceneEventArgs : public framework::EventArgsT<ExitFightSceneEventArgs> {
public:
    CampType winCampType = CampType::None;
    static ExitFightSceneEventArgs* Create(const framework::UserData& userData) {
        auto* e = Acquire();
        e->winCampType = FightFinishEventArgs::CampOf(userData);
        return e;
    }
};

// 0 the battle stopped, 1 resumed from the pause form, 2 started from the in-battle
// line-up panel.
class FightPauseContinueEventArgs : public framework::EventArgsT<FightPauseContinueEventArgs> {
public:
    int state = 0;
    static FightPauseContinueEventArgs* Create(int state) {
        auto* e = Acquire();
        e->state = state;
        return e;
    }
};

// A nest's fight is broken off (a boxed int: the nest position id).
class BreakAwayFightEventArgs : public framework::EventArgsT<BreakAwayFightEventArgs> {
public:
    int nestPosId = 0;
    static BreakAwayFightEventArgs* Create(const framework::UserData& userData = {}) {
        auto* e = Acquire();
        if (const auto* id = std::any_cast<int>(&userData)) e->nestPosId = *id;
        return e;
    }
};

// The occupy territory treasure was claimed.
class OccupyOfflineEventArgs : public framework::EventArgsT<OccupyOfflineEventArgs> {
public:
    static OccupyOfflineEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

// An occupy stage's treasure was passed (the guide's trigger kind OccupyPass).
class OccupyPassTreasureEventArgs : public framework::EventArgsT<OccupyPassTreasureEventArgs> {
public:
    static OccupyPassTreasureEventArgs* Create(const framework::UserData& userData = {}) {
        (void)userData;
        return Acquire();
    }
};

// Every monster of a nest's new group has been shown.
class CreateMonsterEventArgs : public framework::EventArgsT<CreateMonsterEventArgs> {
public:
    int posId = 0;
    int lv = 0;
    InsectType insectType = static_cast<InsectType>(0);
    bool isFirst = false;
    static CreateMonsterEventArgs* Create(int posId, int lv, InsectType insectType, bool isFirst) {
        auto* e = Acquire();
        e->posId = posId;
        e->lv = lv;
        e->insectType = insectType;
        e->isFirst = isFirst;
        return e;
    }
    void Clear() override {}
};

// A hunt or guard fight at a home-map nest started (huntState 1) or stopped (0). Each
// one is a new object, not a pooled one.
class HuntEventAgrs : public framework::EventArgsT<HuntEventAgrs> {
public:
    int nestPosId = 0;
    int huntState = 0;
    static HuntEventAgrs* Create(int posId, int huntState) {
        auto* e = new HuntEventAgrs();
        e->nestPosId = posId;
        e->huntState = huntState;
        return e;
    }
    void Clear() override {}
};

// Invaders are told to withdraw.
class InvadeWithdrawEventArgs : public framework::EventArgsT<InvadeWithdrawEventArgs> {
public:
    static InvadeWithdrawEventArgs* Create() { return Acquire(); }
};

// The invaders plundered the colony; isFirstPlunder on the first time of the session.
class InvadePlunderEventArgs : public framework::EventArgsT<InvadePlunderEventArgs> {
public:
    bool isFirstPlunder = false;
    static InvadePlunderEventArgs* Create(bool isFirstPlunder) {
        auto* e = Acquire();
        e->isFirstPlunder = isFirstPlunder;
        return e;
    }
    void Clear() override { isFirstPlunder = false; }
};

// A soldier stands on its ground, ready to be assigned.
class SoldierAutoAssignEventArgs : public framework::EventArgsT<SoldierAutoAssignEventArgs> {
public:
    engine::Ref<engine::Transform> antTF;
    static SoldierAutoAssignEventArgs* Create(engine::Transform* antTF) {
        auto* e = Acquire();
        e->antTF = antTF;
        return e;
    }
    void Clear() override { antTF.Reset(); }
};

// The train camp paid for one strengthening draw.
class SoldierTrainEventArgs : public framework::EventArgsT<SoldierTrainEventArgs> {
public:
    static SoldierTrainEventArgs* Create() { return Acquire(); }
};

// The soldier room's stats (and so its combat power) changed.
class CEChangeEventArgs : public framework::EventArgsT<CEChangeEventArgs> {
public:
    static CEChangeEventArgs* Create() { return Acquire(); }
};

// A game tip starts (or, finished, ends).
class GameTipsEventArgs : public framework::EventArgsT<GameTipsEventArgs> {
public:
    GameTipsType tipType = GameTipsType::Upgrade;
    bool isFinish = false;
    framework::UserData userData;
    static GameTipsEventArgs* Create(GameTipsType tipType, bool isFinish, framework::UserData userData = {}) {
        auto* e = Acquire();
        e->tipType = tipType;
        e->isFinish = isFinish;
        e->userData = std::move(userData);
        return e;
    }
    void Clear() override { userData = {}; }
};

} // namespace Moru
