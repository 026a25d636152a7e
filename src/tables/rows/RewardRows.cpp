/*
 * Defines the five reward row classes from the header's row list.
 */
#include "tables/rows/RewardRows.h"

namespace Moru::Rows {
MORU_REWARD_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
