/*
 * Expands the train-buff row list with MORU_DATA_ROW_IMPL, complementing the header's
 * MORU_DATA_ROW.
 */
#include "tables/rows/TrainBuffRows.h"

namespace Moru::Rows {
MORU_TRAIN_BUFF_ROWS(MORU_DATA_ROW_IMPL)
} // namespace Moru::Rows
