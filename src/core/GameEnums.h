#pragma once
#include "core/EnumInfo.h"

// Enumerations shared by the colony, the heroes, the fights and the save records. The
// numbers are written into save texts and table cells and must never change.
namespace Moru {

// clang-format off
#define MORU_ROOM_TYPE_(X)                                                                                   \
    X(None, -1)                                                                                              \
    X(Hall, 0)                                                                                               \
    X(Queen, 1) X(Hatch, 2) X(Medical, 3) X(TrainCamp, 4) X(SoldierAnt, 5) X(WorkAnt, 6)                     \
        X(VariationCenter, 7) X(PlantStore, 8) X(MeatStore, 9) X(PlantCollect, 10) X(SpecialHatch, 11)       \
            X(AntSoul, 12) X(Mine1_Fire, 1001) X(Mine2_Ice, 1002) X(Mine3_Poison, 1003)                      \
                X(Mine4_Electric, 1004) X(Mine5_Physical, 1005)
// clang-format on
MORU_DEFINE_ENUM(RoomType, MORU_ROOM_TYPE_)

// clang-format off
#define MORU_ROOM_STATE_(X)                                                                                  \
    X(None, 0)                                                                                               \
    X(IsLock, 1) X(Digging, 2) X(PauseDigging, 3) X(DigFinish, 4) X(Upgrading, 5) X(UpgradeFinish, 6)
// clang-format on
MORU_DEFINE_ENUM(RoomState, MORU_ROOM_STATE_)

// Advert kinds and what became of one shown.
#define MORU_AD_PLAY_TYPE_(X) X(None, 0) X(Banner, 1) X(Insert, 2) X(Reward, 3)
MORU_DEFINE_ENUM(AdPlayType, MORU_AD_PLAY_TYPE_)
#define MORU_AD_RESULT_TYPE_(X) X(reward, 0) X(close, 1) X(Skipped, 2) X(click, 3) X(failed, 4)
MORU_DEFINE_ENUM(AdResultType, MORU_AD_RESULT_TYPE_)

// clang-format off
#define MORU_HALL_FOOD_TYPE_(X)                                                                              \
    X(plant, 0)                                                                                              \
    X(meat, 1) X(mine1_Fire, 2) X(mine2_Ice, 3) X(mine3_Poison, 4) X(mine4_Electric, 5) X(mine5_Physical, 6)
// clang-format on
MORU_DEFINE_ENUM(HallFoodType, MORU_HALL_FOOD_TYPE_)

// clang-format off
#define MORU_GUARD_POS_TYPE_(X)                                                                              \
    X(none, 0)                                                                                               \
    X(nest0, 1)                                                                                              \
    X(nest1, 2) X(nest2, 3) X(plant, 4) X(mine0_Fire, 5) X(mine1_Ice, 6) X(mine2_Poison, 7)                  \
        X(mine3_Electric, 8) X(mine4_Physical, 9)
// clang-format on
MORU_DEFINE_ENUM(GuardPosType, MORU_GUARD_POS_TYPE_)

// clang-format off
#define MORU_BUFF_TYPE_(X)                                                                                   \
    X(None, 0)                                                                                               \
    X(WorkAntMoveAccelerate, 1)                                                                              \
    X(WorkAntCarryCapacity, 2) X(TMPCarryEggAnt, 3) X(Plant, 4) X(Meat, 5) X(Mine1_Fire, 6) X(Mine2_Ice, 7)  \
        X(Mine3_Poison, 8) X(Mine4_Electric, 9) X(Mine5_Physical, 10) X(RemoteSoldierCE, 11)                 \
            X(ShortSoldierCE, 12) X(AdsDoubleReward, 13) X(FireMineDoubleOutPut, 14)                         \
                X(IceMineDoubleOutPut, 15) X(PoisonMineDoubleOutPut, 16) X(ElectricMineDoubleOutPut, 17)     \
                    X(PhysicalMineDoubleOutPut, 18)
// clang-format on
MORU_DEFINE_ENUM(BuffType, MORU_BUFF_TYPE_)

// clang-format off
#define MORU_FIGHT_BUFF_TYPE_(X)                                                                             \
    X(None, 0)                                                                                               \
    X(TimeHP, 1)                                                                                             \
    X(TimeCriticalHit, 2) X(TimeShield, 3) X(TimeDodge, 4) X(TimeATK, 5) X(TimeDEF, 6) X(TimeVertigo, 7)     \
        X(TimeSilence, 8) X(TimeImmunity, 9) X(HP, 10) X(TimeMoreTimesAttack, 11) X(TimeWebBinding, 12)      \
            X(TimeImmunityHP, 13)
// clang-format on
MORU_DEFINE_ENUM(FightBuffType, MORU_FIGHT_BUFF_TYPE_)

// clang-format off
#define MORU_FIGHT_TYPE_(X)                                                                                  \
    X(None, 0) X(LandBoss, 1) X(Level, 2) X(LandHunting, 3) X(Forest, 4) X(Adventure, 5)
// clang-format on
MORU_DEFINE_ENUM(FightType, MORU_FIGHT_TYPE_)

#define MORU_ANT_TYPE_(X) X(WorkAnt, 0) X(Remote, 1) X(Short, 2)
MORU_DEFINE_ENUM(AntType, MORU_ANT_TYPE_)

#define MORU_QUALITY_TYPE_(X) X(None, 0) X(Rare, 1) X(Epic, 2) X(Legend, 3) X(Myth, 4)
MORU_DEFINE_ENUM(QualityType, MORU_QUALITY_TYPE_)

#define MORU_SPECIAL_ANT_TYPE_(X) X(None, 0) X(ShortTank, 1) X(RemoteTank, 2) X(Garrison, 3)
MORU_DEFINE_ENUM(SpecialAntType, MORU_SPECIAL_ANT_TYPE_)

// clang-format off
#define MORU_SCENE_TYPE_(X)                                                                                  \
    X(None, 0)                                                                                               \
    X(World01, 1)                                                                                            \
    X(World02, 2) X(World03, 3) X(World04, 4) X(World05, 5) X(Hunting, 6) X(Invade, 7) X(Boss, 8)            \
        X(ForestAnt, 9) X(ForestAnt02, 10) X(Occupy, 11) X(Occupy02, 12) X(AdventureFight, 160)              \
            X(PersonBoss, 161)
// clang-format on
MORU_DEFINE_ENUM(SceneType, MORU_SCENE_TYPE_)

#define MORU_TASK_TYPE_(X) X(MainTask, 0) X(DailyTask, 1) X(GrowthTask, 2) X(DigTask, 3)
MORU_DEFINE_ENUM(TaskType, MORU_TASK_TYPE_)

#define MORU_TASK_STATE_(X) X(None, 0) X(Start, 1) X(Show, 2) X(Complete, 3) X(Finish, 4)
MORU_DEFINE_ENUM(TaskState, MORU_TASK_STATE_)

// Which cards a star-up spends; the number 1 has no name in the game.
#define MORU_STAR_UP_MAT_TYPE_(X) X(Same, 0) X(SameCardType, 2) X(SameQuantityCardType, 3) X(Low1Quantity, 4)
MORU_DEFINE_ENUM(StarUpMatType, MORU_STAR_UP_MAT_TYPE_)

// clang-format off
#define MORU_REBORN_ADDITION_TYPE_(X)                                                                        \
    X(None, 0)                                                                                               \
    X(Plant, 1)                                                                                              \
    X(Meat, 2) X(MineFire, 3) X(MineIce, 4) X(MinePoison, 5) X(MineElectric, 6) X(MinePhysical, 7)           \
        X(OfflineTime, 8)
// clang-format on
MORU_DEFINE_ENUM(RebornAdditionType, MORU_REBORN_ADDITION_TYPE_)

// The job a work ant was made for; it only decides whether buff effects show on it.
// clang-format off
#define MORU_WORK_ANT_TYPE_(X)                                                                               \
    X(None, 0) X(Free, 1) X(Plant, 2) X(Meat, 3) X(Dig, 4) X(Egg, 5) X(Mushrooom, 6) X(Honeydew, 7)
// clang-format on
MORU_DEFINE_ENUM(WorkAntType, MORU_WORK_ANT_TYPE_)

// What is happening to a piece that ants bite off and carry.
#define MORU_CARRY_STATE_(X) X(None, 0) X(WillCarry, 1) X(Carrying, 2) X(CarryFinish, 3)
MORU_DEFINE_ENUM(CarryState, MORU_CARRY_STATE_)

// How a walker follows one step of a route.
#define MORU_PATH_TYPE_(X) X(None, 0) X(SplinePath, 1) X(AI, 2) X(SplinePathSearch, 3)
MORU_DEFINE_ENUM(PathType, MORU_PATH_TYPE_)

// clang-format off
#define MORU_ATTACHED_PROPERTY_TYPE_(X)                                                                      \
    X(None, 0) X(Fire, 1) X(Ice, 2) X(Poison, 3) X(Physical, 4) X(Electric, 5)
// clang-format on
MORU_DEFINE_ENUM(AttachedpropertyType, MORU_ATTACHED_PROPERTY_TYPE_)

// The features that open one by one as the player advances; the save keeps them by
// member name.
// clang-format off
#define MORU_SYSTEM_TYPE_(X)                                                                                 \
    X(None, 0)                                                                                               \
    X(Shop, 1)                                                                                               \
    X(SpecialHatch, 2)                                                                                       \
    X(Occupy, 3)                                                                                             \
    X(ForestMap, 4)                                                                                          \
    X(SpecialArrange, 5) X(SpecialRaise, 6) X(SpecialAnt, 7) X(QueenLvUp, 8) X(UIPlantCollect, 9)            \
        X(Gift, 10) X(HatchLvUp, 11) X(Food, 12) X(Ant, 13) X(Colony, 14) X(SignIn, 15) X(Ads, 16)           \
            X(Bag, 17) X(AntManage, 18) X(ExpandMenu, 19) X(Task, 20) X(Hunt, 21) X(AttackBoss, 22)          \
                X(Adventure, 23) X(DigMine, 24) X(War, 25) X(DigWaveActivity, 26) X(BossActivity, 27)        \
                    X(BoostGift, 28)
// clang-format on
MORU_DEFINE_ENUM(SystemType, MORU_SYSTEM_TYPE_)

// The sides and groups of the fighters.
// clang-format off
#define MORU_INSECT_GROUP_TYPE_(X)                                                                           \
    X(None, 0) X(AttackAnt, 1) X(DefAnt, 2) X(WorkAnt, 3) X(Boss, 4) X(Invade, 5) X(SpecialAnt, 6)
// clang-format on
MORU_DEFINE_ENUM(InsectGroupType, MORU_INSECT_GROUP_TYPE_)

// A battle's life: getingReady while it loads, fighting, willFinish once a side is
// empty, then fail or success. gotoFight is the adventure run's entry step.
// clang-format off
#define MORU_FIGHT_STATE_(X)                                                                                 \
    X(getingReady, 0) X(gotoFight, 1) X(fighting, 2) X(willFinish, 3) X(fail, 4) X(success, 5)
// clang-format on
MORU_DEFINE_ENUM(FightState, MORU_FIGHT_STATE_)

#define MORU_CAMP_TYPE_(X) X(None, 0) X(Player, 1) X(Enemy, 2) X(Neutral, 3)
MORU_DEFINE_ENUM(CampType, MORU_CAMP_TYPE_)

} // namespace Moru
