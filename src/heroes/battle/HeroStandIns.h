#pragma once
#include "heroes/SpecialAntBaseEntity.h"

// The epic and legend melee heroes and the garrison heroes, on their attack bases: until
// their own skills come, a cast is the cast flash and a normal attack, so every hero row
// shows and fights.
namespace Moru {

#define MORU_HERO_STAND_IN_(id, Base)                                                                        \
    class SpecialAnt##id##Entity : public engine::ComponentT<SpecialAnt##id##Entity, Base> {                 \
    public:                                                                                                  \
        void SkillAttcak(InsectBaseEntity* target) override {                                                \
            SpecialAntBaseEntity::SkillAttcak(target);                                                       \
            NormalAttack(target);                                                                            \
        }                                                                                                    \
    };

#define MORU_HERO_STAND_INS_(X)                                                                              \
    X(20201, SpecialAntShortEntity) X(20202, SpecialAntShortEntity) X(20203, SpecialAntShortEntity)          \
    X(20204, SpecialAntShortEntity) X(20301, SpecialAntShortEntity) X(20302, SpecialAntShortEntity)          \
    X(20303, SpecialAntShortEntity) X(20304, SpecialAntShortEntity) X(20305, SpecialAntShortEntity)          \
    X(20306, SpecialAntShortEntity) X(30101, SpecialAntGarrisonEntity) X(30102, SpecialAntGarrisonEntity)    \
    X(30103, SpecialAntGarrisonEntity) X(30201, SpecialAntGarrisonEntity) X(30202, SpecialAntGarrisonEntity) \
    X(30203, SpecialAntGarrisonEntity) X(30204, SpecialAntGarrisonEntity) X(30205, SpecialAntGarrisonEntity) \
    X(30301, SpecialAntGarrisonEntity) X(30302, SpecialAntGarrisonEntity) X(30303, SpecialAntGarrisonEntity) \
    X(30304, SpecialAntGarrisonEntity) X(30305, SpecialAntGarrisonEntity) X(30306, SpecialAntGarrisonEntity)

MORU_HERO_STAND_INS_(MORU_HERO_STAND_IN_)

} // namespace Moru
