/*
 * Builds fifteen row classes from only two column lists: ten rooms and warehouses use the general
 * shape, five mines the other. Both shapes have fifteen columns in the same order and differ in
 * three of them. AwardId01 and AwardId02 become AwardItemId01 and AwardItemId02, and the text
 * column SuperRewardId becomes the int SuperRewardItemId. Code meant for both shapes can therefore
 * share the time, conditions and amounts, but has to treat the reward ids separately. A column
 * needed in all fifteen tables has to be added to both lists.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Level tables of the nest rooms: row L describes the upgrade from level L to L + 1.
namespace Moru::Rows {

// For a room at level 3, row 3 holds the UpTime, conditions and gains of the step to level 4; row
// 4 already belongs to the next step. Conditions and gains are pairs tied by number: for 02, the
// group ConditionId leads to ConditionId02 and the group ConditionNum to ConditionNum02. The ids
// in these groups are ints, but the amounts are text and need converting before they are compared
// with a stock. SuperRewardId and SuperReward have no number, so a loop over the award groups does
// not reach them. A change here reaches ten classes at once.
#define MORU_DR_ROOM_LEVEL_(C, G)                                                                            \
    C(int, UpTime)                                                                                           \
    C(int, ConditionId01)                                                                                    \
    C(std::string, ConditionNum01)                                                                           \
    C(int, ConditionId02)                                                                                    \
    C(std::string, ConditionNum02)                                                                           \
    C(int, AwardId01)                                                                                        \
    C(std::string, AwardNum01)                                                                               \
    C(int, AwardId02)                                                                                        \
    C(std::string, AwardNum02)                                                                               \
    C(std::string, SuperRewardId)                                                                            \
    C(std::string, SuperReward)                                                                              \
    C(std::string, DoubleReward)                                                                             \
    C(std::string, UnlockDecorate)                                                                           \
    C(std::string, UnlockCount)                                                                              \
    C(std::string, DecorateName)                                                                             \
    G(int, ConditionId) G(std::string, ConditionNum) G(int, AwardId) G(std::string, AwardNum)

// The five mines: the room shape with item ids for the gains and an int super reward.
#define MORU_DR_ROOM_MINE_(C, G)                                                                             \
    C(int, UpTime)                                                                                           \
    C(int, ConditionId01)                                                                                    \
    C(std::string, ConditionNum01)                                                                           \
    C(int, ConditionId02)                                                                                    \
    C(std::string, ConditionNum02)                                                                           \
    C(int, AwardItemId01)                                                                                    \
    C(std::string, AwardNum01)                                                                               \
    C(int, AwardItemId02)                                                                                    \
    C(std::string, AwardNum02)                                                                               \
    C(int, SuperRewardItemId)                                                                                \
    C(std::string, SuperReward)                                                                              \
    C(std::string, DoubleReward)                                                                             \
    C(std::string, UnlockDecorate)                                                                           \
    C(std::string, UnlockCount)                                                                              \
    C(std::string, DecorateName)                                                                             \
    G(int, ConditionId) G(std::string, ConditionNum) G(int, AwardItemId) G(std::string, AwardNum)

// The row classes of this file, for the declarations, the definitions and the registry.
#define MORU_ROOM_LEVEL_ROWS(X)                                                                              \
    X(DRRoomHall, MORU_DR_ROOM_LEVEL_)                                                                       \
    X(DRRoomQueen, MORU_DR_ROOM_LEVEL_)                                                                      \
    X(DRRoomHatch, MORU_DR_ROOM_LEVEL_)                                                                      \
    X(DRRoomMedical, MORU_DR_ROOM_LEVEL_)                                                                    \
    X(DRRoomTrainCamp, MORU_DR_ROOM_LEVEL_)                                                                  \
    X(DRRoomSoldierAnt, MORU_DR_ROOM_LEVEL_)                                                                 \
    X(DRRoomWorkAnt, MORU_DR_ROOM_LEVEL_)                                                                    \
    X(DRPlantWarehouse, MORU_DR_ROOM_LEVEL_)                                                                 \
    X(DRMeatWarehouse, MORU_DR_ROOM_LEVEL_)                                                                  \
    X(DRRoomSpecialAntHatch, MORU_DR_ROOM_LEVEL_)                                                            \
    X(DRRoomMine01Fire, MORU_DR_ROOM_MINE_)                                                                  \
    X(DRRoomMine02Ice, MORU_DR_ROOM_MINE_)                                                                   \
    X(DRRoomMine03Poison, MORU_DR_ROOM_MINE_)                                                                \
    X(DRRoomMine04Electric, MORU_DR_ROOM_MINE_)                                                              \
    X(DRRoomMine05Physical, MORU_DR_ROOM_MINE_)

// The mine classes are numbered Fire, Ice, Poison, Electric, Physical, while the mine columns of
// the rebirth factors have Physical before Electric. A mine number thus cannot serve as a position
// among those columns: 4 is Electric here, but the fourth mine factor there is Physical. Going by
// name avoids the mix-up. Classes that share a shape are still separate types, so common code over
// several rooms has to be a template or go through something they have in common.
MORU_ROOM_LEVEL_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows
