#pragma once
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

// Letter case and white space of the texts the game reads (numbers, table cells, names),
// which are ASCII where these rules matter; the machine's locale never plays a part.
namespace Moru::Ascii {

// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

constexpr std::string_view Trim(std::string_view t) {
    while (!t.empty() && IsWhite(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsWhite(t.back()))
        t.remove_suffix(1);
    return t;
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Calls f(piece) for the pieces between any of the separator characters, in order; empty
// pieces (doubled, leading or trailing separators) only when keepEmpty. An f that returns
// a bool stops the walk with false. Returns the pieces f was called with. No list is
// made: for cells read in play.
template <class F>
size_t EachPiece(std::string_view text, std::string_view separators, bool keepEmpty, F&& f) {
    size_t start = 0, count = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            if (keepEmpty || i > start) {
                ++count;
                if constexpr (std::is_same_v<std::invoke_result_t<F&, std::string_view>, bool>) {
                    if (!f(text.substr(start, i - start))) return count;
                } else {
                    f(text.substr(start, i - start));
                }
            }
            start = i + 1;
        }
    }
    return count;
}

// The pieces of EachPiece as a list.
inline std::vector<std::string_view> Split(std::string_view text, std::string_view separators,
                                           bool keepEmpty) {
    std::vector<std::string_view> out;
    EachPiece(text, separators, keepEmpty, [&](std::string_view piece) { out.push_back(piece); });
    return out;
}

} // namespace Moru::Ascii
