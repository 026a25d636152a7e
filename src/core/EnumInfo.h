#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Moru {

// One value of an enumeration as the tables and the save texts spell it.
struct EnumEntry {
    std::string_view name;
    int value;
};

// Specialised by MORU_DEFINE_ENUM for every enumeration whose values are read from or
// written to text: the names in the order of the values' numbers and the full name
// used in error messages.
template <class E> struct EnumInfo;

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::fullName;
    EnumInfo<E>::entries;
};

namespace detail {
template <size_t N> constexpr std::array<EnumEntry, N> SortByValue(std::array<EnumEntry, N> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const EnumEntry& a, const EnumEntry& b) { return a.value < b.value; });
    return entries;
}
} // namespace detail

template <ReflectedEnum E> constexpr bool EnumIsDefined(int value) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.value == value) return true;
    return false;
}

// The name of a value, or the empty text for a number the enumeration does not define.
template <ReflectedEnum E> constexpr std::string_view EnumName(E value) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.value == static_cast<int>(value)) return e.name;
    return {};
}

// Exact, case-sensitive name lookup.
template <ReflectedEnum E> constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.name == name) return static_cast<E>(e.value);
    return std::nullopt;
}

} // namespace Moru

#define MORU_ENUM_MEMBER_(Name, Value) Name = Value,
#define MORU_ENUM_ENTRY_(Name, Value) ::Moru::EnumEntry{#Name, Value},

// Declares `enum class Type : int` from an X-list `LIST(X)` of X(Name, Value) items,
// together with its name table. Must be used inside namespace Moru.
#define MORU_DEFINE_ENUM(Type, LIST)                                                                         \
    enum class Type : int { LIST(MORU_ENUM_MEMBER_) };                                                       \
    template <> struct EnumInfo<Type> {                                                                      \
        static constexpr std::string_view fullName = "Moru." #Type;                                          \
        static constexpr auto entries = ::Moru::detail::SortByValue(std::array{LIST(MORU_ENUM_ENTRY_)});     \
    };
