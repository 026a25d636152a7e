#pragma once
#include "heroes/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"

// The epic and legend melee heroes and the garrison heroes, on their attack bases: until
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
    X(20201, SpecialAntShortEntity, Flash) X(20202, SpecialAntShortEntity, Flash)                            \
    X(20203, SpecialAntShortEntity, Flash) X(20204, SpecialAntShortEntity, Flash)                            \
    X(20301, SpecialAntShortEntity, Flash) X(20302, SpecialAntShortEntity, Flash)                            \
    X(20303, SpecialAntShortEntity, Flash) X(20304, SpecialAntShortEntity, Flash)                            \
    X(20305, SpecialAntShortEntity, Flash) X(20306, SpecialAntShortEntity, Flash)

MORU_HERO_STAND_INS_(MORU_HERO_STAND_IN_)

} // namespace Moru
