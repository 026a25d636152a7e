#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/NumberParse.h"

namespace Moru {

namespace detail {
bool ParseBoolText(std::string_view text);

// The general conversion of a text piece to T; a piece that does not convert throws.
template <class T> T ConvertText(std::string_view piece) {
    if constexpr (std::is_same_v<T, std::string>)
        return std::string(piece);
    else if constexpr (std::is_same_v<T, bool>)
        return ParseBoolText(piece);
    else if constexpr (std::is_same_v<T, char>) {
        if (piece.size() != 1) throw FormatException("String must be exactly one character long.");
        return piece[0];
    } else if constexpr (std::is_same_v<T, float>)
        return ParseFloat(piece);
    else if constexpr (std::is_same_v<T, double>)
        return ParseDouble(piece);
    else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        const int64_t v = ParseInt64(piece);
        if (v < int64_t(std::numeric_limits<T>::min()) || v > int64_t(std::numeric_limits<T>::max()))
            throw OverflowException("Value was either too large or too small for the type.");
        return T(v);
    } else if constexpr (std::is_integral_v<T>)
        return T(ParseInt64(piece));
    else
        static_assert(sizeof(T) == 0, "no text conversion for this type");
}
} // namespace detail

// Typed arrays, lists, vectors and a key-value map from separated texts, and the reverse.
// Nullable arrays are passed by pointer; "none" results are empty optionals.
class ConvertUtils {
public:
    // None for an empty text; otherwise every piece (empty ones too) converted to T.
    template <class T>
    static std::optional<std::vector<T>> StringToAnyTypeArray(std::string_view str, char split) {
        if (str.empty()) return std::nullopt;
        std::vector<T> out;
        for (std::string_view piece : Ascii::Split(str, std::string_view(&split, 1), true))
            out.push_back(detail::ConvertText<T>(piece));
        return out;
    }
    template <class T>
    static std::optional<std::vector<T>> StringToAnyTypeList(std::string_view str, char split) {
        return StringToAnyTypeArray<T>(str, split);
    }

    template <class T>
    static std::optional<std::string> AnyTypeArrayToString(const std::vector<T>* tArray,
                                                           std::string_view split) {
        if (!tArray) return std::nullopt;
        std::string out;
        for (size_t i = 0; i < tArray->size(); ++i) {
            if (i > 0) out += split;
            AppendText(out, FormatArg((*tArray)[i]));
        }
        return out;
    }
    template <class T>
    static std::optional<std::string> AnyTypeListToString(const std::vector<T>* tList,
                                                          std::string_view split) {
        return AnyTypeArrayToString(tList, split);
    }
    template <class T>
    static std::optional<std::vector<std::string>> AnyTypeArrayToStringArray(const std::vector<T>* tArray) {
        if (!tArray) return std::nullopt;
        std::vector<std::string> out;
        for (const T& e : *tArray)
            out.push_back(ToText(FormatArg(e)));
        return out;
    }
    template <class T> static std::optional<std::vector<T>> AnyTypeArrayToList(const std::vector<T>* tArray) {
        if (!tArray) return std::nullopt;
        return *tArray;
    }
    template <class T>
    static std::vector<T> AnyTypeArrayAddItem(const std::vector<T>* array, const T& newItem) {
        std::vector<T> out = array ? *array : std::vector<T>{};
        out.push_back(newItem);
        return out;
    }
    template <class T> static bool AnyTypeArrayContainItem(const std::vector<T>* array, const T& item) {
        return array && std::find(array->begin(), array->end(), item) != array->end();
    }
    // The elements not equal to oldItem, in order.
    template <class T>
    static std::optional<std::vector<T>> AnyTypeArrayRemoveItem(const std::vector<T>* array,
                                                                const T& oldItem) {
        if (!array) return std::nullopt;
        std::vector<T> out;
        for (const T& e : *array)
            if (!(e == oldItem)) out.push_back(e);
        return out;
    }
    // The array itself when the index lies outside it.
    template <class T>
    static std::optional<std::vector<T>> AnyTypeArrayRemoveItemByIndex(const std::vector<T>* array,
                                                                       int index) {
        if (!array) return std::nullopt;
        std::vector<T> out = *array;
        if (index >= 0 && size_t(index) < out.size()) out.erase(out.begin() + index);
        return out;
    }
    template <class T> static void AnyTypeListRemoveItem(std::vector<T>& list, const T& oldItem) {
        auto it = std::find(list.begin(), list.end(), oldItem);
        if (it != list.end()) list.erase(it);
    }

    // haveBrackets: the first and the last character are dropped first.
    static glm::vec3 StringToVector3(std::string_view str, char split, bool haveBrackets);
    static glm::vec2 StringToVector2(std::string_view str, char split, bool haveBrackets);
    // "(1,2,3)|(4,5,6)" with split '|' and vectorSplit ',' gives two vectors.
    static std::optional<std::vector<glm::vec3>> StringToVector3Array(std::string_view str, char split,
                                                                      char vectorSplit);
    // "{a:1,b:2}" with ',', '{' and '}' gives a -> 1, b -> 2; '\0' trims nothing. Items are
    // "key:value"; an item without ':' is skipped with an error line.
    static std::map<std::string, std::string> ToDictionary(std::string_view content, char splite,
                                                           char leftTirm, char rightTirm);
};

} // namespace Moru
