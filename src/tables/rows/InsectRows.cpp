/*
 * Defines the insect row classes from the header's own row list.
 */
#include "tables/rows/InsectRows.h"

namespace Moru::Rows {
MORU_INSECT_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
