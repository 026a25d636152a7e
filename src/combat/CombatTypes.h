#pragma once
#include "core/EnumInfo.h"
#include "core/GameEnums.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveInsectBaseData.h"

// Enumerations and small records of the fight core. HealthState, CampType and
// InsectGroupType live with the save records that store them.
namespace Moru {

// The kind of a fighter's previous attack.
#define MORU_ATTACK_TYPE_(X) X(Attack, 0) X(Jump, 1) X(HitAttack, 2)
MORU_DEFINE_ENUM(AttackType, MORU_ATTACK_TYPE_)

// The kind of a floating number; every damage intake takes one.
#define MORU_FLY_HP_TYPE_(X)                                                                                 \
    X(ResumeHp, 0) X(CritHp, 1) X(BigInsertAttackHp, 2) X(soldierAttackHp, 3) X(missHP, 4) X(personBoss, 5)
MORU_DEFINE_ENUM(FlyHpType, MORU_FLY_HP_TYPE_)

// Which bonus map of a stats record a percentage goes to.
#define MORU_ATTRIBUTE_TYPE_(X) X(HP, 0) X(DEF, 1) X(ATK, 2) X(Dodge, 3) X(Crit, 4) X(DamageReduce, 5)
MORU_DEFINE_ENUM(AttributeType, MORU_ATTRIBUTE_TYPE_)

// How long a fight buff lasts: seconds, uses, or until its holder drops it.
#define MORU_BUFF_DURATION_TYPE_(X) X(cd, 0) X(useCount, 1) X(limitless, 2)
MORU_DEFINE_ENUM(BuffDurationType, MORU_BUFF_DURATION_TYPE_)

// One element property of a fighter: its element attack, or a defence entry against an
// element.
struct FightProperty {
    AttachedpropertyType propertyType = AttachedpropertyType::None;
    int lv = 0;
    int addATK = 0;
    int addDEF = 0;
    float cdInterval = 0.f;
    float cd = 0.f;
};

} // namespace Moru
