#pragma once
#include <any>
#include <cmath>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Moru::Core::Num {

namespace detail {
using UnitNameTable = std::array<std::array<char, 3>, 109>;
// Index 0 has no name, 1..4 are K, M, B, T, and from 5 on two letters count up from "aa".
constexpr UnitNameTable MakeUnitNames() {
    UnitNameTable t{};
    const char* first[] = {"", "K", "M", "B", "T"};
    for (int i = 0; i < 5; ++i) {
        t[size_t(i)][0] = first[i][0];
        t[size_t(i)][1] = '\0';
    }
    for (int i = 5; i < 109; ++i) {
        t[size_t(i)][0] = char('a' + (i - 5) / 26);
        t[size_t(i)][1] = char('a' + (i - 5) % 26);
        t[size_t(i)][2] = '\0';
    }
    return t;
}
// float(v) / 1000 and float(v) / 1000 / 1000 for every group value, rounded exactly as the
// single-precision divisions would be; the mantissa reads them instead of dividing.
using GroupTable = std::array<float, 1000>;
constexpr GroupTable MakeGroupTable(int divisions) {
    GroupTable t{};
    for (int v = 0; v < 1000; ++v) {
        float f = float(v) / 1000.f;
        if (divisions == 2) f = f / 1000.f;
        t[size_t(v)] = f;
    }
    return t;
}
inline constexpr GroupTable kThousandths = MakeGroupTable(1);
inline constexpr GroupTable kMillionths = MakeGroupTable(2);

// The whole part of x in [0, 2^31), given i = int(x). The float -> int -> float round trip
// is the slow link of every float product, so take the rounding instruction where the
// build targets one (x86-64 builds enable it unless ANT_SSE41 is off); the int is already
// at hand for the fallback.
inline float WholePart([[maybe_unused]] float x, [[maybe_unused]] int i) {
#if defined(__x86_64__) && !defined(__SSE4_1__)
    return float(i);
#else
    return std::trunc(x);
#endif
}
} // namespace detail

// Unit names by power of one thousand: "", K, M, B, T, then "aa" .. "dz".
class IdleNumTools {
public:
    static constexpr int UnitCount = 109;
    static constexpr detail::UnitNameTable UnitNames = detail::MakeUnitNames();

    // Null for an index beyond the table (such numbers print without a unit).
    static const char* GetName(int index);
    // The table index of a unit name; 0 for a name that is not in the table.
    static int NameToIndex(std::string_view name);
};

// The big number of goods, prices and stats: (V1 + V2/1000 + V3/1000000) x 1000^T1, kept
// in normal form (zero is all fields 0; otherwise V1 1..999, V2 and V3 0..999, T1 >= 0).
// It never goes below zero: negative results, factors and inputs end at zero. Arithmetic
// with floats is single precision and keeps about seven significant digits, truncated.
struct IdleNum {
    int V1 = 0;
    int T1 = 0;
    int V2 = 0;
    int V3 = 0;

    constexpr IdleNum() = default;
    // Fields as given, then normalised.
    IdleNum(int value, int type, int v2, int v3) { *this = Normalised(value, type, v2, v3); }
    // A single-precision amount at a power of one thousand.
    IdleNum(float value, int type) { *this = FromFloat(value, type); }
    // The stored form "value_power" ("250_0", "1.5_2"); a value alone means power 0. The
    // groups are the float's decimal digits, so a stored form reads back as written. An
    // empty text is zero; a part that is not a number throws FormatException (or
    // OverflowException for a power beyond 32 bits).
    explicit IdleNum(std::string_view numStr);
    explicit IdleNum(const std::string& numStr) : IdleNum(std::string_view(numStr)) {}
    explicit IdleNum(const char* numStr) : IdleNum(std::string_view(numStr ? numStr : "")) {}

    static constexpr IdleNum zero() { return IdleNum(); }
    static IdleNum One() { return Raw(1, 0, 0, 0); }
    static IdleNum OneHT() { return Raw(100, 1, 0, 0); }

    // Display mantissa and unit index: below 100,000 the whole amount with unit 0,
    // otherwise V1 + V2/1000 with unit T1.
    float Value() const { return ValueOf(*this); }
    int Type() const { return TypeOf(*this); }

    void CheckNum();

    // "{0:0.##}{1}" of Value and the unit name: 123.46K, 2M, 99999.
    std::string ToString() const { return TextOf(*this, TextForm::Short); }
    // Value truncated to one / two decimals: 123.4K, 123.45K.
    std::string ToStringOnePoint() const { return TextOf(*this, TextForm::OnePoint); }
    std::string ToStringTwoPoint() const { return TextOf(*this, TextForm::TwoPoint); }
    // The ToString text appended to `out`: a label rewritten every second keeps its room.
    void AppendString(std::string& out) const { AppendTextOf(out, *this, TextForm::Short); }
    // The stored form "{0}_{1}" of Value and Type; drops V3 (and, below 100,000, the
    // fraction of a number at power 1).
    std::string ToStringFormat() const {
        std::string text;
        AppendStoredForm(text);
        return text;
    }
    // The same text appended to `out`, which may keep its room from an earlier save.
    void AppendStoredForm(std::string& out) const;

    bool Equals(const IdleNum& other) const { return *this == other; }
    // True only for a boxed IdleNum with equal fields.
    bool Equals(const std::any& other) const;
    int GetHashCode() const {
        uint32_t h = uint32_t(V1) * 33u ^ uint32_t(V2);
        h = h * 33u ^ uint32_t(V3);
        h = h * 33u ^ uint32_t(T1);
        return int(h);
    }
    static int CombineHashCodes(int h1, int h2);

    static IdleNum Pow(float left, int p);
    static IdleNum Pow(int left, int p);
    static IdleNum Pow(float left, float p);
    static IdleNum Pow(int left, float p);

    // Aligned to the larger power; a smaller addend three or more powers below is ignored.
    friend IdleNum operator+(const IdleNum& a, const IdleNum& b) {
        const Halves x = Split(a), y = Split(b);
        const int64_t d = int64_t(int32_t(x.T1())) - int32_t(y.T1());
        return d >= 0 ? AddAligned(x, y, d) : AddAligned(y, x, -d);
    }
    // Zero when the right side is the larger.
    friend IdleNum operator-(const IdleNum& a, const IdleNum& b) {
        const Halves x = Split(a), y = Split(b);
        const int64_t d = int64_t(int32_t(x.T1())) - int32_t(y.T1());
        if (d < 0) return IdleNum();
        uint32_t v1 = x.V1(), v2 = x.V2(), v3 = x.V3();
        switch (d) {
        case 0:
            if (int(x.V1()) < int(y.V1())) return IdleNum();
            v1 -= y.V1(), v2 -= y.V2(), v3 -= y.V3();
            break;
        case 1:
            v2 -= y.V1(), v3 -= y.V2();
            break;
        case 2:
            v3 -= y.V1();
            break;
        default:
            return a;
        }
        // A difference of normal numbers borrows at most once per group.
        if (v3 + 999 < 1999 && v2 + 999 < 1999 && v1 < 1000) {
            int w1 = int(v1), w2 = int(v2), w3 = int(v3);
            const int b3 = w3 < 0;
            w3 += 1000 * b3;
            w2 -= b3;
            const int b2 = w2 < 0;
            w2 += 1000 * b2;
            w1 -= b2;
            if (w1 >= 1) return Make(uint32_t(w1), x.T1(), uint32_t(w2), uint32_t(w3));
        }
        return SubtractSlow(a, b, d);
    }
    friend IdleNum operator*(const IdleNum& a, int n) {
        return Normalised(int64_t(a.V1) * n, a.T1, int64_t(a.V2) * n, int64_t(a.V3) * n);
    }
    friend IdleNum operator*(int n, const IdleNum& a) { return a * n; }
    friend IdleNum operator*(const IdleNum& a, float f) {
        const Halves x = Split(a);
        return FromFloat(x.Mantissa() * f, int(x.T1()));
    }
    friend IdleNum operator*(float f, const IdleNum& a) { return a * f; }
    friend IdleNum operator*(const IdleNum& a, const IdleNum& b) {
        const int64_t power = int64_t(a.T1) + b.T1;
        return FromFloat(a.Mantissa() * b.Mantissa(), power > INT32_MAX ? INT32_MAX : int(power));
    }
    friend IdleNum operator/(const IdleNum& a, int n) { return a * (1.0f / float(n)); }
    friend IdleNum operator/(const IdleNum& a, float f) { return a * (1.0f / f); }
    // The ratio as a float: 0 when the right side is more than two powers larger, 1e9
    // when it is more than two powers smaller.
    friend float operator/(const IdleNum& a, const IdleNum& b);

    IdleNum& operator+=(const IdleNum& b) { return *this = *this + b; }
    IdleNum& operator-=(const IdleNum& b) { return *this = *this - b; }
    IdleNum& operator*=(int n) { return *this = *this * n; }
    IdleNum& operator*=(float f) { return *this = *this * f; }
    IdleNum& operator*=(const IdleNum& b) { return *this = *this * b; }
    IdleNum& operator/=(int n) { return *this = *this / n; }
    IdleNum& operator/=(float f) { return *this = *this / f; }

    friend bool operator==(const IdleNum& a, const IdleNum& b) {
        const Halves x = Split(a), y = Split(b);
        return x.lo == y.lo && x.hi == y.hi;
    }
    friend bool operator!=(const IdleNum& a, const IdleNum& b) { return !(a == b); }
    friend bool operator<(const IdleNum& a, const IdleNum& b) { return Compare(a, b) < 0; }
    friend bool operator>(const IdleNum& a, const IdleNum& b) { return Compare(a, b) > 0; }
    friend bool operator<=(const IdleNum& a, const IdleNum& b) { return Compare(a, b) <= 0; }
    friend bool operator>=(const IdleNum& a, const IdleNum& b) { return Compare(a, b) >= 0; }
    // The int is made a number first; a negative int is zero.
    friend bool operator<(const IdleNum& a, int n) { return a < IdleNum(n, 0, 0, 0); }
    friend bool operator>(const IdleNum& a, int n) { return a > IdleNum(n, 0, 0, 0); }

    // Order by power, then by the groups.
    static int Compare(const IdleNum& a, const IdleNum& b) {
        const Halves x = Split(a), y = Split(b);
        const uint64_t kx = x.OrderKeyHigh(), ky = y.OrderKeyHigh();
        if (kx != ky) return kx < ky ? -1 : 1;
        const uint64_t lx = x.OrderKeyLow(), ly = y.OrderKeyLow();
        if (lx != ly) return lx < ly ? -1 : 1;
        return 0;
    }

private:
    // The out-of-line parts take the number by value, so calling them does not force a
    // number held in registers out to memory.
    enum class TextForm { Short, OnePoint, TwoPoint, Stored };
    static float ValueOf(IdleNum n);
    static int TypeOf(IdleNum n);
    static std::string TextOf(IdleNum n, TextForm form);
    static void AppendTextOf(std::string& out, IdleNum n, TextForm form);

    // The fields as two 64-bit halves (V1 | T1 << 32, V2 | V3 << 32). The arithmetic reads
    // and writes whole halves, so a number lives in two registers, not four.
    struct Halves {
        uint64_t lo, hi;
        uint32_t V1() const { return uint32_t(lo); }
        uint32_t T1() const { return uint32_t(lo >> 32); }
        uint32_t V2() const { return uint32_t(hi); }
        uint32_t V3() const { return uint32_t(hi >> 32); }
        // Signed fields in order (T1, V1) and (V2, V3) as unsigned keys.
        uint64_t OrderKeyHigh() const { return lo ^ 0x8000000080000000ull; }
        uint64_t OrderKeyLow() const { return ((hi << 32) | (hi >> 32)) ^ 0x8000000080000000ull; }
        float Mantissa() const {
            const uint32_t v2 = V2(), v3 = V3();
            if (v2 < 1000u && v3 < 1000u)
                return (detail::kThousandths[v2] + float(int(V1()))) + detail::kMillionths[v3];
            return (float(int(v2)) / 1000.f + float(int(V1()))) + (float(int(v3)) / 1000.f) / 1000.f;
        }
    };
    static Halves Split(const IdleNum& n) {
        Halves h;
        __builtin_memcpy(&h.lo, &n.V1, 8);
        __builtin_memcpy(&h.hi, &n.V2, 8);
        return h;
    }
    static IdleNum Make(uint32_t v1, uint32_t t1, uint32_t v2, uint32_t v3) {
        const uint64_t lo = uint64_t(v1) | uint64_t(t1) << 32, hi = uint64_t(v2) | uint64_t(v3) << 32;
        IdleNum n;
        __builtin_memcpy(&n.V1, &lo, 8);
        __builtin_memcpy(&n.V2, &hi, 8);
        return n;
    }
    // Fields already in normal form.
    static constexpr IdleNum Raw(int v1, int t1, int v2, int v3) {
        IdleNum n;
        n.V1 = v1;
        n.T1 = t1;
        n.V2 = v2;
        n.V3 = v3;
        return n;
    }
    static IdleNum Normalised(int64_t v1, int64_t t1, int64_t v2, int64_t v3) {
        if (uint64_t(v1 - 1) < 999 && uint64_t(v2) < 1000 && uint64_t(v3) < 1000 && uint64_t(t1) <= INT32_MAX)
            return Raw(int(v1), int(t1), int(v2), int(v3));
        return NormalisedSlow(v1, t1, v2, v3);
    }
    static IdleNum NormalisedSlow(int64_t v1, int64_t t1, int64_t v2, int64_t v3);
    static IdleNum AddAligned(const Halves& big, const Halves& small, int64_t d) {
        uint32_t v1 = big.V1(), v2 = big.V2(), v3 = big.V3();
        switch (d) {
        case 0:
            v1 += small.V1(), v2 += small.V2(), v3 += small.V3();
            break;
        case 1:
            v2 += small.V1(), v3 += small.V2();
            break;
        case 2:
            v3 += small.V1();
            break;
        default:
            return Make(big.V1(), big.T1(), big.V2(), big.V3());
        }
        // A sum of normal numbers carries at most once per group; that runs without
        // branches on the digits. Fields set by hand out of range take the general path.
        if (v3 < 2000 && v2 < 1999 && v1 - 1 < 1998) {
            const uint32_t c3 = v3 >= 1000;
            v3 -= 1000 * c3;
            v2 += c3;
            const uint32_t c2 = v2 >= 1000;
            v2 -= 1000 * c2;
            v1 += c2;
            if (v1 < 1000) return Make(v1, big.T1(), v2, v3);
        }
        return AddSlow(Make(big.V1(), big.T1(), big.V2(), big.V3()),
                       Make(small.V1(), small.T1(), small.V2(), small.V3()), d);
    }
    static IdleNum AddSlow(IdleNum big, IdleNum small, int64_t d);
    static IdleNum SubtractSlow(IdleNum a, IdleNum b, int64_t d);
    // Algorithm of the float constructor: scale up below one, then cut the groups.
    static IdleNum FromFloat(float value, int type) {
        // The common case, 1 <= value < 1000 at a power of zero or more, is in normal form as
        // cut: the whole part is the leading group and the cut groups are always 0..999.
        if (value >= 1.f && value < 1000.f && type >= 0) {
            const Groups g = CutGroups(value);
            return Make(uint32_t(g.v1), uint32_t(type), uint32_t(g.v2), uint32_t(g.v3));
        }
        return FromFloatSlow(value, type);
    }
    // Whole part, then two groups of three decimals, each cut (never rounded) in single
    // precision, for 1 <= value < 2^31; the parts are not negative, so a cut is the floor.
    struct Groups {
        int v1, v2, v3;
    };
    static Groups CutGroups(float value) {
        const int v1 = int(value);
        const float thousandths = (value - detail::WholePart(value, v1)) * 1000.f;
        const int v2 = int(thousandths);
        const float cut = detail::WholePart(thousandths, v2);
        return {v1, v2, int((thousandths - cut) * 1000.f)};
    }
    static IdleNum FromFloatSlow(float value, int type);
    static IdleNum FromSmallFloat(float value, int type);
    static IdleNum FromPartsWide(float value, int64_t type);
    static IdleNum FromStored(float value, int64_t type);
    float Mantissa() const { return Split(*this).Mantissa(); }
};

} // namespace Moru::Core::Num

namespace Moru {
using Core::Num::IdleNum;
using Core::Num::IdleNumTools;
} // namespace Moru

template <> struct std::hash<Moru::Core::Num::IdleNum> {
    size_t operator()(const Moru::Core::Num::IdleNum& n) const noexcept { return size_t(n.GetHashCode()); }
};
