/*
 * Expands the guide list with MORU_DATA_ROW_IMPL, once per row class.
 */
#include "tables/rows/GuideRows.h"

namespace Moru::Rows {
MORU_GUIDE_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
