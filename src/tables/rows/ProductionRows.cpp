/*
 * Defines the five production row classes from the header's row list.
 */
#include "tables/rows/ProductionRows.h"

namespace Moru::Rows {
MORU_PRODUCTION_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
