/*
 * Defines both dictionary row classes, which share one column list.
 */
#include "tables/rows/LanguageRows.h"

namespace Moru::Rows {
MORU_LANGUAGE_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
