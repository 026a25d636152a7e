/*
 * Defines the fifteen room row classes from the header's row list.
 */
#include "tables/rows/RoomLevelRows.h"

namespace Moru::Rows {
MORU_ROOM_LEVEL_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
