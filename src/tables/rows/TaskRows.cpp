/*
 * Expands the task row list with MORU_DATA_ROW_IMPL, complementing the header's MORU_DATA_ROW.
 */
#include "tables/rows/TaskRows.h"

namespace Moru::Rows {
MORU_TASK_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
