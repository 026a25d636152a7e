#pragma once
#include "tables/DataRow.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/RoomLevelRows.h"
#include "tables/rows/TaskRows.h"

// Plain records that a table manager fills from one of several tables of one shape, by
// copying the properties of the same name. Each record is declared from the column list
// of its source tables, so the names and kinds the copy matches can never drift apart.
namespace Moru {

// A mine level row, from RoomMine01Fire .. RoomMine05Physical (the Id included).
#define MORU_DR_ROOM_MINE_RECORD_(C, G) C(int, Id) MORU_DR_ROOM_MINE_(C, G)
MORU_RECORD(DRRoomMine, MORU_DR_ROOM_MINE_RECORD_)

// A task of any live task list (TaskMain, TaskGrowth, TaskIntegral), the Id included.
#define MORU_DR_TASK_RECORD_(C, G) C(int, Id) MORU_DR_TASK_SHAPE_(C, G)
MORU_RECORD(DRTask, MORU_DR_TASK_RECORD_)

// One element level, from SpAntPropertyFire .. SpAntPropertyElectric.
#define MORU_DR_CRYSTAL_PROPERTY_RECORD_(C, G) MORU_DR_SP_ANT_PROPERTY_LEVEL_(C, G)
MORU_RECORD(DRCrystalProperty, MORU_DR_CRYSTAL_PROPERTY_RECORD_)

} // namespace Moru
