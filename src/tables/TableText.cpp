/*
 * Cuts the text of a table cell into pieces at a separator and reads such a list as integers;
 * "3||x" split at '|' gives 3 and 0.
 */
#include "tables/TableText.h"

#include "tables/DataRowCells.h"

namespace Moru::TableText {

// The pieces are views into text, so the caller must keep that text alive while using them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<int> ReadIntList(std::string_view text, char separator) {
    std::vector<int> out;
    for (std::string_view piece : Split(text, separator)) {
        int32_t v = 0;
        if (!Cell::TryParseInt32(piece, v)) v = 0;
        out.push_back(v);
    }
    return out;
}

} // namespace Moru::TableText
