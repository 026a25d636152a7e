#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/EnumInfo.h"
#include "core/NumberParse.h"

namespace Moru {

// An enumeration value from the text a table cell or a guide step gives: its exact name
// (case-sensitive) or the number it spells.
class EnumDefinition {
public:
    template <ReflectedEnum T> static T ToEnum(std::string_view str) {
        if (auto named = EnumFromName<T>(str)) return *named;
        int number = 0;
        if (TryParseInt(str, number)) return static_cast<T>(number);
        throw std::invalid_argument("Requested value '" + std::string(str) + "' was not found.");
    }
};

} // namespace Moru
