/*
 * Expands the colony list with MORU_DATA_ROW_IMPL, once per row class.
 */
#include "tables/rows/ColonyRows.h"

namespace Moru::Rows {
MORU_COLONY_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
