/*
 * Expands the implementation macro for each merged record from its column list.
 */
#include "tables/MergedRows.h"

namespace Moru {
MORU_RECORD_IMPL(DRRoomMine, MORU_DR_ROOM_MINE_RECORD_)
MORU_RECORD_IMPL(DRTask, MORU_DR_TASK_RECORD_)
MORU_RECORD_IMPL(DRCrystalProperty, MORU_DR_CRYSTAL_PROPERTY_RECORD_)
} // namespace Moru
