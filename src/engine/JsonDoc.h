#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One parsed value. Object members and array elements are chained through `next`;
// `key` is the member name for object members. Texts point into the parsed text or,
// for strings with escapes, into the document's own storage.
struct JsonNode {
    enum Kind : uint8_t { Null, False, True, Number, String, Array, Object };
    Kind kind = Null;
    bool integral = false; // a number without fraction or exponent
    uint32_t first = 0;    // first child + 1 (0: none)
    uint32_t next = 0;     // next sibling + 1 (0: none)
    uint32_t count = 0;    // children
    std::string_view key;
    std::string_view text; // number digits or string contents
};

// A parsed JSON text. The text must outlive the document.
class JsonDoc {
public:
    // Deeper nesting fails the text instead of exhausting the stack.
    static constexpr int MaxDepth = 256;

    // False with a reason (and the position) when the text is not one JSON value.
    bool Parse(std::string_view text, std::string& error, int maxDepth = MaxDepth);
    const JsonNode& Root() const { return m_Nodes[0]; }
    const JsonNode& At(uint32_t index1) const { return m_Nodes[index1 - 1]; }
    const JsonNode* First(const JsonNode& n) const { return n.first ? &m_Nodes[n.first - 1] : nullptr; }
    const JsonNode* Next(const JsonNode& n) const { return n.next ? &m_Nodes[n.next - 1] : nullptr; }
    uint32_t IndexOf(const JsonNode& n) const { return uint32_t(&n - m_Nodes.data()) + 1; }
    // The object's member of that name, the last one when the text repeats it (as a
    // document tree keeps it); null when absent or when `object` is no object.
    const JsonNode* Member(const JsonNode& object, std::string_view key) const {
        const JsonNode* found = nullptr;
        if (object.kind != JsonNode::Object) return nullptr;
        for (const JsonNode* m = First(object); m; m = Next(*m))
            if (m->key == key) found = m;
        return found;
    }
    size_t NodeCount() const { return m_Nodes.size(); }

private:
    friend class JsonParser;
    std::vector<JsonNode> m_Nodes;
    std::deque<std::string> m_Decoded;
};

} // namespace engine
