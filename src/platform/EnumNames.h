#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// Member names of the enumerations whose values are read from or written to text
// (tables, saves, dictionary keys). An enumeration gets its names from a constexpr
// function declared beside it, found by argument lookup:
//
//   enum class Kind { Ant = 0, Food = 3 };
//   constexpr auto EnumTableOf(Kind) {
//       return platform::MakeEnumTable("Kind", std::array{platform::EnumEntry{"Ant", 0}, {"Food", 3}});
//   }
//
// The game declares both at once with MORU_DEFINE_ENUM (core/EnumInfo.h).
namespace platform {

// One value of an enumeration as texts spell it.
struct EnumEntry {
    std::string_view name;
    int value;
};

// The names in the order of the values' numbers and the full name for error messages.
template <size_t N> struct EnumTable {
    std::string_view fullName;
    std::array<EnumEntry, N> entries;
};

template <size_t N>
constexpr EnumTable<N> MakeEnumTable(std::string_view fullName, std::array<EnumEntry, N> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const EnumEntry& a, const EnumEntry& b) { return a.value < b.value; });
    return {fullName, entries};
}

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    EnumTableOf(e);
};

template <ReflectedEnum E> inline constexpr auto EnumTableFor = EnumTableOf(E{});
template <ReflectedEnum E> inline constexpr const auto& EnumEntries = EnumTableFor<E>.entries;
template <ReflectedEnum E> inline constexpr std::string_view EnumFullName = EnumTableFor<E>.fullName;

template <ReflectedEnum E> constexpr bool EnumIsDefined(int value) {
    for (const auto& e : EnumEntries<E>)
        if (e.value == value) return true;
    return false;
}

// The name of a value, or the empty text for a number the enumeration does not define.
template <ReflectedEnum E> constexpr std::string_view EnumName(E value) {
    for (const auto& e : EnumEntries<E>)
        if (e.value == static_cast<int>(value)) return e.name;
    return {};
}

// Exact, case-sensitive name lookup.
template <ReflectedEnum E> constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumEntries<E>)
        if (e.name == name) return static_cast<E>(e.value);
    return std::nullopt;
}

} // namespace platform
