#pragma once
#include "heroes/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"

// The garrison heroes, on their attack base: until
// their own skills come, a cast is the cast flash and a normal attack, so every hero row
// shows and fights. The garrison heroes already follow their kind of pick: those without
// skills, and those whose skills start at the second with fewer than two saved, attack
// normally without the flash.
namespace Moru {

enum class StandInPick { Flash, NoSkill, SecondSkill, BeyondFirst };

template <class Base, StandInPick Pick> class SpecialAntStandIn : public Base {
public:
    int index = 0;
    void SkillAttcak(InsectBaseEntity* target) override {
        const auto info = this->Info();
        const size_t n = info ? info->skillList.size() : 0;
        const bool cast = Pick == StandInPick::Flash ||
                          ((Pick == StandInPick::SecondSkill || Pick == StandInPick::BeyondFirst) && n >= 2);
        if (cast) SpecialAntBaseEntity::SkillAttcak(target);
        if (Pick == StandInPick::BeyondFirst && cast) index = HeroSkills::PickBeyondFirst(n);
        this->NormalAttack(target);
    }
};

#define MORU_HERO_STAND_IN_(id, Base, Pick)                                                                  \
    class SpecialAnt##id##Entity                                                                             \
        : public engine::ComponentT<SpecialAnt##id##Entity, SpecialAntStandIn<Base, StandInPick::Pick>> {};

#define MORU_HERO_STAND_INS_(X)                                                                              \
    X(30101, SpecialAntGarrisonEntity, NoSkill) X(30102, SpecialAntGarrisonEntity, NoSkill)                  \
    X(30103, SpecialAntGarrisonEntity, NoSkill) X(30201, SpecialAntGarrisonEntity, SecondSkill)              \
    X(30202, SpecialAntGarrisonEntity, SecondSkill) X(30203, SpecialAntGarrisonEntity, SecondSkill)          \
    X(30204, SpecialAntGarrisonEntity, Flash) X(30205, SpecialAntGarrisonEntity, Flash)                      \
    X(30301, SpecialAntGarrisonEntity, BeyondFirst) X(30302, SpecialAntGarrisonEntity, BeyondFirst)          \
    X(30303, SpecialAntGarrisonEntity, BeyondFirst) X(30304, SpecialAntGarrisonEntity, Flash)                \
    X(30305, SpecialAntGarrisonEntity, Flash) X(30306, SpecialAntGarrisonEntity, Flash)

MORU_HERO_STAND_INS_(MORU_HERO_STAND_IN_)

} // namespace Moru
