#pragma once
#include <array>

#include "platform/EnumNames.h"

namespace Moru {

// The game's enumerations are named through the platform's enumeration names.
using platform::EnumEntries;
using platform::EnumEntry;
using platform::EnumFromName;
using platform::EnumFullName;
using platform::EnumIsDefined;
using platform::EnumName;
using platform::ReflectedEnum;

} // namespace Moru

#define MORU_ENUM_MEMBER_(Name, Value) Name = Value,
#define MORU_ENUM_ENTRY_(Name, Value) ::platform::EnumEntry{#Name, Value},

// Declares `enum class Type : int` from an X-list `LIST(X)` of X(Name, Value) items,
// together with its name table. Must be used inside namespace Moru.
#define MORU_DEFINE_ENUM(Type, LIST)                                                                         \
    enum class Type : int { LIST(MORU_ENUM_MEMBER_) };                                                       \
    constexpr auto EnumTableOf(Type) {                                                                       \
        return ::platform::MakeEnumTable("Moru." #Type, std::array{LIST(MORU_ENUM_ENTRY_)});                 \
    }
