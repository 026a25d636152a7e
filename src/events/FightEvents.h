#pragma once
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

// Asks for a fight: the scene of that kind is loaded beside the colony scene.
class EnterFightEventArgs : public framework::EventArgsT<EnterFightEventArgs> {
public:
    int nestPosId = 0;
    SceneType sceneType = SceneType::None;
    static EnterFightEventArgs* Create(int nestPosId, SceneType sceneType) {
        auto* e = Acquire();
        e->nestPosId = nestPosId;
        e->sceneType = sceneType;
        return e;
    }
    void Clear() override {
        nestPosId = 0;
        sceneType = SceneType::None;
    }
};

// A battle ended.
class FightFinishEventArgs : public framework::EventArgsT<FightFinishEventArgs> {
public:
    CampType winCampType = CampType::None;
    FightType fightType = FightType::None;
    static FightFinishEventArgs* Create(CampType winCampType, FightType fightType) {
        auto* e = Acquire();
        e->winCampType = winCampType;
        e->fightType = fightType;
        return e;
    }
    void Clear() override {
        winCampType = CampType::None;
        fightType = FightType::None;
    }
};

// A fight scene is left. The battle mode that raises it saves the game as it does.
class ExitFightSceneEventArgs : public framework::EventArgsT<ExitFightSceneEventArgs> {
public:
    CampType winCampType = CampType::None;
    static ExitFightSceneEventArgs* Create(CampType winCampType) {
        auto* e = Acquire();
        e->winCampType = winCampType;
        return e;
    }
    void Clear() override { winCampType = CampType::None; }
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

// Invaders are told to withdraw.
class InvadeWithdrawEventArgs : public framework::EventArgsT<InvadeWithdrawEventArgs> {
public:
    static InvadeWithdrawEventArgs* Create() { return Acquire(); }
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
