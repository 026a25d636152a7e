#pragma once
#include "tables/DataRow.h"

// Plain records that a table manager fills from one of several tables of one shape, by
// copying the properties of the same name.
namespace Moru {

// A mine level row, from RoomMine01Fire .. RoomMine05Physical (the Id included).
#define MORU_DR_ROOM_MINE_RECORD_(C, G)                                                                      \
    C(int, Id)                                                                                               \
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
    C(std::string, DecorateName)
MORU_RECORD(DRRoomMine, MORU_DR_ROOM_MINE_RECORD_)

// A task of any live task list (TaskMain, TaskGrowth, TaskIntegral), the Id included.
#define MORU_DR_TASK_RECORD_(C, G)                                                                           \
    C(int, Id)                                                                                               \
    C(int, HandlerType)                                                                                      \
    C(int, ChildrenTaskTypeId)                                                                               \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, TaskTarget)                                                                               \
    C(std::string, Award01)                                                                                  \
    C(std::string, Award02)                                                                                  \
    C(std::string, Award03)                                                                                  \
    C(int, Sequence)                                                                                         \
    C(int, WorldId)
MORU_RECORD(DRTask, MORU_DR_TASK_RECORD_)

// One element level, from SpAntPropertyFire .. SpAntPropertyElectric.
#define MORU_DR_CRYSTAL_PROPERTY_RECORD_(C, G)                                                               \
    C(int, AtkRate)                                                                                          \
    C(int, DefRate)                                                                                          \
    C(std::string, MatNum)
MORU_RECORD(DRCrystalProperty, MORU_DR_CRYSTAL_PROPERTY_RECORD_)

} // namespace Moru
