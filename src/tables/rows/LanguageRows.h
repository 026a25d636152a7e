#pragma once
#include "tables/DataRow.h"

// The dictionary file's layout as table rows; the game reads the file as a dictionary.
namespace Moru::Rows {

#define MORU_DR_EXCEL_LANGUAGE_(C, G)                                                                        \
    C(std::string, ChineseSimplified)                                                                        \
    C(std::string, English)

#define MORU_LANGUAGE_ROWS(X)                                                                                \
    X(DRExcelLanguage, MORU_DR_EXCEL_LANGUAGE_)                                                              \
    X(DRExcelLanguageNew, MORU_DR_EXCEL_LANGUAGE_)

MORU_LANGUAGE_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows
