/*
 * Defines the five shell row classes from the header's row list.
 */
#include "tables/rows/ShellRows.h"

namespace Moru::Rows {
MORU_SHELL_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
