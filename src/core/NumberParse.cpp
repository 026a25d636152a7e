/*
 * Turns text into numbers and booleans without touching any shared state. ReadReal and ReadInteger
 * do the work and report failure as an empty optional; the Parse functions turn that into
 * exceptions, the TryParse functions into false. ReadReal checks the grammar itself and leaves
 * only the conversion of a cleaned copy to from_chars.
 */
#include "core/NumberParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/AsciiText.h"

namespace Moru {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the float grammar and gives the text in the plain form from_chars reads.
std::optional<double> ReadReal(std::string_view text, bool single) {
    std::string_view t = Ascii::Trim(text);
    const double inf = std::numeric_limits<double>::infinity();
    // The words are matched before the digit grammar, which would refuse them. Infinity may carry
    // a sign, NaN may not.
    if (Ascii::EqualsIgnoreCase(t, "NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (Ascii::EqualsIgnoreCase(t, "Infinity") || Ascii::EqualsIgnoreCase(t, "+Infinity")) return inf;
    if (Ascii::EqualsIgnoreCase(t, "-Infinity")) return -inf;

    // Holds the number without its sign and commas, since from_chars takes neither a leading plus
    // nor separators: "-1,234.5e+2" becomes "1234.5e+2", and the minus is applied on return.
    std::string clean;
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    int intDigits = 0, fracDigits = 0, leadingZeros = 0, fracLeadingZeros = 0;
    bool nonZeroSeen = false;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            if (t[i] != '0') nonZeroSeen = true;
            if (!nonZeroSeen) ++leadingZeros;
            clean += t[i];
            ++intDigits;
        } else if (t[i] == ',' && intDigits > 0) {
            // Group sizes are not checked, so "1,23" reads as 123. A comma before the first digit
            // ends the loop instead, and the text is refused.
            continue;
        } else {
            break;
        }
    }
    if (i < t.size() && t[i] == '.') {
        clean += '.';
        for (++i; i < t.size() && IsDigit(t[i]); ++i) {
            clean += t[i];
            if (t[i] != '0') nonZeroSeen = true;
            if (!nonZeroSeen) ++fracLeadingZeros;
            ++fracDigits;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, while an empty text,
    // "+" and "." do not.
    if (intDigits + fracDigits == 0) return std::nullopt;
    // The exponent saturates far beyond any float's range, so the sums below cannot
    // overflow whatever digits the text holds.
    constexpr int64_t ExponentLimit = 1'000'000'000;
    int64_t exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        std::string exp = "e";
        bool negativeExponent = false;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            negativeExponent = t[j] == '-';
            exp += t[j++];
        }
        const size_t digitsStart = j;
        for (; j < t.size() && IsDigit(t[j]); ++j) {
            exp += t[j];
            exponent = std::min(ExponentLimit, exponent * 10 + (t[j] - '0'));
        }
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (j == digitsStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
        clean += exp;
        i = j;
    }
    if (i != t.size()) return std::nullopt;

    double value = 0;
    const char* first = clean.data();
    const char* last = clean.data() + clean.size();
    std::from_chars_result r;
    // Reading straight into a float rounds once and applies the float range: "1e39" is out of
    // range here, though it would fit a double.
    if (single) {
        float f = 0;
        r = std::from_chars(first, last, f);
        value = f;
    } else {
        r = std::from_chars(first, last, value);
    }
    if (r.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero: the first significant digit's
        // place tells which.
        const int64_t place =
            intDigits > leadingZeros ? int64_t(intDigits - leadingZeros) : -int64_t(fracLeadingZeros);
        // For "123e400" place is 3 and magnitude 403, giving infinity; for "0.001e-400" place is
        // -2 and magnitude -402, giving zero. The sign is enough, because values out of range lie
        // far from 1 on either side.
        const int64_t magnitude = nonZeroSeen ? place + exponent : 0;
        value = magnitude > 0 ? inf : 0.0;
    } else if (r.ec != std::errc() || r.ptr != last) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// An empty result with overflow set means a well-formed number that does not fit; with overflow
// clear, the text is not an integer.
template <class T> std::optional<T> ReadInteger(std::string_view text, bool& overflow) {
    overflow = false;
    std::string_view t = Ascii::Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    // All characters are checked before any arithmetic, so a long run of digits ending in a letter
    // counts as malformed, not as overflow.
    for (char c : t)
        if (!IsDigit(c)) return std::nullopt;
    // Accumulate negatively so the most negative value fits.
    T value = 0;
    for (char c : t) {
        const T d = T(c - '0');
        // Tests value * 10 - d against the minimum without computing it, as signed overflow is
        // undefined. For int32_t, value -214748364 with d = 8 just passes and gives -2147483648;
        // with d = 9 the bound is -214748363 and it overflows.
        if (value < (std::numeric_limits<T>::min() + d) / 10) {
            overflow = true;
            return std::nullopt;
        }
        value = T(value * 10 - d);
    }
    if (!negative) {
        // The minimum has no positive counterpart: "2147483648" overflows an int32_t, while
        // "-2147483648" was accepted above.
        if (value == std::numeric_limits<T>::min()) {
            overflow = true;
            return std::nullopt;
        }
        value = T(-value);
    }
    return value;
}

template <class T> T ParseIntegerOrThrow(std::string_view text, const char* typeName) {
    bool overflow = false;
    if (auto v = ReadInteger<T>(text, overflow)) return *v;
    if (overflow)
        throw OverflowException(std::string("Value was either too large or too small for an ") + typeName +
                                ".");
    throw FormatException();
}

} // namespace

float ParseFloat(std::string_view text) {
    // The cast loses nothing, since the value was already read as a float.
    if (auto v = ReadReal(text, true)) return float(*v);
    throw FormatException();
}
double ParseDouble(std::string_view text) {
    if (auto v = ReadReal(text, false)) return *v;
    throw FormatException();
}
int32_t ParseInt(std::string_view text) {
    return ParseIntegerOrThrow<int32_t>(text, "Int32");
}
int64_t ParseInt64(std::string_view text) {
    return ParseIntegerOrThrow<int64_t>(text, "Int64");
}

bool TryParseFloat(std::string_view text, float& out) {
    auto v = ReadReal(text, true);
    if (v) out = float(*v);
    return v.has_value();
}
bool TryParseDouble(std::string_view text, double& out) {
    auto v = ReadReal(text, false);
    if (v) out = *v;
    return v.has_value();
}
bool TryParseInt(std::string_view text, int32_t& out) {
    // ReadInteger sets the flag first thing. It is not looked at here, so overflow and malformed
    // text both answer false.
    bool overflow;
    auto v = ReadInteger<int32_t>(text, overflow);
    if (v) out = *v;
    return v.has_value();
}
bool TryParseInt64(std::string_view text, int64_t& out) {
    bool overflow;
    auto v = ReadInteger<int64_t>(text, overflow);
    if (v) out = *v;
    return v.has_value();
}

// Only the two words count; "1" or "yes" answers false.
bool TryParseBool(std::string_view text, bool& out) {
    const std::string_view t = Ascii::Trim(text);
    if (Ascii::EqualsIgnoreCase(t, "true")) {
        out = true;
        return true;
    }
    if (Ascii::EqualsIgnoreCase(t, "false")) {
        out = false;
        return true;
    }
    return false;
}

} // namespace Moru
