/*
 * Writes values as text by the .NET composite format rules, such as "{0,5:00}". AppendFormatArgs
 * splits the pattern into literal text and items, and AppendValue handles each item by the kind of
 * its argument. Numbers are first turned into Digits, a decimal form that later steps round and
 * shift without further binary arithmetic; then AppendStandard handles letter formats such as "F2"
 * and AppendCustom handles patterns such as "#,##0.00". All output is appended to the caller's
 * string, so text written before a FormatException stays in it.
 */
#include "core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace Moru {
namespace {

// The digits of one number, kept inline: a text written every frame (a countdown, a
// counter) must not reach the heap. Twenty digits hold any 64-bit integer, and the
// binary forms ask for at most eighteen.
class DigitText {
public:
    static constexpr size_t Capacity = 24;
    bool empty() const { return m_Size == 0; }
    size_t size() const { return m_Size; }
    // Needs at least one digit; callers test empty() first.
    char back() const { return m_Chars[m_Size - 1]; }
    char operator[](size_t i) const { return m_Chars[i]; }
    char& operator[](size_t i) { return m_Chars[i]; }
    void pop_back() { --m_Size; }
    void clear() { m_Size = 0; }
    void resize(size_t n) { m_Size = std::min(n, m_Size); } // only ever shortens
    void operator+=(char c) {
        // A character beyond the capacity is dropped silently.
        if (m_Size < Capacity) m_Chars[m_Size++] = c;
    }
    void assign(const char* from, const char* to) {
        clear();
        for (; from != to; ++from)
            *this += *from;
    }
    // Points into this object, so it holds only while the object lives and its digits stay
    // unchanged.
    std::string_view view() const { return std::string_view(m_Chars, m_Size); }

private:
    char m_Chars[Capacity] = {};
    size_t m_Size = 0;
};

// A number as decimal digits: value = 0.d1 d2 d3 ... x 10^scale. No leading or trailing
// zeros in digits; zero has no digits.
struct Digits {
    bool negative = false;
    DigitText digits;
    // Place of the decimal point counted from the first digit: 1234.5 is "12345" with 4, 100 is
    // "1" with 3, and 0.05 is "5" with -1.
    int scale = 0;
    bool integer = false;
    int defaultPrecision = 0; // significant digits of the source type (7 float, 15 double)
};

void StripTrailingZeros(Digits& n) {
    // The scale stays as it is, because zeros at the end do not move the point: "100" and "1" with
    // scale 3 are the same value.
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Digits FromUnsigned(uint64_t v, bool negative) {
    Digits n;
    n.integer = true;
    n.negative = negative && v != 0;
    if (v != 0) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        n.digits.assign(buf, r.ptr);
        // Must be read before the zeros are stripped: 1200 has four digits, so it ends as "12"
        // with scale 4.
        n.scale = int(n.digits.size());
        StripTrailingZeros(n);
    }
    // An integer's default precision is its own length, so the general form writes it in full
    // instead of turning to an exponent.
    n.defaultPrecision = n.scale;
    return n;
}

// Keeps the first pos digits, rounding half away from zero on the next one.
void RoundDigits(Digits& n, int pos) {
    // pos may be zero or negative when the value is smaller than the last kept place. At zero the
    // first digit still decides, so 0.6 becomes 1; below zero nothing remains.
    int i = 0;
    const int size = int(n.digits.size());
    while (i < pos && i < size)
        ++i;
    if (i == pos && i < size && n.digits[i] >= '5') {
        // Nines that take the carry turn into zeros at the end, which are not stored: "12996" cut
        // to four digits becomes "13".
        while (i > 0 && n.digits[i - 1] == '9')
            --i;
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            // All kept digits were nines, so the number gains a place: 99.96 cut to three digits
            // goes from scale 2 to "1" with scale 3, which is 100.
            ++n.scale;
            n.digits.clear();
            n.digits += '1';
            i = 1;
        }
    } else {
        // Cutting can expose zeros at the end, which the digit form does not allow: "1004" cut to
        // three digits becomes "1".
        while (i > 0 && n.digits[i - 1] == '0')
            --i;
    }
    n.digits.resize(size_t(std::max(i, 0)));
    if (n.digits.empty()) {
        n.scale = 0;
        // A value rounded away to zero loses its sign, so -0.001 with two decimals gives "0.00".
        n.negative = false;
    }
}

// The digits and scale of a scientific text "d.ddde[+-]x" (sign already taken).
void TakeScientific(Digits& n, std::string_view t) {
    const size_t e = t.find('e');
    n.digits.clear();
    for (size_t k = 0; k < e; ++k)
        if (t[k] != '.') n.digits += t[k];
    int exponent = 0;
    // std::from_chars accepts a minus but not a plus, so the plus is stepped over.
    std::from_chars(t.data() + e + (t[e + 1] == '+' ? 2 : 1), t.data() + t.size(), exponent);
    // The text has one digit before its point and the Digits form has none, hence one more:
    // "1.25e+02" gives "125" with scale 3.
    n.scale = exponent + 1;
}

// The binary value rounded to `precision` significant decimal digits, half away from zero
// on its exact expansion.
Digits FromBinary(double v, int precision) {
    Digits n;
    n.defaultPrecision = precision;
    n.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) {
        // Negative zero is written without a sign.
        n.negative = false;
        return n;
    }
    char buf[64];
    // Each call overwrites buf, so a view from an earlier call must not be read after the next
    // one.
    auto scientific = [&](int decimals) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, decimals);
        return std::string_view(buf, size_t(r.ptr - buf));
    };
    // One digit more than wanted, correctly rounded. Unless that digit is a 5, rounding it
    // off half up gives the correctly rounded result; an exact 5 (a true tie) rounds away
    // from zero; any other 5 may hide a tail either way, so ask for the digits directly.
    const std::string_view longer = scientific(precision);
    const size_t e = longer.find('e');
    bool ambiguous = false;
    if (longer[e - 1] == '5') {
        // Reading the text back tells whether it stands for this same double. 2.5 at one digit
        // reads back equal, so RoundDigits makes it 3, where std::to_chars alone would round to
        // the even 2.
        double back = 0;
        std::from_chars(longer.data(), longer.data() + longer.size(), back);
        ambiguous = back != v;
    }
    if (!ambiguous) {
        TakeScientific(n, longer);
        RoundDigits(n, precision);
        return n;
    }
    // Here std::to_chars rounds from the full binary value; precision counts significant digits,
    // of which one stands before the point.
    TakeScientific(n, scientific(precision - 1));
    StripTrailingZeros(n);
    return n;
}

// The shortest digits that read back as the same value.
Digits FromBinaryShortest(double v, bool isFloat) {
    Digits n;
    n.defaultPrecision = isFloat ? 7 : 15;
    n.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) {
        n.negative = false;
        return n;
    }
    char buf[64];
    // A float has to be narrowed back first: as a double, 0.1f would need many more digits than
    // "0.1" to read back as the same value.
    auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::scientific)
                     : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    TakeScientific(n, std::string_view(buf, size_t(r.ptr - buf)));
    StripTrailingZeros(n);
    return n;
}

Digits ToDigits(const FormatArg& a, int precision) {
    using K = FormatArg::Kind;
    switch (a.kind()) {
    case K::Int: {
        const int64_t v = a.AsInt();
        // Negating as unsigned also works for the lowest 64-bit value, whose magnitude does not
        // fit in int64_t.
        const uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        return FromUnsigned(mag, v < 0);
    }
    case K::UInt:
        return FromUnsigned(a.AsUInt(), false);
    case K::Float:
        // Zero or a negative precision means the default of 7 digits, and 15 for a double below.
        // That hides binary noise: 0.1 + 0.2 comes out as 0.3. Integers ignore precision, so
        // callers that need fewer digits round them afterwards.
        return FromBinary(a.AsDouble(), precision > 0 ? std::min(precision, 9) : 7);
    default:
        return FromBinary(a.AsDouble(), precision > 0 ? std::min(precision, 17) : 15);
    }
}

void AppendExponent(std::string& out, int exponent, char e, int minDigits, bool plusSign) {
    out += e;
    if (exponent < 0)
        out += '-';
    else if (plusSign)
        out += '+';
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::abs(exponent));
    // minDigits is a minimum only: 5 with three digits gives "005", and a longer exponent is
    // written in full.
    for (int i = int(r.ptr - buf); i < minDigits; ++i)
        out += '0';
    out.append(buf, r.ptr);
}

// The digits of the integer part: at least one, "0" below one.
int WholeLength(const Digits& n) {
    return n.scale > 0 ? n.scale : 1;
}
char WholeDigit(const Digits& n, int i) {
    // Places past the stored digits are the stripped zeros: "1" with scale 3 is written 100.
    return n.scale > 0 && i < int(n.digits.size()) ? n.digits[size_t(i)] : '0';
}

// Integer part with optional groups, then `decimals` fraction digits.
void AppendFixed(std::string& out, const Digits& n, int decimals, bool groups) {
    const int whole = WholeLength(n);
    for (int i = 0; i < whole; ++i) {
        // A comma goes in when the digits still to come are a multiple of three: 1234567 gets one
        // before its 2 and one before its 5.
        if (groups && i > 0 && (whole - i) % 3 == 0) out += ',';
        out += WholeDigit(n, i);
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) {
            // A negative index is a zero between the point and the first digit: 0.05 has scale -1,
            // so its first decimal is '0' and its second is '5'. Digits past the requested count
            // are cut, not rounded, so callers round beforehand.
            const int idx = n.scale + i;
            out += idx >= 0 && idx < int(n.digits.size()) ? n.digits[size_t(idx)] : '0';
        }
    }
}

// General form: fixed while the exponent lies in (-5, precision), scientific beyond.
void AppendGeneral(std::string& out, Digits n, int precision, char e) {
    RoundDigits(n, precision);
    if (n.negative) out += '-';
    if (n.digits.empty()) {
        out += '0';
        return;
    }
    // The power of ten of the first digit: 0.0001 gives -4 and stays fixed, 0.00001 gives -5 and
    // becomes "1E-05".
    const int exponent = n.scale - 1;
    if (exponent > -5 && exponent < precision) {
        // Just the decimals the digits need: "12345" with scale 4 needs one, "1" with scale 3
        // none.
        AppendFixed(out, n, std::max(0, int(n.digits.size()) - n.scale), false);
        return;
    }
    out += n.digits[0];
    if (n.digits.size() > 1) {
        out += '.';
        out += n.digits.view().substr(1);
    }
    AppendExponent(out, exponent, e, 2, true);
}

bool ParseStandard(std::string_view f, char& letter, int& precision) {
    // A standard format is one letter and at most two digits; whatever fails here is read as a
    // custom pattern. Both outputs are set only on success.
    if (f.empty() || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
    if (f.size() > 3) return false;
    for (size_t i = 1; i < f.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
    letter = f[0];
    // Minus one marks a missing precision, which has to stay distinct from an explicit zero: "F"
    // writes two decimals, "F0" none.
    precision = -1;
    if (f.size() > 1) std::from_chars(f.data() + 1, f.data() + f.size(), precision);
    return true;
}

void AppendStandard(std::string& out, const FormatArg& a, char letter, int precision) {
    using K = FormatArg::Kind;
    const bool integer = a.kind() == K::Int || a.kind() == K::UInt;
    const char up = char(std::toupper(static_cast<unsigned char>(letter)));
    switch (up) {
    case 'D': {
        if (!integer) throw FormatException("Format specifier was invalid.");
        Digits n = ToDigits(a, 0);
        if (n.negative) out += '-';
        // The sign is not counted in the width: -42 with "D5" gives "-00042".
        for (int i = WholeLength(n); i < precision; ++i)
            out += '0';
        AppendFixed(out, n, 0, false);
        return;
    }
    case 'X': {
        if (!integer) throw FormatException("Format specifier was invalid.");
        uint64_t v = a.kind() == K::Int ? uint64_t(a.AsInt()) : a.AsUInt();
        // Cuts the sign extension back to the width of the source type, so -1 from a 32-bit type
        // gives FFFFFFFF. At 64 bits the shift would be undefined, so it is skipped.
        if (a.Bits() < 64) v &= (uint64_t(1) << a.Bits()) - 1;
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
        if (letter == 'X')
            for (char* c = buf; c != r.ptr; ++c)
                *c = char(std::toupper(static_cast<unsigned char>(*c)));
        for (int i = int(r.ptr - buf); i < precision; ++i)
            out += '0';
        out.append(buf, r.ptr);
        return;
    }
    case 'F':
    case 'N':
    case 'P':
    case 'C': {
        const int decimals = precision >= 0 ? precision : 2;
        Digits n = ToDigits(a, 0);
        // Moves the point two places instead of multiplying, which adds no binary error: 0.256
        // with "P1" gives "25.6 %". Zero has no digits and keeps scale 0.
        if (up == 'P') n.scale += n.digits.empty() ? 0 : 2;
        // Digits before the point plus the decimals are what to keep: 3.14159 with "F2" keeps 1 +
        // 2 digits. The sign is tested only afterwards, because rounding to zero clears it.
        RoundDigits(n, n.scale + decimals);
        if (n.negative) out += '-';
        if (up == 'C') out += '$';
        AppendFixed(out, n, decimals, up != 'F');
        if (up == 'P') out += " %";
        return;
    }
    case 'E': {
        const int decimals = precision >= 0 ? precision : 6;
        Digits n = ToDigits(a, decimals + 1);
        // Needed for integers, which ToDigits returns at full length: 1234 with "E2" becomes "123"
        // and prints as "1.23E+003".
        RoundDigits(n, decimals + 1);
        if (n.negative) out += '-';
        out += n.digits.empty() ? '0' : n.digits[0];
        if (decimals > 0) {
            out += '.';
            for (int i = 1; i <= decimals; ++i)
                out += i < int(n.digits.size()) ? n.digits[size_t(i)] : '0';
        }
        AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, letter, 3, true);
        return;
    }
    case 'G': {
        Digits n = ToDigits(a, precision);
        // Integer zero has a default precision of 0, so at least one digit is asked for.
        const int p = precision > 0 ? precision : std::max(n.defaultPrecision, 1);
        AppendGeneral(out, n, p, letter == 'G' ? 'E' : 'e');
        return;
    }
    case 'R': {
        if (integer) {
            AppendStandard(out, a, 'G', -1);
            return;
        }
        Digits n = FromBinaryShortest(a.AsDouble(), a.kind() == K::Float);
        // The precision is never less than the number of digits, so AppendGeneral cuts none of
        // them, even when a double needs 17.
        AppendGeneral(out, n, std::max(int(n.digits.size()), n.defaultPrecision), 'E');
        return;
    }
    default:
        throw FormatException("Format specifier was invalid.");
    }
}

// The first three ';' sections of a custom pattern (positive, negative, zero), quotes and
// escapes respected; any further section is never used.
struct SectionList {
    // Views into the pattern, which must outlive the list.
    std::string_view parts[3];
    size_t count = 0;
    size_t size() const { return count; }
    std::string_view operator[](size_t i) const { return parts[i]; }
    void push_back(std::string_view part) {
        if (count < 3) parts[count++] = part;
    }
};

SectionList Sections(std::string_view f) {
    SectionList out;
    size_t start = 0;
    for (size_t i = 0; i < f.size() && out.size() < 3; ++i) {
        const char c = f[i];
        if (c == '\'' || c == '"') {
            // Jumps to the closing quote, so a ';' inside quotes does not split the pattern.
            i = detail::LiteralEnd(f, i);
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    // What follows the last ';' is a section as well, so there is at least one even for an empty
    // pattern. After three full sections this call adds nothing.
    out.push_back(f.substr(std::min(start, f.size())));
    return out;
}

void AppendCustom(std::string& out, const FormatArg& a, std::string_view format) {
    const Digits original = ToDigits(a, 0);
    const SectionList sections = Sections(format);
    size_t section = 0;
    // An empty second or third section does not count, and the first is used instead. With
    // "0;(0);-", -5 gives "(5)" and 0 gives "-".
    if (!original.digits.empty() && original.negative && sections.size() >= 2 && !sections[1].empty())
        section = 1;
    else if (original.digits.empty() && sections.size() >= 3 && !sections[2].empty())
        section = 2;

    static const std::string_view kPerMille = "\xE2\x80\xB0";
    // Runs a second time only when rounding leaves zero and the zero section takes over.
    for (;;) {
        const std::string_view f = sections[section];
        // A fresh copy for each pass, because the previous one shifted and rounded its own.
        Digits n = original;
        // The first scan only measures the pattern: positions are counted in '#' and '0'
        // placeholders, not characters. firstDigit is the index of the first '0', and lastDigit
        // the count up to and including the last '0'.
        int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0, scaleAdjust = 0;
        int thousandPos = -1, thousandCount = 0;
        bool thousandSeps = false, scientific = false;
        for (size_t i = 0; i < f.size(); ++i) {
            const char c = f[i];
            switch (c) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // Commas in a row at one position are counted together; a comma at a later
                        // position shows that the earlier ones were for grouping.
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                // Quoted and escaped characters are text, so a '0' or '%' among them must not be
                // measured.
                i = detail::LiteralEnd(f, i);
                break;
            case '\\':
                ++i;
                break;
            case 'E':
            case 'e':
                // An E begins an exponent only if a zero follows, with or without a sign between;
                // otherwise it is an ordinary letter. Its zeros are skipped here so that they are
                // not counted as digit placeholders.
                if ((i + 1 < f.size() && f[i + 1] == '0') ||
                    (i + 2 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-') && f[i + 2] == '0')) {
                    ++i;
                    while (i + 1 < f.size() && f[i + 1] == '0')
                        ++i;
                    scientific = true;
                }
                break;
            default:
                if (f.substr(i, kPerMille.size()) == kPerMille) {
                    scaleAdjust += 3;
                    // The sign takes three bytes in UTF-8; the loop's own step covers the last
                    // one.
                    i += kPerMille.size() - 1;
                }
                break;
            }
        }
        // Without a point in the pattern, it is taken to stand after the last placeholder.
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point divide by 1000 each: "0,," lowers the scale of
            // 1234567 by six and prints 1.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            // Scientific patterns fill each placeholder with a significant digit; others keep the
            // whole part plus the decimals of the pattern. 3.14159 with "0.00" keeps 1 + 3 - 1 = 3
            // digits.
            RoundDigits(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            // 0.001 with "0.00;-0.00;-" rounds to nothing, so it is written with the zero section.
            // The test on section prevents an endless loop.
            if (n.digits.empty() && section != 2 && sections.size() >= 3 && !sections[2].empty()) {
                section = 2;
                continue;
            }
        }
        // From here both are distances from the point: "#,##0.00" gives 1 and -2, meaning zeros
        // are forced from the units place down to the second decimal.
        firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
        lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
        int digPos, adjust;
        if (scientific) {
            digPos = decimalPos;
            adjust = 0;
        } else {
            // digPos is the place about to be written, 1 being the units and 0 the first decimal.
            // adjust tells how many whole digits the number has beyond the placeholders, or lacks
            // when negative.
            digPos = std::max(n.scale, decimalPos);
            adjust = n.scale - decimalPos;
        }
        // Only the first section gets an automatic minus; a negative section brings its own marks.
        if (n.negative && section == 0 && !n.digits.empty()) out += '-';

        size_t dig = 0;
        // Returns a null character once the digits have run out, which no digit can be.
        auto next = [&]() -> char { return dig < n.digits.size() ? n.digits[dig] : '\0'; };
        auto group = [&]() {
            // Has to run before digPos goes down: the separator follows a digit that leaves a
            // multiple of three places.
            if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
        };
        bool decimalWritten = false;
        for (size_t i = 0; i < f.size(); ++i) {
            const char c = f[i];
            // Whole digits without a placeholder are written in front of the first one, so no part
            // of a large number is lost: 1234 with "0" writes 123 here and the 4 below. The point
            // counts too, which lets ".0" show 12.5 in full.
            if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
                while (adjust > 0) {
                    out += next() ? n.digits[dig++] : '0';
                    group();
                    --digPos;
                    --adjust;
                }
            }
            switch (c) {
            case '#':
            case '0': {
                char d;
                if (adjust < 0) {
                    ++adjust;
                    // The number does not reach this place, so it is a zero from the first '0' on
                    // and nothing before: 5 with "000" gives "005", with "###" just "5".
                    d = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // With the digits used up, zeros go on only to the last '0' of the pattern: 5
                    // with "0.0#" gives "5.0".
                    d = next() ? n.digits[dig++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (d) {
                    out += d;
                    group();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only if something will follow it: 5 with "0.##" gives "5",
                // without a trailing point.
                if (lastDigit < 0 || (decimalPos < digitCount && next())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            // Commas did their work in the first scan and are not copied.
            case ',':
                break;
            case '%':
                out += '%';
                break;
            case '\'':
            case '"': {
                const size_t end = detail::LiteralEnd(f, i);
                out += f.substr(i + 1, end - i - 1);
                i = end;
                break;
            }
            case '\\':
                if (i + 1 < f.size()) out += f[++i];
                break;
            case 'E':
            case 'e': {
                bool plus = false;
                size_t j = i + 1;
                if (scientific && j < f.size() &&
                    (f[j] == '0' || ((f[j] == '+' || f[j] == '-') && j + 1 < f.size() && f[j + 1] == '0'))) {
                    if (f[j] == '+') plus = true;
                    if (f[j] != '0') ++j;
                    int zeros = 0;
                    while (j < f.size() && f[j] == '0')
                        ++zeros, ++j;
                    // The exponent makes up for the places the pattern puts before the point: 1234
                    // with "0.00E+00" writes 1.23 and 4 - 1 = 3, so "1.23E+03".
                    AppendExponent(out, n.digits.empty() ? 0 : n.scale - decimalPos, c, std::min(zeros, 10),
                                   plus);
                    // Only the first exponent is expanded; a later E is copied as text.
                    scientific = false;
                    i = j - 1;
                } else {
                    out += c;
                }
                break;
            }
            default:
                out += c;
                break;
            }
        }
        return;
    }
}

void AppendValue(std::string& out, const FormatArg& a, std::string_view format) {
    using K = FormatArg::Kind;
    switch (a.kind()) {
    // A null argument writes nothing, and text, booleans and characters ignore the format.
    case K::Null:
        return;
    case K::Text:
        out += a.AsText();
        return;
    case K::Bool:
        out += a.AsInt() ? "True" : "False";
        return;
    case K::Char:
        out += char(a.AsInt());
        return;
    case K::Date:
        out += a.AsDate().ToString(format);
        return;
    default:
        break;
    }
    // Must come before the digit code, which looks for an 'e' in the converted text and finds none
    // for infinity or NaN.
    if ((a.kind() == K::Float || a.kind() == K::Double) && !std::isfinite(a.AsDouble())) {
        const double v = a.AsDouble();
        out += std::isnan(v) ? "NaN" : v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    if (format.empty()) {
        AppendStandard(out, a, 'G', -1);
        return;
    }
    char letter;
    int precision;
    if (ParseStandard(format, letter, precision))
        AppendStandard(out, a, letter, precision);
    else
        AppendCustom(out, a, format);
}

} // namespace

FormatArg& FormatArg::operator=(const FormatArg& o) {
    // Without this, self-assignment would go on to copy the object's text and view onto
    // themselves.
    if (this == &o) return *this;
    m_Kind = o.m_Kind;
    m_Int = o.m_Int;
    m_UInt = o.m_UInt;
    m_Double = o.m_Double;
    m_Bits = o.m_Bits;
    m_Date = o.m_Date;
    m_Owned = o.m_Owned;
    // When the source's view points at its own string, the copy has to view its own string too, or
    // it would dangle once the source is gone. A view of outside text is copied as it is, and its
    // owner must outlive both.
    m_Text = o.m_Text.data() == o.m_Owned.data() && !o.m_Owned.empty() ? std::string_view(m_Owned) : o.m_Text;
    return *this;
}

void AppendText(std::string& out, const FormatArg& value, std::string_view format) {
    AppendValue(out, value, format);
}

std::string ToText(const FormatArg& value, std::string_view format) {
    std::string out;
    AppendValue(out, value, format);
    return out;
}

void AppendFormatArgs(std::string& out, std::string_view p, std::span<const FormatArg> args) {
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        // A closing brace outside an item is valid only when doubled, which writes one.
        if (c == '}') {
            if (i + 1 < p.size() && p[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatException();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < p.size() && p[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the item, so a format specification cannot contain one.
        const size_t close = p.find('}', i);
        if (close == std::string_view::npos) throw FormatException();
        std::string_view item = p.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The colon is looked for before the comma, so the comma in "{0:#,##0}" stays in the
        // specification and is not read as a width.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view w = item.substr(comma + 1);
            while (!w.empty() && w.front() == ' ')
                w.remove_prefix(1);
            while (!w.empty() && w.back() == ' ')
                w.remove_suffix(1);
            auto r = std::from_chars(w.data(), w.data() + w.size(), width);
            // The whole text must be a number: "{0,5x}" and "{0,}" throw.
            if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size()) throw FormatException();
            item = item.substr(0, comma);
        }
        // Spaces are allowed after the index but not before it.
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        size_t index = 0;
        auto r = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size())
            throw FormatException();
        if (index >= args.size())
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the "
                "size of the argument list.");
        // Written in place, then padded: no text of its own.
        const size_t start = out.size();
        AppendValue(out, args[index], spec);
        const size_t length = out.size() - start;
        // The width is a minimum counted in bytes, and longer text is not cut. For 42, "{0,5}"
        // puts three spaces before it and "{0,-5}" three after.
        const size_t pad = size_t(std::abs(width)) > length ? size_t(std::abs(width)) - length : 0;
        if (width > 0)
            out.insert(start, pad, ' ');
        else if (width < 0)
            out.append(pad, ' ');
        // Continues behind the closing brace, so the inside of the item is not copied as text.
        i = close;
    }
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    // A local string, so when an item throws the caller gets no partial text.
    std::string out;
    AppendFormatArgs(out, pattern, args);
    return out;
}

} // namespace Moru
