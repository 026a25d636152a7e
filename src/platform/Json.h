#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/JsonDoc.h"
#include "platform/EnumNames.h"

// The JSON form of records (saves, level data): a writer and a reader that walk a
// record's field list straight to and from text, because a whole late-game tree must
// be written and read within a few milliseconds, which a document tree in between
// cannot do. Scene and template documents are read as document trees elsewhere.
//
// A record lists its members once, in declaration order, split the way the writer
// orders them: public fields of the class itself, then those of its bases, then the
// properties, own class first:
//
//   template <class V> void FieldList(V& v) { v("Id", Id); v("CE", CE, NonSerialized); Base::FieldList(v); }
//   template <class V> void PropList(V& v) { v("levelNum", m_LevelNum); Base::PropList(v); }
//
// A class with nothing of its own simply inherits its base's lists.
//
// Text form: members in list order, no whitespace, integers as integers, floats in
// their shortest form with a point, enumerations as numbers, dictionary keys as
// decimal text or member names.
namespace platform::json {

// Field markers. A text leaves out the members carrying any of the markers it skips.
enum FieldFlag : unsigned {
    None = 0,
    NonSerialized = 1u << 0, // never written, never read
    CloudIgnore = 1u << 1,   // left out of the cloud copy only
};

// Shortest text that reads back to the same value, always with '.' or an exponent
// (3 -> "3.0", 86400 -> "86400.0", 0.1 -> "0.1"). Not finite: "null".
std::string FloatText(float value);
std::string DoubleText(double value);

// Leaf types that the writer and reader do not know themselves (big numbers, sealed
// texts) get a specialisation with `static constexpr bool IsLeaf = true`,
// `static void Write(TextOut&, const T&)` and
// `static void Read(const JsonNode&, T&, ReadContext&, const PathFrame*)`.
template <class T> struct Leaf;

template <class T>
concept HasLeaf = requires {
    Leaf<T>::IsLeaf;
};

namespace detail {
struct ProbeVisitor {
    template <class T> void operator()(std::string_view, T&, unsigned = 0) {}
};
} // namespace detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, detail::ProbeVisitor& v) {
    t.FieldList(v);
};
template <class T>
concept HasProps = requires(T& t, detail::ProbeVisitor& v) {
    t.PropList(v);
};

template <class T>
concept Dictionary = requires(T& m) {
    typename T::key_type;
    typename T::mapped_type;
    m.insert_or_assign(std::declval<typename T::key_type>(), std::declval<typename T::mapped_type>());
    m.begin();
    m.end();
};
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsUnique : std::false_type {};
template <class T> struct IsUnique<std::unique_ptr<T>> : std::true_type {};
} // namespace detail

// ---------------------------------------------------------------- writing

// Appends JSON tokens to a string, straight into its storage: the string is sized up in
// large steps (only the growth is cleared) and cut to the text at the end. A string kept
// between writes keeps its room, so a save of a megabyte neither clears nor allocates a
// megabyte each time.
class TextOut {
public:
    // Appends to `out`, which holds the text when this ends.
    explicit TextOut(std::string& out) : TextOut(out, out.size()) {}
    // Writes from `start` on, over what `out` holds there.
    TextOut(std::string& out, size_t start) : m_String(out), m_Len(start) {
        if (m_String.size() < m_Len + 256) m_String.resize(m_Len + 256);
        m_Data = m_String.data();
        m_Cap = m_String.size();
    }
    ~TextOut() { m_String.resize(m_Len); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    [[gnu::always_inline]] void Raw(char c) {
        *Room(1) = c;
        ++m_Len;
    }
    [[gnu::always_inline]] void Raw(std::string_view s) {
        std::memcpy(Room(s.size()), s.data(), s.size());
        m_Len += s.size();
    }
    // A member's name (declared names are identifiers: no escapes), after a comma unless
    // it is the first: both in one step.
    [[gnu::always_inline]] void Member(std::string_view name, bool first) {
        char* p = Room(name.size() + 4);
        *p = ',';
        p += !first;
        p[0] = '"';
        std::memcpy(p + 1, name.data(), name.size());
        p[name.size() + 1] = '"';
        p[name.size() + 2] = ':';
        m_Len += name.size() + 3 + !first;
    }
    void String(std::string_view s);
    void Null() { Raw(std::string_view("null", 4)); }
    void Bool(bool b) { b ? Raw(std::string_view("true", 4)) : Raw(std::string_view("false", 5)); }
    [[gnu::always_inline]] void Int(int64_t n) {
        // Most numbers of a save are counts, ids and flags of one digit.
        if (uint64_t(n) < 10) return Raw(char('0' + n));
        if (uint64_t(n) < 100) {
            char* p = Room(2);
            p[0] = char('0' + n / 10);
            p[1] = char('0' + n % 10);
            m_Len += 2;
            return;
        }
        IntDigits(n);
    }
    void UInt(uint64_t n);
    // As FloatText and DoubleText.
    void Float(float f);
    void Double(double d);

private:
    [[gnu::always_inline]] char* Room(size_t n) {
        if (m_Len + n > m_Cap) [[unlikely]]
            Grow(n);
        return m_Data + m_Len;
    }
    void Grow(size_t n);
    void IntDigits(int64_t n);
    void StringEscaped(std::string_view s);
    std::string& m_String;
    char* m_Data = nullptr;
    size_t m_Cap = 0;
    size_t m_Len = 0;
};

template <class T> void WriteValue(TextOut& out, const T& value, unsigned skip);

class FieldWriter {
public:
    FieldWriter(TextOut& out, unsigned skip) : m_Out(out), m_Skip(skip) {}
    // Inlined into each field list, so the name's length is a constant there.
    template <class T>
    [[gnu::always_inline]] void operator()(std::string_view name, const T& value, unsigned flags = 0) {
        if (flags & m_Skip) return;
        m_Out.Member(name, m_First);
        m_First = false;
        WriteValue(m_Out, value, m_Skip);
    }

private:
    TextOut& m_Out;
    unsigned m_Skip;
    bool m_First = true;
};

template <class K> void WriteKey(TextOut& out, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        out.String(key);
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(ReflectedEnum<K>, "an enumeration used as a dictionary key needs its member names");
        std::string_view name = EnumName(key);
        if (!name.empty()) {
            out.String(name);
        } else {
            // A value without a member name is written as its number.
            out.Raw('"');
            out.Int(static_cast<int64_t>(key));
            out.Raw('"');
        }
    } else {
        static_assert(Integer<K>, "dictionary keys are text, integers or named enumerations");
        out.Raw('"');
        out.Int(static_cast<int64_t>(key));
        out.Raw('"');
    }
}

template <class T> void WriteValue(TextOut& out, const T& value, unsigned skip) {
    using namespace detail;
    if constexpr (HasLeaf<T>) {
        Leaf<T>::Write(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Double(double(value));
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            out.Int(value);
        else
            out.UInt(value);
    } else if constexpr (std::is_enum_v<T>) {
        out.Int(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        out.String(value);
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value || IsUnique<T>::value) {
        if (value)
            WriteValue(out, *value, skip);
        else
            out.Null();
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        out.Raw('[');
        bool first = true;
        for (const auto& e : value) {
            if (!first) out.Raw(',');
            first = false;
            WriteValue(out, e, skip);
        }
        out.Raw(']');
    } else if constexpr (Dictionary<T>) {
        out.Raw('{');
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first) out.Raw(',');
            first = false;
            WriteKey(out, k);
            out.Raw(':');
            WriteValue(out, v, skip);
        }
        out.Raw('}');
    } else if constexpr (Record<T>) {
        out.Raw('{');
        FieldWriter w(out, skip);
        // The lists serve reading and writing, so they are not const; writing only reads.
        T& self = const_cast<T&>(value);
        self.FieldList(w);
        if constexpr (HasProps<T>) self.PropList(w);
        out.Raw('}');
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// The value as compact text, into a caller's string (its text replaced), so repeated
// writes reuse its room.
template <class T> void Write(const T& value, std::string& text, unsigned skip = NonSerialized) {
    TextOut out(text, 0);
    WriteValue(out, value, skip);
    // The string is cut to the text when `out` ends.
}
template <class T> std::string Write(const T& value, unsigned skip = NonSerialized) {
    std::string text;
    Write(value, text, skip);
    return text;
}

// ---------------------------------------------------------------- reading

// The parsed document the reader walks (the engine's).
using engine::JsonDoc;
using engine::JsonNode;

// Where a value sits in the text, built on the stack only for error messages.
struct PathFrame {
    const PathFrame* parent = nullptr;
    std::string_view name;
    int64_t index = -1;
    std::string Text() const;
};

struct ReadContext {
    const JsonDoc* doc = nullptr;
    unsigned skip = NonSerialized;
    int errors = 0;
    int topMembers = 0; // members of the top record found in the text
    std::string firstError;
    // Logs the first few problems of one read (then only counts them).
    void Error(const PathFrame* at, const std::string& what);
};

std::string DescribeNode(const JsonNode& n);
// Whole texts only; false for anything else (no white space, no sign but '-').
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseUInt64(std::string_view text, uint64_t& out);
// False for a text that is no number and for one beyond the double's range.
bool ParseDouble(std::string_view text, double& out);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

template <class T> void ReadValue(const JsonNode& n, T& value, ReadContext& ctx, const PathFrame* at);

class FieldReader {
public:
    FieldReader(const JsonNode& object, ReadContext& ctx, const PathFrame* at)
        : m_Object(object), m_Ctx(ctx), m_At(at), m_Cursor(object.first) {}

    template <class T> void operator()(std::string_view name, T& value, unsigned flags = 0) {
        if (flags & m_Ctx.skip) return;
        const JsonNode* n = Find(name);
        if (!n) return; // absent: the member keeps its default
        if (!m_At->parent) ++m_Ctx.topMembers;
        PathFrame here{m_At, name};
        ReadValue(*n, value, m_Ctx, &here);
    }

private:
    // Our own texts list members in declaration order, so the search starts after the
    // member found last and usually hits at once.
    const JsonNode* Find(std::string_view name) {
        const JsonDoc& doc = *m_Ctx.doc;
        for (uint32_t i = m_Cursor; i; i = doc.At(i).next)
            if (doc.At(i).key == name) {
                m_Cursor = doc.At(i).next;
                return &doc.At(i);
            }
        for (uint32_t i = m_Object.first; i && i != m_Cursor; i = doc.At(i).next)
            if (doc.At(i).key == name) {
                m_Cursor = doc.At(i).next;
                return &doc.At(i);
            }
        return nullptr;
    }
    const JsonNode& m_Object;
    ReadContext& m_Ctx;
    const PathFrame* m_At;
    uint32_t m_Cursor;
};

namespace detail {
template <class I> bool InRange(int64_t v) {
    return v >= int64_t(std::numeric_limits<I>::min()) &&
           (v <= 0 || uint64_t(v) <= uint64_t(std::numeric_limits<I>::max()));
}
} // namespace detail

template <class K> bool ReadKey(std::string_view text, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = std::string(text);
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (ReflectedEnum<K>) {
            if (auto e = EnumFromName<K>(text)) {
                out = *e;
                return true;
            }
        }
        int64_t n;
        using U = std::underlying_type_t<K>;
        if (!ParseInt64(text, n) || !detail::InRange<U>(n)) return false;
        out = static_cast<K>(static_cast<U>(n));
        return true;
    } else {
        int64_t n;
        if (!ParseInt64(text, n) || !detail::InRange<K>(n)) return false;
        out = static_cast<K>(n);
        return true;
    }
}

// A whole number in the range of I, written as an integer or as a number with a
// fraction or an exponent that is whole ("3.0", "1e3"); anything else leaves out as it was.
template <class I> bool ReadInteger(const JsonNode& n, I& out) {
    if (n.kind != JsonNode::Number && n.kind != JsonNode::String) return false;
    int64_t v;
    if (ParseInt64(n.text, v)) {
        if (!detail::InRange<I>(v)) return false;
        out = static_cast<I>(v);
        return true;
    }
    if constexpr (std::is_unsigned_v<I>) {
        uint64_t u;
        if (ParseUInt64(n.text, u)) {
            if (u > uint64_t(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(u);
            return true;
        }
    }
    double d;
    // The range is checked before the conversion, which is undefined outside it.
    if (!ParseDouble(n.text, d) || !(d >= -9.2e18 && d <= 9.2e18)) return false;
    const int64_t w = int64_t(d);
    if (double(w) != d || !detail::InRange<I>(w)) return false;
    out = static_cast<I>(w);
    return true;
}

template <class T> void ReadValue(const JsonNode& n, T& value, ReadContext& ctx, const PathFrame* at) {
    using namespace detail;
    if constexpr (HasLeaf<T>) {
        Leaf<T>::Read(n, value, ctx, at);
    } else if constexpr (IsOptional<T>::value) {
        if (n.kind == JsonNode::Null) {
            value.reset();
            return;
        }
        typename T::value_type v{};
        if (value) v = *value;
        ReadValue(n, v, ctx, at);
        value = std::move(v);
    } else if constexpr (IsShared<T>::value || IsUnique<T>::value) {
        using E = typename T::element_type;
        if (n.kind == JsonNode::Null) {
            value.reset();
            return;
        }
        // A record the constructor made is filled in place; an empty slot gets a new one.
        if (!value) {
            if constexpr (IsShared<T>::value)
                value = std::make_shared<E>();
            else
                value = std::make_unique<E>();
        }
        ReadValue(n, *value, ctx, at);
    } else if (n.kind == JsonNode::Null) {
        // An explicit null over something that cannot be null keeps what the
        // constructor gave it (a list or record nobody can use is worse than a default).
        return;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (n.kind == JsonNode::True || n.kind == JsonNode::False)
            value = n.kind == JsonNode::True;
        else if (n.kind == JsonNode::String && EqualsIgnoreCase(n.text, "true"))
            value = true;
        else if (n.kind == JsonNode::String && EqualsIgnoreCase(n.text, "false"))
            value = false;
        else
            ctx.Error(at, "expected true or false, found " + DescribeNode(n));
    } else if constexpr (std::is_floating_point_v<T>) {
        double d;
        if ((n.kind == JsonNode::Number || n.kind == JsonNode::String) && ParseDouble(n.text, d)) {
            // Beyond the type's range: its largest value of that sign, never infinity
            // (which no text can carry back).
            constexpr double Max = double(std::numeric_limits<T>::max());
            value = static_cast<T>(std::clamp(d, -Max, Max));
        } else {
            ctx.Error(at, "expected a number, found " + DescribeNode(n));
        }
    } else if constexpr (Integer<T>) {
        if (!ReadInteger(n, value))
            ctx.Error(at, "expected a whole number in range, found " + DescribeNode(n));
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (ReflectedEnum<T>) {
            if (n.kind == JsonNode::String) {
                if (auto e = EnumFromName<T>(n.text)) {
                    value = *e;
                    return;
                }
            }
        }
        U u;
        if (ReadInteger(n, u))
            value = static_cast<T>(u);
        else
            ctx.Error(at, "expected a member name or number, found " + DescribeNode(n));
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Text accepts a string or a number (as written).
        if (n.kind == JsonNode::String || n.kind == JsonNode::Number)
            value.assign(n.text.data(), n.text.size());
        else
            ctx.Error(at, "expected text, found " + DescribeNode(n));
    } else if constexpr (IsVector<T>::value) {
        if (n.kind != JsonNode::Array) {
            ctx.Error(at, "expected a list, found " + DescribeNode(n));
            return;
        }
        // Exactly the stored elements, each built new before its own text is read.
        T out;
        out.reserve(n.count);
        int64_t i = 0;
        for (const JsonNode* e = ctx.doc->First(n); e; e = ctx.doc->Next(*e), ++i) {
            PathFrame here{at, {}, i};
            out.emplace_back();
            ReadValue(*e, out.back(), ctx, &here);
        }
        value = std::move(out);
    } else if constexpr (IsArray<T>::value) {
        if (n.kind != JsonNode::Array) {
            ctx.Error(at, "expected a list, found " + DescribeNode(n));
            return;
        }
        // A fixed-size array takes the stored elements in order; places the text does
        // not reach keep their defaults, so code indexing them never runs off the end.
        size_t i = 0;
        for (const JsonNode* e = ctx.doc->First(n); e; e = ctx.doc->Next(*e), ++i) {
            PathFrame here{at, {}, int64_t(i)};
            if (i >= value.size()) {
                ctx.Error(&here, "more elements than the " + std::to_string(value.size()) + " kept; dropped");
                break;
            }
            typename T::value_type v{};
            ReadValue(*e, v, ctx, &here);
            value[i] = std::move(v);
        }
    } else if constexpr (Dictionary<T>) {
        if (n.kind != JsonNode::Object) {
            ctx.Error(at, "expected an object, found " + DescribeNode(n));
            return;
        }
        // Every stored key overwrites or adds; default keys the text lacks stay.
        for (const JsonNode* e = ctx.doc->First(n); e; e = ctx.doc->Next(*e)) {
            PathFrame here{at, e->key};
            typename T::key_type key{};
            if (!ReadKey(e->key, key)) {
                ctx.Error(&here, "the key does not name an entry; dropped");
                continue;
            }
            typename T::mapped_type v{};
            ReadValue(*e, v, ctx, &here);
            value.insert_or_assign(std::move(key), std::move(v));
        }
    } else if constexpr (Record<T>) {
        if (n.kind != JsonNode::Object) {
            ctx.Error(at, "expected an object, found " + DescribeNode(n));
            return;
        }
        FieldReader r(n, ctx, at);
        value.FieldList(r);
        if constexpr (HasProps<T>) value.PropList(r);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// How reading a text into an object went.
struct ReadResult {
    enum Status {
        Ok,          // every member read
        Null,        // the text is "null": no object
        Unreadable,  // not JSON, or not the kind of value asked for; nothing was read
        MemberErrors // read, but some members were rejected and kept their defaults
    };
    Status status = Ok;
    int errors = 0;
    // For a record: how many of its own members the text held ("{}" holds none).
    int members = 0;
    std::string message; // the first problem
    bool Usable() const { return status == Ok || status == MemberErrors; }
};

namespace detail {
void LogUnreadable(std::string_view context, const std::string& error);
} // namespace detail

// Reads the text into an object that already holds its defaults (constructor first,
// then the text, so members the text lacks keep them). Reading merges: scalars are
// set; records are filled in place; lists take exactly the stored elements;
// dictionaries receive every stored key and keep the others; an explicit null clears
// what can be null. A member of the wrong kind is logged and keeps its value. The
// context names the text in the log.
template <class T>
ReadResult Read(std::string_view text, T& target, unsigned skip = NonSerialized,
                std::string_view context = {}) {
    ReadResult result;
    JsonDoc doc;
    std::string error;
    if (!doc.Parse(text, error)) {
        result.status = ReadResult::Unreadable;
        result.message = error;
        detail::LogUnreadable(context, error);
        return result;
    }
    const JsonNode& root = doc.Root();
    if (root.kind == JsonNode::Null) {
        result.status = ReadResult::Null;
        return result;
    }
    if constexpr (Record<T> || Dictionary<T>) {
        if (root.kind != JsonNode::Object) {
            result.status = ReadResult::Unreadable;
            result.message = "expected an object, found " + DescribeNode(root);
            detail::LogUnreadable(context, result.message);
            return result;
        }
    }
    ReadContext ctx;
    ctx.doc = &doc;
    ctx.skip = skip;
    PathFrame top{nullptr, context};
    ReadValue(root, target, ctx, &top);
    result.members = ctx.topMembers;
    if (ctx.errors) {
        result.status = ReadResult::MemberErrors;
        result.errors = ctx.errors;
        result.message = ctx.firstError;
    }
    return result;
}

} // namespace platform::json
