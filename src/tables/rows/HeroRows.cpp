/*
 * Expands the hero list with MORU_DATA_ROW_IMPL, once per row class.
 */
#include "tables/rows/HeroRows.h"

namespace Moru::Rows {
MORU_HERO_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
