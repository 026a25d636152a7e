#include "platform/Json.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace platform::json {

namespace {
constexpr char Hex[] = "0123456789abcdef";

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0xC2) return 0;
    if (c < 0xE0) {
        len = 2;
        cp = c & 0x1F;
    } else if (c < 0xF0) {
        len = 3;
        cp = c & 0x0F;
    } else if (c < 0xF5) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

template <class F> size_t ShortestText(char* buf, size_t size, F value) {
    auto r = std::to_chars(buf, buf + size, value);
    size_t len = size_t(r.ptr - buf);
    // The save text marks every float as one: 3 is "3.0".
    bool marked = false; // a point or an exponent; the text is a few bytes long
    for (size_t i = 0; i < len; ++i)
        marked |= buf[i] == '.' || buf[i] == 'e';
    if (!marked) {
        buf[len++] = '.';
        buf[len++] = '0';
    }
    return len;
}
} // namespace

void TextOut::Grow(size_t n) {
    // Within the string's room a small step, since a resize clears what it adds (a save
    // writes into the last save's string, as long as the text give or take a few bytes);
    // beyond it, double.
    const size_t want = m_Len + n + 4096;
    m_String.resize(want <= m_String.capacity() ? want : std::max(m_Cap * 2, want));
    m_Data = m_String.data();
    m_Cap = m_String.size();
}

namespace {
// Bytes that go into a JSON string as they are.
constexpr std::array<bool, 256> MakePlainBytes() {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[size_t(c)] = c != '"' && c != '\\';
    return t;
}
constexpr std::array<bool, 256> kPlainByte = MakePlainBytes();
} // namespace

// True when one of the eight bytes needs an escape: below 0x20, '"', '\\' or 0x80 and up.
// Each test sets a byte's top bit exactly for the bytes it looks for.
inline bool AnyEscapeByte(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull, tops = 0x8080808080808080ull;
    const uint64_t low = (w & ~tops) + ones * (0x80 - 0x20); // top bit set: low seven bits >= 0x20
    const uint64_t quote = (w ^ (ones * '"')) & ~tops;
    const uint64_t slash = (w ^ (ones * '\\')) & ~tops;
    // (x + 0x7f) sets the top bit of every byte of x that is not zero.
    const uint64_t notQuote = quote + ones * 0x7f, notSlash = slash + ones * 0x7f;
    return ((w | ~low | ~notQuote | ~notSlash) & tops) != 0;
}

void TextOut::String(std::string_view s) {
    // Most texts need no escape: they are copied as they are looked at, in words of eight
    // (or four) bytes, into room taken up front, the last word overlapping the one before
    // rather than going byte by byte; a text that needs an escape is written again escaped.
    const size_t n = s.size();
    char* p = Room(n + 2);
    p[0] = '"';
    const char* from = s.data();
    char* to = p + 1;
    if (n >= 8) {
        uint64_t w;
        for (size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&w, from + i, 8);
            if (AnyEscapeByte(w)) return StringEscaped(s);
            std::memcpy(to + i, &w, 8);
        }
        std::memcpy(&w, from + n - 8, 8);
        if (AnyEscapeByte(w)) return StringEscaped(s);
        std::memcpy(to + n - 8, &w, 8);
    } else if (n >= 4) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        if (AnyEscapeByte(uint64_t(head) | uint64_t(tail) << 32)) return StringEscaped(s);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else {
        for (size_t i = 0; i < n; ++i) {
            if (!kPlainByte[static_cast<unsigned char>(from[i])]) return StringEscaped(s);
            to[i] = from[i];
        }
    }
    p[n + 1] = '"';
    m_Len += n + 2;
}

void TextOut::StringEscaped(std::string_view s) {
    Raw('"');
    size_t run = 0; // start of the bytes that need no escape
    auto flush = [&](size_t end) { Raw(s.substr(run, end - run)); };
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) continue;
        if (c >= 0x80) {
            size_t len = Utf8Length(s, i);
            if (len) {
                // U+0085, U+2028 and U+2029 end lines in some readers; they are escaped.
                uint32_t cp = 0;
                if (len == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) == 0x85) cp = 0x85;
                if (len == 3 && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80) {
                    auto c2 = static_cast<unsigned char>(s[i + 2]);
                    if (c2 == 0xA8 || c2 == 0xA9) cp = 0x2000 + c2 - 0x80;
                }
                if (!cp) {
                    i += len - 1;
                    continue;
                }
                flush(i);
                char esc[6] = {
                    '\\', 'u', Hex[(cp >> 12) & 15], Hex[(cp >> 8) & 15], Hex[(cp >> 4) & 15], Hex[cp & 15]};
                Raw(std::string_view(esc, 6));
                i += len - 1;
                run = i + 1;
                continue;
            }
            // Bytes that are not UTF-8 cannot be carried in JSON text: replaced.
            flush(i);
            Raw(std::string_view("\xEF\xBF\xBD", 3));
            run = i + 1;
            continue;
        }
        flush(i);
        run = i + 1;
        switch (c) {
        case '"':
            Raw(std::string_view("\\\"", 2));
            break;
        case '\\':
            Raw(std::string_view("\\\\", 2));
            break;
        case '\b':
            Raw(std::string_view("\\b", 2));
            break;
        case '\f':
            Raw(std::string_view("\\f", 2));
            break;
        case '\n':
            Raw(std::string_view("\\n", 2));
            break;
        case '\r':
            Raw(std::string_view("\\r", 2));
            break;
        case '\t':
            Raw(std::string_view("\\t", 2));
            break;
        default: {
            char esc[6] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
            Raw(std::string_view(esc, 6));
        }
        }
    }
    flush(s.size());
    Raw('"');
}

void TextOut::IntDigits(int64_t n) {
    char* p = Room(24);
    m_Len += size_t(std::to_chars(p, p + 24, n).ptr - p);
}

void TextOut::UInt(uint64_t n) {
    char* p = Room(24);
    m_Len += size_t(std::to_chars(p, p + 24, n).ptr - p);
}

void TextOut::Float(float f) {
    // Positions and additions of a save are mostly a plain zero.
    if (f == 0.f && !std::signbit(f)) return Raw(std::string_view("0.0", 3));
    if (!std::isfinite(f)) return Null();
    char* p = Room(64);
    m_Len += ShortestText(p, 62, f);
}

void TextOut::Double(double d) {
    if (d == 0.0 && !std::signbit(d)) return Raw(std::string_view("0.0", 3));
    if (!std::isfinite(d)) return Null();
    char* p = Room(64);
    m_Len += ShortestText(p, 62, d);
}

std::string FloatText(float value) {
    if (!std::isfinite(value)) return "null";
    char buf[64];
    return std::string(buf, ShortestText(buf, 62, value));
}

std::string DoubleText(double value) {
    if (!std::isfinite(value)) return "null";
    char buf[64];
    return std::string(buf, ShortestText(buf, 62, value));
}

std::string PathFrame::Text() const {
    std::vector<const PathFrame*> chain;
    for (const PathFrame* f = this; f; f = f->parent)
        chain.push_back(f);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PathFrame* f = *it;
        if (f->index >= 0) {
            out += "[" + std::to_string(f->index) + "]";
        } else if (!f->name.empty()) {
            if (!out.empty()) out += ".";
            out += f->name;
        }
    }
    return out.empty() ? std::string("value") : out;
}

void ReadContext::Error(const PathFrame* at, const std::string& what) {
    constexpr int MaxLogged = 20;
    std::string where = at ? at->Text() : std::string("value");
    if (errors == 0) firstError = where + ": " + what;
    if (errors < MaxLogged) engine::Log::Error("JSON text " + where + ": " + what + " (the default is kept)");
    if (errors == MaxLogged) engine::Log::Error("JSON text: more problems follow; not logged one by one");
    ++errors;
}

std::string DescribeNode(const JsonNode& n) {
    switch (n.kind) {
    case JsonNode::Null:
        return "null";
    case JsonNode::False:
        return "false";
    case JsonNode::True:
        return "true";
    case JsonNode::Number:
        return "number " + std::string(n.text.substr(0, 40));
    case JsonNode::String:
        return "text \"" + std::string(n.text.substr(0, 40)) + (n.text.size() > 40 ? "...\"" : "\"");
    case JsonNode::Array:
        return "a list";
    case JsonNode::Object:
        return "an object";
    }
    return "a value";
}

bool ParseInt64(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseUInt64(std::string_view text, uint64_t& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

namespace detail {
void LogUnreadable(std::string_view context, const std::string& error) {
    engine::Log::Error("JSON text" + (context.empty() ? std::string() : " '" + std::string(context) + "'") +
                       " cannot be read: " + error);
}
} // namespace detail

} // namespace platform::json
