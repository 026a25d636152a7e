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

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

template <class F> size_t ShortestText(char* buf, size_t size, F value) {
    auto r = std::to_chars(buf, buf + size, value);
    size_t len = size_t(r.ptr - buf);
    // The save text marks every float as one: 3 is "3.0".
    if (!std::memchr(buf, '.', len) && !std::memchr(buf, 'e', len)) {
        buf[len++] = '.';
        buf[len++] = '0';
    }
    return len;
}
} // namespace

void TextOut::Grow(TextBuffer& b, size_t n) {
    const size_t capacity = std::max(b.m_Capacity * 2, b.m_Length + n + 4096);
    std::unique_ptr<char[]> bigger(new char[capacity]); // not cleared: written before read
    if (b.m_Length) std::memcpy(bigger.get(), b.m_Data.get(), b.m_Length);
    b.m_Data = std::move(bigger);
    b.m_Capacity = capacity;
}

void TextOut::Grow(size_t n) {
    m_Buffer->m_Length = m_Len;
    Grow(*m_Buffer, n);
    m_Data = m_Buffer->m_Data.get();
    m_Cap = m_Buffer->m_Capacity;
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

void TextOut::String(std::string_view s) {
    // Most texts need no escape: one look and one copy.
    size_t plain = 0;
    while (plain < s.size() && kPlainByte[static_cast<unsigned char>(s[plain])])
        ++plain;
    if (plain == s.size()) {
        char* p = Room(s.size() + 2);
        p[0] = '"';
        std::memcpy(p + 1, s.data(), s.size());
        p[s.size() + 1] = '"';
        m_Len += s.size() + 2;
        return;
    }
    StringEscaped(s);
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

void TextOut::Int(int64_t n) {
    char* p = Room(24);
    m_Len += size_t(std::to_chars(p, p + 24, n).ptr - p);
}

void TextOut::UInt(uint64_t n) {
    char* p = Room(24);
    m_Len += size_t(std::to_chars(p, p + 24, n).ptr - p);
}

void TextOut::Float(float f) {
    if (!std::isfinite(f)) return Null();
    char* p = Room(64);
    m_Len += ShortestText(p, 62, f);
}

void TextOut::Double(double d) {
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

// ---------------------------------------------------------------- parsing

class JsonParser {
public:
    static constexpr int MaxDepth = JsonDoc::MaxDepth;

    JsonParser(std::string_view text, JsonDoc& doc) : m_Text(text), m_Doc(doc) {}

    bool Run(std::string& error) {
        m_Doc.m_Nodes.clear();
        m_Doc.m_Decoded.clear();
        // A rough guess keeps the node array from growing many times.
        m_Doc.m_Nodes.reserve(m_Text.size() / 12 + 4);
        SkipSpace();
        if (!Value(0)) {
            error = m_Error + " at byte " + std::to_string(m_Pos);
            return false;
        }
        SkipSpace();
        if (m_Pos != m_Text.size()) {
            error = "unexpected text after the value at byte " + std::to_string(m_Pos);
            return false;
        }
        return true;
    }

private:
    bool Fail(const char* what) {
        if (m_Error.empty()) m_Error = what;
        return false;
    }
    void SkipSpace() {
        while (m_Pos < m_Text.size()) {
            char c = m_Text[m_Pos];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') break;
            ++m_Pos;
        }
    }
    uint32_t NewNode(JsonNode::Kind kind) {
        m_Doc.m_Nodes.push_back(JsonNode{});
        m_Doc.m_Nodes.back().kind = kind;
        return uint32_t(m_Doc.m_Nodes.size()); // index + 1
    }
    JsonNode& Node(uint32_t index1) { return m_Doc.m_Nodes[index1 - 1]; }

    bool Value(int depth) {
        if (m_Pos >= m_Text.size()) return Fail("the text ends where a value belongs");
        char c = m_Text[m_Pos];
        switch (c) {
        case '{':
            return ObjectValue(depth);
        case '[':
            return ArrayValue(depth);
        case '"': {
            uint32_t n = NewNode(JsonNode::String);
            std::string_view s;
            if (!StringToken(s)) return false;
            Node(n).text = s;
            return true;
        }
        case 't':
            return Literal("true", JsonNode::True);
        case 'f':
            return Literal("false", JsonNode::False);
        case 'n':
            return Literal("null", JsonNode::Null);
        default:
            if (c == '-' || (c >= '0' && c <= '9')) return NumberValue();
            return Fail("unexpected character");
        }
    }

    bool Literal(std::string_view word, JsonNode::Kind kind) {
        if (m_Text.substr(m_Pos, word.size()) != word) return Fail("unknown word");
        m_Pos += word.size();
        NewNode(kind);
        return true;
    }

    bool NumberValue() {
        size_t start = m_Pos;
        bool integral = true;
        if (m_Text[m_Pos] == '-') ++m_Pos;
        auto digits = [&] {
            size_t s = m_Pos;
            while (m_Pos < m_Text.size() && m_Text[m_Pos] >= '0' && m_Text[m_Pos] <= '9')
                ++m_Pos;
            return m_Pos - s;
        };
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == '0') {
            ++m_Pos;
        } else if (digits() == 0) {
            return Fail("a number without digits");
        }
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == '.') {
            ++m_Pos;
            integral = false;
            if (digits() == 0) return Fail("a number without digits after its point");
        }
        if (m_Pos < m_Text.size() && (m_Text[m_Pos] == 'e' || m_Text[m_Pos] == 'E')) {
            ++m_Pos;
            integral = false;
            if (m_Pos < m_Text.size() && (m_Text[m_Pos] == '+' || m_Text[m_Pos] == '-')) ++m_Pos;
            if (digits() == 0) return Fail("a number without exponent digits");
        }
        uint32_t n = NewNode(JsonNode::Number);
        Node(n).integral = integral;
        Node(n).text = m_Text.substr(start, m_Pos - start);
        return true;
    }

    bool Hex4(uint32_t& out) {
        if (m_Pos + 4 > m_Text.size()) return Fail("a short \\u escape");
        out = 0;
        for (int k = 0; k < 4; ++k) {
            char h = m_Text[m_Pos++];
            out <<= 4;
            if (h >= '0' && h <= '9')
                out |= uint32_t(h - '0');
            else if (h >= 'a' && h <= 'f')
                out |= uint32_t(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                out |= uint32_t(h - 'A' + 10);
            else
                return Fail("a bad \\u escape");
        }
        return true;
    }

    // Reads a quoted string at m_Pos; the result points into the text when it has no
    // escapes, else into the document's storage.
    bool StringToken(std::string_view& result) {
        ++m_Pos; // opening quote
        size_t start = m_Pos;
        while (m_Pos < m_Text.size()) {
            char c = m_Text[m_Pos];
            if (c == '"') {
                result = m_Text.substr(start, m_Pos - start);
                ++m_Pos;
                return true;
            }
            if (c == '\\') break;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
            ++m_Pos;
        }
        if (m_Pos >= m_Text.size()) return Fail("a string without its closing quote");
        std::string& out = m_Doc.m_Decoded.emplace_back(m_Text.substr(start, m_Pos - start));
        while (m_Pos < m_Text.size()) {
            char c = m_Text[m_Pos++];
            if (c == '"') {
                result = out;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (m_Pos >= m_Text.size()) break;
            char e = m_Text[m_Pos++];
            switch (e) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case '/':
                out.push_back('/');
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                uint32_t cp;
                if (!Hex4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF && m_Pos + 1 < m_Text.size() && m_Text[m_Pos] == '\\' &&
                    m_Text[m_Pos + 1] == 'u') {
                    size_t save = m_Pos;
                    m_Pos += 2;
                    uint32_t lo;
                    if (!Hex4(lo)) return false;
                    if (lo >= 0xDC00 && lo <= 0xDFFF)
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    else
                        m_Pos = save;
                }
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD; // a lone surrogate
                AppendUtf8(out, cp);
                break;
            }
            default:
                return Fail("an unknown escape");
            }
        }
        return Fail("a string without its closing quote");
    }

    bool ArrayValue(int depth) {
        if (depth >= MaxDepth) return Fail("values nested too deep");
        uint32_t self = NewNode(JsonNode::Array);
        ++m_Pos;
        SkipSpace();
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == ']') {
            ++m_Pos;
            return true;
        }
        uint32_t last = 0, count = 0;
        while (true) {
            SkipSpace();
            uint32_t child = uint32_t(m_Doc.m_Nodes.size()) + 1;
            if (!Value(depth + 1)) return false;
            if (last)
                Node(last).next = child;
            else
                Node(self).first = child;
            last = child;
            ++count;
            SkipSpace();
            if (m_Pos >= m_Text.size()) return Fail("a list without its closing bracket");
            char c = m_Text[m_Pos++];
            if (c == ']') break;
            if (c != ',') return Fail("expected ',' or ']' in a list");
        }
        Node(self).count = count;
        return true;
    }

    bool ObjectValue(int depth) {
        if (depth >= MaxDepth) return Fail("values nested too deep");
        uint32_t self = NewNode(JsonNode::Object);
        ++m_Pos;
        SkipSpace();
        if (m_Pos < m_Text.size() && m_Text[m_Pos] == '}') {
            ++m_Pos;
            return true;
        }
        uint32_t last = 0, count = 0;
        while (true) {
            SkipSpace();
            if (m_Pos >= m_Text.size() || m_Text[m_Pos] != '"') return Fail("expected a member name");
            std::string_view key;
            if (!StringToken(key)) return false;
            SkipSpace();
            if (m_Pos >= m_Text.size() || m_Text[m_Pos] != ':')
                return Fail("expected ':' after a member name");
            ++m_Pos;
            SkipSpace();
            uint32_t child = uint32_t(m_Doc.m_Nodes.size()) + 1;
            if (!Value(depth + 1)) return false;
            Node(child).key = key;
            if (last)
                Node(last).next = child;
            else
                Node(self).first = child;
            last = child;
            ++count;
            SkipSpace();
            if (m_Pos >= m_Text.size()) return Fail("an object without its closing brace");
            char c = m_Text[m_Pos++];
            if (c == '}') break;
            if (c != ',') return Fail("expected ',' or '}' in an object");
        }
        Node(self).count = count;
        return true;
    }

    std::string_view m_Text;
    JsonDoc& m_Doc;
    size_t m_Pos = 0;
    std::string m_Error;
};

bool JsonDoc::Parse(std::string_view text, std::string& error) {
    JsonParser p(text, *this);
    return p.Run(error);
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
