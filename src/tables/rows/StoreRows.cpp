/*
 * Expands the store row list with MORU_DATA_ROW_IMPL, complementing the header's MORU_DATA_ROW.
 */
#include "tables/rows/StoreRows.h"

namespace Moru::Rows {
MORU_STORE_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
