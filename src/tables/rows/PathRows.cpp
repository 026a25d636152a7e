/*
 * Defines the edge and node rows that the header declares.
 */
#include "tables/rows/PathRows.h"

namespace Moru::Rows {
MORU_PATH_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
