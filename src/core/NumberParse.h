#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Format.h"

namespace Moru {

// An integer text whose value does not fit its type.
class OverflowException : public std::runtime_error {
public:
    explicit OverflowException(const std::string& message) : std::runtime_error(message) {}
};

// Number texts in the game's culture ('.' decimal point, ',' group separator), as every
// table cell, setting and saved text is written.
// Floats: white space around, a sign, digits with optional group separators before the
// point, a fraction, an exponent, or Infinity / -Infinity / NaN. Integers: white space
// around, a sign and decimal digits.
// The Parse forms throw FormatException (not a number) or OverflowException (too large
// for the integer type); the TryParse forms answer false and leave out unchanged.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
int32_t ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);

bool TryParseFloat(std::string_view text, float& out);
bool TryParseDouble(std::string_view text, double& out);
bool TryParseInt(std::string_view text, int32_t& out);
bool TryParseInt64(std::string_view text, int64_t& out);
// "True" or "False" in any letter case, white space around allowed.
bool TryParseBool(std::string_view text, bool& out);

} // namespace Moru
