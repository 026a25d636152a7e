/*
 * Joins the elements of a vector or map with commas, each turned into text by FormatArg and added
 * by AppendText. A null pointer gives no value while an empty collection gives an empty string, so
 * callers can tell the two apart.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Format.h"

namespace Moru {

// Arrays, lists and dictionaries as one line of text; none for a missing collection.
class ToStringUtility {
public:
    // "1,2,3".
    template <class T> static std::optional<std::string> ArrayToString(const std::vector<T>* array) {
        if (!array) return std::nullopt;
        std::string out;
        for (size_t i = 0; i < array->size(); ++i) {
            AppendText(out, FormatArg((*array)[i]));
            // Only an element with another after it gets a comma, so three elements have two.
            if (i + 1 < array->size()) out += ',';
        }
        return out;
    }
    template <class T> static std::optional<std::string> ListToString(const std::vector<T>* array) {
        return ArrayToString(array);
    }
    // "{a,1},{b,2}" in the dictionary's order.
    template <class Map> static std::optional<std::string> DictionaryToString(const Map* dictionary) {
        if (!dictionary) return std::nullopt;
        std::string out;
        bool first = true;
        for (const auto& [key, value] : *dictionary) {
            // The range loop has no index to show which pair is last, so the comma goes before
            // each pair except the first.
            if (!first) out += ',';
            first = false;
            out += '{';
            AppendText(out, FormatArg(key));
            out += ',';
            AppendText(out, FormatArg(value));
            out += '}';
        }
        return out;
    }
};

} // namespace Moru
