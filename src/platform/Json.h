#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// JSON helpers for the game's records: members in declaration order, compact text, and
// the merge rules the save reader relies on. A record lists its fields once:
//
//   struct Room {
//       int level = 1;
//       std::vector<int> slots;
//       template <class V> void Fields(V& v) { v("level", level); v("slots", slots); }
//   };
//
// Writer and Reader both walk that list.
namespace platform::json {

using Json = nlohmann::ordered_json;

// Field markers. The writer and reader are each given the markers they leave out.
enum FieldFlag : unsigned {
    None = 0,
    NonSerialized = 1u << 0, // never written, never read
    CloudIgnore = 1u << 1,   // left out of the cloud copy only
};

// Shortest text that reads back to the same float, always with '.' or an exponent
// (3 -> "3.0", 86400 -> "86400.0", 0.1 -> "0.1").
std::string FloatText(float value);
std::string DoubleText(double value);
// A JSON number that prints as the float's shortest text, not as the widened double
// (0.1f would otherwise print as 0.10000000149011612).
Json FloatValue(float value);
// Compact text: no whitespace; invalid UTF-8 in strings is replaced, never thrown on.
std::string Dump(const Json& value);
// Parses text; on a syntax error logs it (with the context) and returns nullopt.
std::optional<Json> Parse(std::string_view text, std::string_view context = {});

// Names of an enumeration's members, for dictionary keys and for reading names:
//   template <> struct platform::json::EnumNames<Moru::SystemType> {
//       static constexpr std::pair<Moru::SystemType, std::string_view> items[] = {{...}, ...};
//   };
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::items;
};

template <class E> std::optional<std::string_view> EnumName(E value) {
    if constexpr (NamedEnum<E>) {
        for (auto& [v, n] : EnumNames<E>::items)
            if (v == value) return n;
    }
    return std::nullopt;
}
template <class E> std::optional<E> EnumFromName(std::string_view name) {
    if constexpr (NamedEnum<E>) {
        for (auto& [v, n] : EnumNames<E>::items)
            if (n == name) return v;
    }
    return std::nullopt;
}

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsPointer : std::false_type {};
template <class T> struct IsPointer<std::unique_ptr<T>> : std::true_type {};
template <class T> struct IsPointer<std::shared_ptr<T>> : std::true_type {};

struct ProbeVisitor {
    template <class T> void operator()(std::string_view, T&, unsigned = None) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, ProbeVisitor& v) {
    t.Fields(v);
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

void LogError(const std::string& path, const std::string& what);
std::string Describe(const Json& j);

template <class T, bool = std::is_enum_v<T>> struct IntegerOf { using type = T; };
template <class T> struct IntegerOf<T, true> { using type = std::underlying_type_t<T>; };

template <class K> std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        static_assert(NamedEnum<K>, "an enumeration used as a dictionary key needs EnumNames");
        if (auto n = EnumName(key)) return std::string(*n);
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        static_assert(Integer<K>, "dictionary keys are text, integers or named enumerations");
        return std::to_string(key);
    }
}

bool ParseInteger(std::string_view text, int64_t& out);
bool ParseDouble(std::string_view text, double& out);

template <class K> bool KeyFromText(const std::string& text, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        if (auto e = EnumFromName<K>(text)) {
            out = *e;
            return true;
        }
        int64_t n;
        if (!ParseInteger(text, n)) return false;
        out = static_cast<K>(n);
        return true;
    } else {
        int64_t n;
        if (!ParseInteger(text, n)) return false;
        if (n < int64_t(std::numeric_limits<K>::min()) ||
            (n > 0 && uint64_t(n) > uint64_t(std::numeric_limits<K>::max())))
            return false;
        out = static_cast<K>(n);
        return true;
    }
}
} // namespace detail

class Writer;
template <class T> Json ToJsonValue(const T& value, unsigned skip = NonSerialized);

// Builds one JSON object from a record's field list.
class Writer {
public:
    explicit Writer(Json& object, unsigned skip) : m_Object(object), m_Skip(skip) {}

    template <class T> void operator()(std::string_view name, const T& value, unsigned flags = None) {
        if (flags & m_Skip) return;
        m_Object[std::string(name)] = ToJsonValue(value, m_Skip);
    }

private:
    Json& m_Object;
    unsigned m_Skip;
};

template <class T> Json ToJsonValue(const T& value, unsigned skip) {
    using namespace detail;
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return double(value);
    } else if constexpr (Integer<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (IsOptional<T>::value || IsPointer<T>::value) {
        return value ? ToJsonValue(*value, skip) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : value)
            a.push_back(ToJsonValue(e, skip));
        return a;
    } else if constexpr (Dictionary<T>) {
        Json o = Json::object();
        for (const auto& [k, v] : value)
            o[KeyText(k)] = ToJsonValue(v, skip);
        return o;
    } else if constexpr (Record<T>) {
        Json o = Json::object();
        Writer w(o, skip);
        // Fields() is one list for reading and writing, so it is not const; the writer
        // only reads through it.
        const_cast<T&>(value).Fields(w);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <class T>
bool FromJsonValue(const Json& j, T& value, const std::string& path, unsigned skip = NonSerialized);

// Fills a record from one JSON object: only the keys the record names are read; the
// rest are skipped. Missing keys keep what the record already holds.
class Reader {
public:
    Reader(const Json& object, unsigned skip, std::string path)
        : m_Object(object), m_Skip(skip), m_Path(std::move(path)) {}

    template <class T> void operator()(std::string_view name, T& value, unsigned flags = None) {
        if (flags & m_Skip) return;
        auto it = m_Object.find(std::string(name));
        if (it == m_Object.end()) return;
        std::string path = m_Path.empty() ? std::string(name) : m_Path + "." + std::string(name);
        m_Ok &= FromJsonValue(*it, value, path, m_Skip);
    }
    bool Ok() const { return m_Ok; }

private:
    const Json& m_Object;
    unsigned m_Skip;
    std::string m_Path;
    bool m_Ok = true;
};

// Reads j into value by the merge rules: scalars are set; records are filled in place;
// lists take exactly the stored elements; dictionaries receive every stored key and
// keep the others; an explicit null clears what can be null and resets the rest to a
// fresh default. A value of the wrong kind is logged and leaves the target as it was.
// Returns false when anything below was rejected.
template <class T> bool FromJsonValue(const Json& j, T& value, const std::string& path, unsigned skip) {
    using namespace detail;
    if constexpr (std::is_same_v<T, Json>) {
        value = j;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type v{};
        if (!FromJsonValue(j, v, path, skip)) return false;
        value = std::move(v);
        return true;
    } else if constexpr (IsPointer<T>::value) {
        using E = typename T::element_type;
        if (j.is_null()) {
            value.reset();
            return true;
        }
        // A stored record replaces the default object: built new, then read.
        auto v = std::make_unique<E>();
        bool ok = FromJsonValue(j, *v, path, skip);
        value = std::move(v);
        return ok;
    } else if (j.is_null()) {
        value = T{};
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            LogError(path, "expected true or false, found " + Describe(j));
            return false;
        }
        value = j.get<bool>();
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (j.is_number()) {
            d = j.get<double>();
        } else if (!(j.is_string() && ParseDouble(j.get_ref<const std::string&>(), d))) {
            LogError(path, "expected a number, found " + Describe(j));
            return false;
        }
        value = static_cast<T>(d);
        return true;
    } else if constexpr (Integer<T> || std::is_enum_v<T>) {
        using I = typename IntegerOf<T>::type;
        if constexpr (std::is_enum_v<T>) {
            if (j.is_string()) {
                if (auto e = EnumFromName<T>(j.get_ref<const std::string&>())) {
                    value = *e;
                    return true;
                }
            }
        }
        auto inRange = [](int64_t n) {
            return n >= int64_t(std::numeric_limits<I>::min()) &&
                   (n < 0 || uint64_t(n) <= uint64_t(std::numeric_limits<I>::max()));
        };
        bool ok = false;
        int64_t n = 0;
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            ok = u <= uint64_t(std::numeric_limits<I>::max());
            n = int64_t(u);
        } else if (j.is_number_integer()) {
            n = j.get<int64_t>();
            ok = inRange(n);
        } else if (j.is_number_float()) {
            double d = j.get<double>();
            ok = d >= -9.2e18 && d <= 9.2e18 && d == double(int64_t(d)) && inRange(int64_t(d));
            if (ok) n = int64_t(d);
        } else if (j.is_string()) {
            ok = ParseInteger(j.get_ref<const std::string&>(), n) && inRange(n);
        }
        if (!ok) {
            LogError(path, "expected a whole number in range, found " + Describe(j));
            return false;
        }
        value = static_cast<T>(static_cast<I>(n));
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A value read as text accepts a string or a number.
        if (j.is_string()) {
            value = j.get<std::string>();
        } else if (j.is_number()) {
            value = Dump(j);
        } else {
            LogError(path, "expected text, found " + Describe(j));
            return false;
        }
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            LogError(path, "expected a list, found " + Describe(j));
            return false;
        }
        // Lists take exactly the stored elements, even over a filled default; each
        // element is built new before its own text is read.
        T out;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type e{};
            ok &= FromJsonValue(j[i], e, path + "[" + std::to_string(i) + "]", skip);
            out.push_back(std::move(e));
        }
        value = std::move(out);
        return ok;
    } else if constexpr (Dictionary<T>) {
        if (!j.is_object()) {
            LogError(path, "expected an object, found " + Describe(j));
            return false;
        }
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::key_type key{};
            if (!KeyFromText(it.key(), key)) {
                LogError(path, "key \"" + it.key() + "\" does not name an entry");
                ok = false;
                continue;
            }
            typename T::mapped_type v{};
            ok &= FromJsonValue(it.value(), v, path + "[" + it.key() + "]", skip);
            value.insert_or_assign(std::move(key), std::move(v));
        }
        return ok;
    } else if constexpr (Record<T>) {
        if (!j.is_object()) {
            LogError(path, "expected an object, found " + Describe(j));
            return false;
        }
        Reader r(j, skip, path);
        value.Fields(r);
        return r.Ok();
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// A record as compact text.
template <class T> std::string ToText(const T& value, unsigned skip = NonSerialized) {
    return Dump(ToJsonValue(value, skip));
}

// Reads text into an existing value (its defaults stay where the text says nothing).
// A syntax error is logged and leaves the value untouched; returns false then or when
// any member was rejected.
template <class T>
bool ReadText(std::string_view text, T& value, unsigned skip = NonSerialized, std::string_view context = {}) {
    auto j = Parse(text, context);
    if (!j) return false;
    return FromJsonValue(*j, value, std::string(context), skip);
}

// A value built from its defaults and then the text.
template <class T>
T FromText(std::string_view text, unsigned skip = NonSerialized, std::string_view context = {}) {
    T value{};
    ReadText(text, value, skip, context);
    return value;
}

} // namespace platform::json
