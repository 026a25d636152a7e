#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/DateTime.h"

namespace Moru {

// A text that is not a number, or a malformed pattern. The message is the one the game's
// platform gives, so logs read the same as on the device.
class FormatException : public std::runtime_error {
public:
    FormatException() : std::runtime_error("Input string was not in a correct format.") {}
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a pattern. Numbers keep their kind, since a float prints with seven
// significant digits and a double with fifteen. Texts are borrowed for the call.
class FormatArg {
public:
    enum class Kind { Null, Int, UInt, Float, Double, Bool, Char, Text, Date };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v) : m_Kind(Kind::Int), m_Int(v), m_Bits(sizeof(T) * 8) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : m_Kind(Kind::UInt), m_UInt(v), m_Bits(sizeof(T) * 8) {}
    FormatArg(float v) : m_Kind(Kind::Float), m_Double(v) {}
    FormatArg(double v) : m_Kind(Kind::Double), m_Double(v) {}
    FormatArg(bool v) : m_Kind(Kind::Bool), m_Int(v) {}
    FormatArg(char v) : m_Kind(Kind::Char), m_Int(v) {}
    // A null pointer prints as the empty text.
    FormatArg(const char* s) : m_Kind(s ? Kind::Text : Kind::Null), m_Text(s ? s : "") {}
    FormatArg(std::string_view s) : m_Kind(Kind::Text), m_Text(s) {}
    FormatArg(const std::string& s) : m_Kind(Kind::Text), m_Text(s) {}
    FormatArg(const DateTime& d) : m_Kind(Kind::Date), m_Date(d) {}
    // Anything with its own text form (big numbers, records) prints through it.
    template <HasToString T> FormatArg(const T& v) : m_Kind(Kind::Text), m_Owned(v.ToString()) {
        m_Text = m_Owned;
    }
    FormatArg(const FormatArg& o) { *this = o; }
    FormatArg& operator=(const FormatArg& o);

    Kind kind() const { return m_Kind; }
    int64_t AsInt() const { return m_Int; }
    uint64_t AsUInt() const { return m_UInt; }
    double AsDouble() const { return m_Double; }
    std::string_view AsText() const { return m_Text; }
    const DateTime& AsDate() const { return m_Date; }
    int Bits() const { return m_Bits; }

private:
    Kind m_Kind = Kind::Null;
    int64_t m_Int = 0;
    uint64_t m_UInt = 0;
    double m_Double = 0;
    int m_Bits = 32;
    std::string_view m_Text;
    std::string m_Owned;
    DateTime m_Date;
};

// Composite patterns: "{index[,width][:format]}" with "{{" and "}}" for braces. Numeric
// formats: the standard ones (D, F, N, G, E, P, X, C, R, each with an optional precision)
// and custom ones built from 0 # . , % E0 'literal' \x and ';' sections; rounding is half
// away from zero on the value's decimal digits. Dates take .NET date patterns.
// Numbers print with '.' as decimal point and ',' as group separator.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);
void AppendFormatArgs(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

template <class... A> std::string Format(std::string_view pattern, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatArgs(pattern, std::span<const FormatArg>(list, sizeof...(A)));
}
template <class... A> void AppendFormat(std::string& out, std::string_view pattern, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    AppendFormatArgs(out, pattern, std::span<const FormatArg>(list, sizeof...(A)));
}

// A single value with a format, as value.ToString(format) would write it.
std::string ToText(const FormatArg& value, std::string_view format = {});
void AppendText(std::string& out, const FormatArg& value, std::string_view format = {});

} // namespace Moru
