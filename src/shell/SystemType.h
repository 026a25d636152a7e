#pragma once
#include "core/EnumInfo.h"

namespace Moru {

// The features that open as the player progresses. The numbers are saved as keys of the
// unlock states and must never change.
#define MORU_SYSTEM_TYPE_(X)                                                                                 \
    X(None, 0)                                                                                               \
    X(Shop, 1)                                                                                               \
    X(SpecialHatch, 2)                                                                                       \
    X(Occupy, 3)                                                                                             \
    X(ForestMap, 4)                                                                                          \
    X(SpecialArrange, 5)                                                                                     \
    X(SpecialRaise, 6)                                                                                       \
    X(SpecialAnt, 7) X(QueenLvUp, 8) X(UIPlantCollect, 9) X(Gift, 10) X(HatchLvUp, 11) X(Food, 12)           \
        X(Ant, 13) X(Colony, 14) X(SignIn, 15) X(Ads, 16) X(Bag, 17) X(AntManage, 18) X(ExpandMenu, 19)      \
            X(Task, 20) X(Hunt, 21) X(AttackBoss, 22) X(Adventure, 23) X(DigMine, 24) X(War, 25)             \
                X(DigWaveActivity, 26) X(BossActivity, 27) X(BoostGift, 28)
MORU_DEFINE_ENUM(SystemType, MORU_SYSTEM_TYPE_)

} // namespace Moru
