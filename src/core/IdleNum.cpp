#include "core/IdleNum.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/Format.h"
#include "core/NumberParse.h"

namespace Moru::Core::Num {

namespace {
__extension__ typedef unsigned __int128 Wide;
} // namespace

const char* IdleNumTools::GetName(int index) {
    if (index < 0 || index >= UnitCount) return nullptr;
    return UnitNames[size_t(index)].data();
}

int IdleNumTools::NameToIndex(std::string_view name) {
    for (int i = 0; i < UnitCount; ++i)
        if (name == UnitNames[size_t(i)].data()) return i;
    return 0;
}

IdleNum::IdleNum(std::string_view numStr) {
    if (numStr.empty()) return;
    const size_t cut = numStr.find('_');
    const float value = ParseFloat(numStr.substr(0, cut));
    int power = 0;
    if (cut != std::string_view::npos) {
        std::string_view rest = numStr.substr(cut + 1);
        power = ParseInt(rest.substr(0, rest.find('_')));
    }
    if (power < 0) return;
    *this = FromStored(value, power);
}

// Groups from the float's shortest decimal text, not from float products: the text this
// type writes ("1.234_2") must read back as exactly those digits, or every load of a save
// would lose a unit in the last group.
IdleNum IdleNum::FromStored(float value, int64_t type) {
    if (!std::isfinite(value) || !(value > 0)) return IdleNum();
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, size_t(r.ptr - buf));
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    // Value = 0.digits x 10^scale.
    const int scale = exponent + 1;
    auto digit = [&](int pos) -> int64_t { // pos 0 is the first digit after the point
        const int i = pos + scale;
        return i >= 0 && i < int(digits.size()) ? digits[size_t(i)] - '0' : 0;
    };
    auto group = [&](int firstPos, int count) {
        int64_t g = 0;
        for (int k = 0; k < count; ++k)
            g = g * 10 + digit(firstPos + k);
        return g;
    };
    if (scale <= 0) return Normalised(0, type, group(0, 3), group(3, 3));
    // Whole digits split into groups of three from the point; keep the top three groups.
    const int lead = (scale - 1) % 3 + 1;
    const int start = -scale;
    return Normalised(group(start, lead), type + (scale - 1) / 3, group(start + lead, 3),
                      group(start + lead + 3, 3));
}

// Everything the inline part leaves: below one, a power below zero, a whole part beyond
// one group, or beyond 32 bits.
IdleNum IdleNum::FromFloatSlow(float value, int type) {
    if (!(value >= 1)) return FromSmallFloat(value, type);
    if (!(value < 2147483648.f)) return FromPartsWide(value, type);
    const Groups g = CutGroups(value);
    // A whole part of 1000 or more shifts down and may lift a power below zero to zero or
    // more, as for the int constructor; what stays below zero is zero.
    return NormalisedSlow(g.v1, type, g.v2, g.v3);
}

IdleNum IdleNum::FromSmallFloat(float value, int type) {
    // Scaling up only lowers the power, so one below zero can only end at zero; the loop
    // would also take the lowest power past the int's range.
    if (!(value > 0) || type < 0) return IdleNum();
    while (value < 1) {
        value *= 1000.f;
        --type;
    }
    if (type < 0) return IdleNum();
    return FromFloat(value, type);
}

IdleNum IdleNum::AddSlow(IdleNum big, IdleNum small, int64_t d) {
    switch (d) {
    case 0:
        return NormalisedSlow(int64_t(big.V1) + small.V1, big.T1, int64_t(big.V2) + small.V2,
                              int64_t(big.V3) + small.V3);
    case 1:
        return NormalisedSlow(big.V1, big.T1, int64_t(big.V2) + small.V1, int64_t(big.V3) + small.V2);
    default:
        return NormalisedSlow(big.V1, big.T1, big.V2, int64_t(big.V3) + small.V1);
    }
}

IdleNum IdleNum::SubtractSlow(IdleNum a, IdleNum b, int64_t d) {
    switch (d) {
    case 0:
        return NormalisedSlow(int64_t(a.V1) - b.V1, a.T1, int64_t(a.V2) - b.V2, int64_t(a.V3) - b.V3);
    case 1:
        return NormalisedSlow(a.V1, a.T1, int64_t(a.V2) - b.V1, int64_t(a.V3) - b.V2);
    default:
        return NormalisedSlow(a.V1, a.T1, a.V2, int64_t(a.V3) - b.V1);
    }
}

IdleNum IdleNum::FromPartsWide(float value, int64_t type) {
    if (!std::isfinite(value) || value < 0) return IdleNum();
    // Beyond 32 bits a float is a whole number: take it exactly and keep its top three
    // groups, as the shift-down of normalisation does.
    Wide whole = Wide(value);
    int64_t v2 = 0, v3 = 0;
    while (whole >= 1000) {
        v3 = v2;
        v2 = int64_t(whole % 1000);
        whole /= 1000;
        ++type;
    }
    return Normalised(int64_t(whole), type, v2, v3);
}

// Carries and borrows between the groups, shifts to keep V1 in 1..999, and folds every
// negative or sub-unit result into zero. Works in 64 bits so no product can wrap.
IdleNum IdleNum::NormalisedSlow(int64_t v1, int64_t t1, int64_t v2, int64_t v3) {
    if (v3 >= 1000) {
        v2 += v3 / 1000;
        v3 %= 1000;
    } else if (v3 < 0) {
        const int64_t n = (-v3 + 999) / 1000;
        v3 += 1000 * n;
        v2 -= n;
    }
    if (v2 >= 1000) {
        v1 += v2 / 1000;
        v2 %= 1000;
    } else if (v2 < 0) {
        const int64_t n = (-v2 + 999) / 1000;
        v2 += 1000 * n;
        v1 -= n;
    }
    while (v1 >= 1000) {
        v3 = v2;
        v2 = v1 % 1000;
        v1 /= 1000;
        ++t1;
    }
    if (v1 < 0 || t1 < 0) return IdleNum();
    if (v1 == 0) {
        if (t1 >= 1 && v2 >= 1) {
            v1 = v2;
            v2 = v3;
            v3 = 0;
            t1 -= 1;
        } else if (t1 >= 2 && v3 >= 1) {
            v1 = v3;
            v2 = 0;
            v3 = 0;
            t1 -= 2;
        } else {
            return IdleNum();
        }
    }
    if (t1 > INT_MAX) t1 = INT_MAX;
    return Raw(int(v1), int(t1), int(v2), int(v3));
}

void IdleNum::CheckNum() {
    *this = Normalised(V1, T1, V2, V3);
}

float IdleNum::ValueOf(IdleNum n) {
    if (Compare(n, OneHT()) < 0) {
        if (n.T1 == 1) return float(n.V1 * 1000 + n.V2);
        return float(n.V1) + float(n.V2) / 1000.f;
    }
    return float(n.V1) + float(n.V2) / 1000.f;
}

int IdleNum::TypeOf(IdleNum n) {
    return Compare(n, OneHT()) < 0 ? 0 : n.T1;
}

std::string IdleNum::TextOf(IdleNum n, TextForm form) {
    std::string out;
    AppendTextOf(out, n, form);
    return out;
}

void IdleNum::AppendTextOf(std::string& out, IdleNum n, TextForm form) {
    const float value = ValueOf(n);
    const int type = TypeOf(n);
    switch (form) {
    case TextForm::Short:
        AppendFormat(out, "{0:0.##}{1}", value, IdleNumTools::GetName(type));
        return;
    case TextForm::OnePoint:
        AppendFormat(out, "{0}{1}", float(int(value * 10.f)) / 10.f, IdleNumTools::GetName(type));
        return;
    case TextForm::TwoPoint:
        AppendFormat(out, "{0}{1}", float(int(value * 100.f)) / 100.f, IdleNumTools::GetName(type));
        return;
    case TextForm::Stored:
        break;
    }
    // The groups' own digits, summed in double precision: the single-precision sum can
    // fall a digit short of them (9 + 928/1000 is 9.9279995f, "9.927999"), and each save
    // and load would then lose a unit of V2.
    const double exact = Compare(n, OneHT()) < 0 && n.T1 == 1 ? double(n.V1) * 1000.0 + double(n.V2)
                                                              : double(n.V1) + double(n.V2) / 1000.0;
    AppendFormat(out, "{0}_{1}", exact, type);
}

// The text TextOf writes for the stored form, digit by digit: a save writes one for every
// big number it holds. The double that TextOf formats is the decimal the groups spell (a
// whole number below 100,000, or V1.V2 with V1 an int and V2 three digits), and its fifteen
// significant digits show it exactly; fields set by hand outside that take TextOf itself.
void IdleNum::AppendStoredForm(std::string& out) const {
    const bool small = Compare(*this, OneHT()) < 0;
    const bool thousands = small && T1 == 1;
    if (V1 < 0 || V2 < 0 || (!thousands && V2 > 999)) {
        AppendTextOf(out, *this, TextForm::Stored);
        return;
    }
    char buf[40];
    char* p = buf;
    int fraction = 0;
    if (thousands) {
        p = std::to_chars(p, buf + sizeof buf, int64_t(V1) * 1000 + V2).ptr;
    } else {
        p = std::to_chars(p, buf + sizeof buf, V1).ptr;
        fraction = V2;
    }
    if (fraction > 0) {
        const char digits[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                                char('0' + fraction % 10)};
        int keep = 3;
        while (digits[keep - 1] == '0')
            --keep;
        *p++ = '.';
        for (int i = 0; i < keep; ++i)
            *p++ = digits[i];
    }
    *p++ = '_';
    p = std::to_chars(p, buf + sizeof buf, small ? 0 : T1).ptr;
    out.append(buf, size_t(p - buf));
}

bool IdleNum::Equals(const std::any& other) const {
    const IdleNum* n = std::any_cast<IdleNum>(&other);
    return n && *this == *n;
}

int IdleNum::CombineHashCodes(int h1, int h2) {
    return int(uint32_t(h1) * 33u ^ uint32_t(h2));
}

float operator/(const IdleNum& a, const IdleNum& b) {
    const int64_t d = int64_t(a.T1) - b.T1;
    if (d < -2) return 0.f;
    if (d > 2) return 1000000000.f;
    return (a.Mantissa() / b.Mantissa()) * float(std::pow(1000.0, double(d)));
}

IdleNum IdleNum::Pow(float left, int p) {
    if (p <= 0) return One();
    IdleNum r(left, 0);
    for (int i = 1; i < p; ++i)
        r = r * left;
    return r;
}

IdleNum IdleNum::Pow(int left, int p) {
    if (p <= 0) return One();
    IdleNum r(left, 0, 0, 0);
    for (int i = 1; i < p; ++i)
        r = r * left;
    return r;
}

// Small bases and exponents take the float power directly; otherwise a fractional
// exponent counts as the next whole number above it.
IdleNum IdleNum::Pow(float left, float p) {
    if (p <= 0) return One();
    if (left <= 5.0f && p <= 13.0f) return IdleNum(float(std::pow(double(left), double(p))), 0);
    IdleNum r(left, 0);
    for (int i = 1; float(i) < p; ++i)
        r = r * left;
    return r;
}

IdleNum IdleNum::Pow(int left, float p) {
    if (p <= 0) return One();
    if (left <= 5 && p <= 13.0f) return IdleNum(float(std::pow(double(left), double(p))), 0);
    IdleNum r(left, 0, 0, 0);
    for (int i = 1; float(i) < p; ++i)
        r = r * left;
    return r;
}

} // namespace Moru::Core::Num
