/*
 * Expands the forest list with MORU_DATA_ROW_IMPL, once per row class.
 */
#include "tables/rows/ForestRows.h"

namespace Moru::Rows {
MORU_FOREST_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
