#pragma once
#include <string_view>

namespace framework {

// The lines of a text asset (tables, configuration, dictionary): a line ends at LF, CR LF
// or a lone CR; the last line may have no end, and a text that ends with a line end has
// no empty line after it. fn(line, number) gets each line without its end, numbered from
// 1, and returns false to stop, which ForEachLine then returns.
template <class F> bool ForEachLine(std::string_view text, F&& fn) {
    size_t pos = 0;
    int number = 0;
    // Scans for one byte each (find_first_of would look up the set at every byte); the
    // next LF is kept until passed, so a text of lone CRs is not searched to its end per line.
    size_t lf = text.find('\n');
    while (pos < text.size()) {
        if (lf < pos) lf = text.find('\n', pos);
        size_t end = lf;
        const size_t cr = text.substr(0, lf).find('\r', pos);
        if (cr != std::string_view::npos) end = cr;
        const std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        if (end == std::string_view::npos) {
            pos = text.size();
        } else {
            pos = end + 1;
            if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        }
        if (!fn(line, ++number)) return false;
    }
    return true;
}

// Text as read from a file, without the UTF-8 byte-order mark some editors put first.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

} // namespace framework
