#pragma once
#include "core/EnumInfo.h"
#include "core/GameEnums.h"

// Enumerations that the data tables store in their cells (by number or by name).
namespace Moru {

// clang-format off
#define MORU_AWARD_TYPE_(X)                                                                                  \
    X(FoodNum, 0)                                                                                            \
    X(MeatNum, 1)                                                                                            \
    X(Diamond, 2)                                                                                            \
    X(AntWorkMoveRate, 3)                                                                                    \
    X(AntWorkDigRate, 4)                                                                                     \
    X(AntWorkCollectRate, 5)                                                                                 \
    X(AntSoldierMoveRate, 6)                                                                                 \
    X(MedicalCapacity, 7) X(MedicalWoundedRate, 8) X(MedicalCureRate, 9) X(UnlockMedical, 10)                \
        X(UnlockTrainCamp, 11) X(UnlockSoldierAnt, 12) X(UnlockWorkAntRoom, 13) X(UnlockVariationCentre, 14) \
            X(UnlockPlantStore, 15) X(UnlockMeatStore, 16) X(Limt, 17) X(AntNumLimit, 18)                    \
                X(RemoteAntNumLimit, 19) X(ShortAntNumLimit, 20) X(RemoteAntTrainNumLimit, 21)               \
                    X(ShortAntTrainNumLimit, 22) X(EggNumLimit, 23) X(HatchRate, 24) X(HatcheryNumLimit, 25) \
                        X(CarryCapacity, 26) X(PlantStarNum, 27) X(PlantStoreCapacity, 28)                   \
                            X(MeatStoreCapacity, 29) X(FightingCapacity, 30) X(InsectDebris, 31)             \
                                X(BagItem, 32) X(HoneydewNum, 33) X(Offline, 34) X(FreeEggCount, 35)         \
                                    X(FreeEggTime, 36) X(OrangeFreeEggTime, 37) X(GoldenFreeEggTime, 38)     \
                                        X(SpecialAntEgg, 39) X(Honey, 40) X(PlantPowerUp, 41)                \
                                            X(MeatPowerUp, 42) X(FoodPowerUp, 43) X(Other, 44)
// clang-format on
MORU_DEFINE_ENUM(AwardType, MORU_AWARD_TYPE_)

// clang-format off
#define MORU_ITEM_TYPE_(X)                                                                                   \
    X(UpgradeAccelerate, 0)                                                                                  \
    X(PlantFood, 1)                                                                                          \
    X(MeatFood, 2)                                                                                           \
    X(AntWorkMoveAccelerate, 3)                                                                              \
    X(AntWorkCarryCapacity, 4)                                                                               \
    X(TMPCarryEggAnt, 5)                                                                                     \
    X(Honeydew, 6)                                                                                           \
    X(SpecialAntEgg, 7) X(SmallChicken, 8) X(BigChicken, 9) X(BigPlateChicken, 10) X(Shengmingyuanquan, 11)  \
        X(AntSoul, 12) X(SmallLife, 13) X(SweepTicket, 14) X(Mine1_Fire, 15) X(Mine2_Ice, 16)                \
            X(Mine3_Poison, 17) X(Mine4_Electric, 18) X(Mine5_Physical, 19) X(Diamond, 20)                   \
                X(DirectReward, 21) X(MonthlyCard, 22) X(UltraMonthlyCard, 23) X(PlantOffLineReward, 24)     \
                    X(MeatOffLineReward, 25) X(MineDoubleOutPut, 26) X(ShowIcon, 27)
// clang-format on
MORU_DEFINE_ENUM(ItemType, MORU_ITEM_TYPE_)

// clang-format off
#define MORU_ITEM_GROUP_TYPE_(X)                                                                             \
    X(None, 0) X(Resource, 1) X(Accelerate, 2) X(Ant, 3) X(Special, 4) X(SceneItem, 5)
// clang-format on
MORU_DEFINE_ENUM(ItemGroupType, MORU_ITEM_GROUP_TYPE_)

// clang-format off
#define MORU_CONDITION_TYPE_(X)                                                                              \
    X(None, 0)                                                                                               \
    X(FoodNum, 1)                                                                                            \
    X(MeatNum, 2)                                                                                            \
    X(AntTotalNum, 3)                                                                                        \
    X(AntWorkNum, 4)                                                                                         \
    X(AntRemoteNum, 5)                                                                                       \
    X(AntShortNum, 6)                                                                                        \
    X(AntSoldierTotalNum, 7) X(RoomHallLv, 8) X(RoomHatchLv, 9) X(RoomQueenLv, 10) X(MedicalLv, 11)          \
        X(TrainCampLv, 12) X(SoldierAntLv, 13) X(WorkAntRoomLv, 14) X(VariationCentreLv, 15)                 \
            X(PlantStoreLv, 16) X(MeatStoreLv, 17) X(PlantStoreCapacity, 18) X(MeatStoreCapacity, 19)        \
                X(UnlockMedical, 20) X(UnlockTrainCamp, 21) X(UnlockSoldierAnt, 22) X(UnlockWorkAntRoom, 23) \
                    X(UnlockVariationCentre, 24) X(UnlockPlantStore, 25) X(UnlockMeatStore, 26)              \
                        X(FightingCapacity, 27) X(UnlockNextPlantStore, 28) X(UnlockNextMeatStore, 29)       \
                            X(Honeydew, 30) X(Locust, 31) X(Spider, 32) X(Scorpion, 33) X(Wasp, 34)          \
                                X(Mantis, 35) X(Beatle, 36) X(soldierRemoteLimit, 37)                        \
                                    X(soldierShortLimit, 38) X(specialNormalEggCount, 39)                    \
                                        X(specialOrangeEggCount, 40) X(specialGoldEggCount, 41)              \
                                            X(FightArrangeCount, 42) X(HighestLevelCount, 43)                \
                                                X(DrawTheSpecifiedCard, 44) X(CreateMonster, 45)             \
                                                    X(DefenseFail, 46) X(FragmentSynthesis, 47)              \
                                                        X(RoomSpecialHatchLv, 48) X(IllustratedRewards, 49)  \
                                                            X(AntColonyLv, 50) X(ItemNum, 51)                \
                                                                X(TaskNodeFinish, 52)                        \
                                                                    X(MainTaskComplete, 53)
// clang-format on
MORU_DEFINE_ENUM(ConditionType, MORU_CONDITION_TYPE_)

// clang-format off
#define MORU_INSECT_TYPE_(X)                                                                                 \
    X(Locust, 1)                                                                                             \
    X(Spider, 2)                                                                                             \
    X(Scorpion, 3)                                                                                           \
    X(Wasp, 4)                                                                                               \
    X(Mantis, 5)                                                                                             \
    X(Beatle, 6)                                                                                             \
    X(Butterfly, 7)                                                                                          \
    X(Dragonfly, 8) X(Antlion, 9) X(Waterbug, 10) X(Stick, 11) X(Scorpion02, 12) X(Mantis02, 13)             \
        X(Longicorn, 14) X(Gryllus, 15) X(Atractomorpha, 16) X(Earwigs, 17) X(Alcimocoris, 18) X(Pyrops, 19) \
            X(Eupatorus, 20) X(Carabus, 21) X(Nemopteridae, 22) X(Notodontidae, 23) X(Actias, 24)            \
                X(Thornbug, 25) X(Reduviidae, 26) X(Anisocelis, 27) X(Ladybug, 1000)
// clang-format on
MORU_DEFINE_ENUM(InsectType, MORU_INSECT_TYPE_)

#define MORU_PARTS_TYPE_(X) X(Leg, 0) X(Head, 1) X(Eye, 2) X(Body, 3) X(Other, 4)
MORU_DEFINE_ENUM(PartsType, MORU_PARTS_TYPE_)

// clang-format off
#define MORU_PRODUCTS_TYPE_(X)                                                                               \
    X(None, 0)                                                                                               \
    X(OffLinePlant, 1)                                                                                       \
    X(OffLineMeat, 2)                                                                                        \
    X(Diamond, 3)                                                                                            \
    X(AntSpeed, 4)                                                                                           \
    X(UpgradeSpeed, 5)                                                                                       \
    X(DoubleCarryCapacity, 6)                                                                                \
    X(MonthlyCard, 423) X(UltraMonthlyCard, 424) X(DailyOffer, 425) X(WeeklyOffer, 426) X(NewbieOffer, 427)  \
        X(LimitedTimeOffer, 428) X(BoostPack, 429) X(FirstPurchasePack, 430) X(EggsDiscountPack, 431)        \
            X(StrongestPartners, 432) X(Egg, 433)
// clang-format on
MORU_DEFINE_ENUM(ProductsType, MORU_PRODUCTS_TYPE_)

#define MORU_PAY_TYPE_(X) X(Diamond, 0) X(Dollar, 1) X(Free, 2) X(None, 3)
MORU_DEFINE_ENUM(PayType, MORU_PAY_TYPE_)

#define MORU_PATH_NODE_TYPE_(X) X(None, 0) X(Normal, 1) X(BridgeAI, 2)
MORU_DEFINE_ENUM(PathNodeType, MORU_PATH_NODE_TYPE_)

// clang-format off
#define MORU_BUFF_TARGET_(X)                                                                                 \
    X(ShortAnt, 0) X(RemoteAnt, 1) X(Enemy, 2) X(AllSoldierAnt, 3) X(AllSpecialAnt, 4)
// clang-format on
MORU_DEFINE_ENUM(BuffTarget, MORU_BUFF_TARGET_)

// clang-format off
#define MORU_LINEUP_TYPE_(X)                                                                                 \
    X(ConjuredHealth, 0)                                                                                     \
    X(Blessing, 1)                                                                                           \
    X(JediSurvive, 2)                                                                                        \
    X(AngerPower, 3)                                                                                         \
    X(TenThousandArrows, 4) X(Recovery, 5) X(SkyThunder, 6) X(Resurrection, 7) X(Counterattack, 8)
// clang-format on
MORU_DEFINE_ENUM(LineupType, MORU_LINEUP_TYPE_)

#define MORU_OCCUPY_CARD_TYPE_(X) X(None, 0) X(CD, 1) X(FightStart, 2) X(FightFinish, 3) X(ResetFightStart, 4)
MORU_DEFINE_ENUM(OccupyCardType, MORU_OCCUPY_CARD_TYPE_)

// clang-format off
#define MORU_LEVEL_CARD_AWARD_TYPE_(X)                                                                       \
    X(specialAnt, 0) X(bossInsect, 1) X(skillBuff, 2) X(soldiers, 3) X(Other, 4)
// clang-format on
MORU_DEFINE_ENUM(LevelCardAwardType, MORU_LEVEL_CARD_AWARD_TYPE_)

// clang-format off
#define MORU_GUIDE_TRIGGER_EVENT_TYPE_(X)                                                                    \
    X(none, 0)                                                                                               \
    X(enterGame, 1)                                                                                          \
    X(openUI, 2)                                                                                             \
    X(mainUITaskStateChange, 3)                                                                              \
    X(canHatch, 4)                                                                                           \
    X(hallFoodChange, 5)                                                                                     \
    X(DigRoom, 6)                                                                                            \
    X(closeUI, 7) X(hatchFinish, 8) X(sceneStateChange, 9) X(createMonster, 10) X(invadePlunder, 11)         \
        X(OccupyPass, 12) X(TaskFinish, 13) X(ItemNumChange, 14) X(ReceiveTaskNode, 15)
// clang-format on
MORU_DEFINE_ENUM(GuideTriggerEventType, MORU_GUIDE_TRIGGER_EVENT_TYPE_)

// clang-format off
#define MORU_GAME_TIPS_TYPE_(X)                                                                              \
    X(Upgrade, 0)                                                                                            \
    X(FoodFull, 1)                                                                                           \
    X(MeatFull, 2) X(LayEgg, 3) X(TrainAnt, 4) X(KillMonster, 5) X(DigBuild, 6) X(SoldierAntCollect, 7)
// clang-format on
MORU_DEFINE_ENUM(GameTipsType, MORU_GAME_TIPS_TYPE_)

// clang-format off
#define MORU_CAMERA_MOVE_TYPE_(X)                                                                            \
    X(None, 0) X(leftAndright, 1) X(upAndDown, 2) X(dragMouse, 3) X(dragMouseXY, 4) X(dragMouseXZ, 5)
// clang-format on
MORU_DEFINE_ENUM(CameraMoveType, MORU_CAMERA_MOVE_TYPE_)

#define MORU_MAIN_UI_ANI_STYLE_(X) X(None, 0) X(BackAll, 1) X(OutAll, 2) X(OutLeftRight, 3) X(HideUIEff, 4)
MORU_DEFINE_ENUM(MainUIAniStyle, MORU_MAIN_UI_ANI_STYLE_)

} // namespace Moru
