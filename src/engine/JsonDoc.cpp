/*
 * Parses a JSON text in one recursive descent and stores the tree as a flat node array in the
 * JsonDoc. Run skips leading space, Value picks a reader by the first character, and the list and
 * object readers call back into Value for their children. Links between nodes are index + 1, so 0
 * means no link and growth of the array breaks none. A reader that meets bad text records the
 * reason through Fail and returns false, which its callers pass straight up. Strings stay views
 * into the text unless an escape forces a decoded copy.
 */
#include "engine/JsonDoc.h"

namespace engine {

namespace {
// Writes a code point as one to four UTF-8 bytes: the lead byte carries the high bits, each later
// byte six more. For 0xE9, the shift by 6 leaves 3 and gives 0xC3, and the low six bits are 0x29
// and give 0xA9. Surrogates must be replaced before the call, as they are not rejected here.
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
} // namespace

// Good for one Run: m_Pos and m_Error are never reset, so JsonDoc::Parse makes a new parser for
// each text.
class JsonParser {
public:
    JsonParser(std::string_view text, JsonDoc& doc, int maxDepth)
        : m_Text(text), m_Doc(doc), m_MaxDepth(maxDepth) {}

    bool Run(std::string& error) {
        // Node references and decoded strings from a previous Parse are invalid from here on, even
        // if the new text fails.
        m_Doc.m_Nodes.clear();
        m_Doc.m_Decoded.clear();
        // A rough guess keeps the node array from growing many times.
        m_Doc.m_Nodes.reserve(m_Text.size() / 12 + 4);
        SkipSpace();
        if (!Value(0)) {
            // m_Pos is where reading stopped, which can be one past the offending character: "[1
            // 2]" reports byte 4, since the list reader has already taken the 2.
            error = m_Error + " at byte " + std::to_string(m_Pos);
            return false;
        }
        SkipSpace();
        // One value must fill the whole text. "01" fails here, because a number takes only the
        // leading 0 and leaves the 1 over.
        if (m_Pos != m_Text.size()) {
            error = "unexpected text after the value at byte " + std::to_string(m_Pos);
            return false;
        }
        return true;
    }

private:
    // Returns false so that a reader can record the reason and leave in one statement. Only the
    // first reason is kept.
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
    // Hands out an index rather than a reference, since a later push_back may move the whole
    // array. Callers look the node up again through Node().
    uint32_t NewNode(JsonNode::Kind kind) {
        m_Doc.m_Nodes.push_back(JsonNode{});
        m_Doc.m_Nodes.back().kind = kind;
        return uint32_t(m_Doc.m_Nodes.size()); // index + 1
    }
    JsonNode& Node(uint32_t index1) { return m_Doc.m_Nodes[index1 - 1]; }

    // Expects m_Pos on the value's first character, so callers skip space first. A value's own
    // node is made before those of its children, which lets the list and object readers know a
    // child's index in advance.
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

    // Compares only as many characters as the word has, so "nullx" passes here and the leftover x
    // fails in the caller.
    bool Literal(std::string_view word, JsonNode::Kind kind) {
        if (m_Text.substr(m_Pos, word.size()) != word) return Fail("unknown word");
        m_Pos += word.size();
        NewNode(kind);
        return true;
    }

    // Checks the form but converts nothing: the node keeps the number as text. "-2.5e3" is stored
    // with integral false, "10" with integral true, and "-" or "1." fails for want of a digit.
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

    // Takes four hex digits, shifting each into the low four bits: "00e9" gives 0xE9. After a
    // failure `out` is not to be used.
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
        // This first loop copies nothing. At a backslash it stops without consuming it, so that
        // the second loop meets the escape itself.
        while (m_Pos < m_Text.size()) {
            char c = m_Text[m_Pos];
            if (c == '"') {
                result = m_Text.substr(start, m_Pos - start);
                ++m_Pos;
                return true;
            }
            if (c == '\\') break;
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // would count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
            ++m_Pos;
        }
        if (m_Pos >= m_Text.size()) return Fail("a string without its closing quote");
        // A deque does not move its elements when one is added at the end, so views into earlier
        // decoded strings stay valid. The copy starts with the plain characters read so far.
        std::string& out = m_Doc.m_Decoded.emplace_back(m_Text.substr(start, m_Pos - start));
        while (m_Pos < m_Text.size()) {
            char c = m_Text[m_Pos++];
            if (c == '"') {
                // The view is taken only now, since each push_back may have moved the characters.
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
        // Only lists and objects test the depth: with a limit of 1, "[1]" parses and "[[1]]"
        // fails.
        if (depth >= m_MaxDepth) return Fail("values nested too deep");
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
            // The index is noted before parsing, since afterwards the last node may be a
            // grandchild. In "[1,[2],3]" the outer list is node 1 and its elements are 2, 3 and 5,
            // because the inner 2 takes node 4.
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
            // After a comma the loop wants another value, so "[1,]" fails in Value at the bracket.
            if (c != ',') return Fail("expected ',' or ']' in a list");
        }
        Node(self).count = count;
        return true;
    }

    // Links members as ArrayValue links elements. A repeated name is not rejected: both members
    // stay in the chain and in the count.
    bool ObjectValue(int depth) {
        if (depth >= m_MaxDepth) return Fail("values nested too deep");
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
            // A closing brace is accepted only right after the opening one or after a value, so a
            // comma before it fails here.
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
            // The name can be stored only now, because the child's node does not exist until Value
            // has made it.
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
    int m_MaxDepth;
    size_t m_Pos = 0;
    std::string m_Error;
};

// After a failure the nodes built so far remain, possibly none, so Root() may be used only once
// this has returned true.
bool JsonDoc::Parse(std::string_view text, std::string& error, int maxDepth) {
    JsonParser p(text, *this, maxDepth);
    return p.Run(error);
}

} // namespace engine
