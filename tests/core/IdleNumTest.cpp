/*
 * Checks IdleNum, a number kept as a power of a thousand with groups of three digits, mostly
 * through tables of named cases whose expected fields are written by hand. Equality covers the
 * last group too, so a loss there fails a case. The text cases run each number through its display
 * forms and its stored form, and read the stored form back. A second writer, built on the general
 * format helper, is the reference for the stored form. The tests share constants but no changing
 * state.
 */
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"

namespace Moru::Core::Num {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace that
// declares IdleNum, not in the test's own.
void PrintTo(const IdleNum& n, std::ostream* os) {
    *os << "{V1 " << n.V1 << ", T1 " << n.T1 << ", V2 " << n.V2 << ", V3 " << n.V3 << "}";
}
} // namespace Moru::Core::Num

namespace {

using Moru::IdleNum;
using Moru::IdleNumTools;

// Expected fields in declaration order of the ctor: value, type, v2, v3.
IdleNum F(int v1, int t1, int v2 = 0, int v3 = 0) {
    // Sets the fields directly instead of calling the four-argument constructor, which normalises.
    // Expected values therefore do not pass through the code under test, and fields that are out
    // of range can be handed to the operators.
    IdleNum n;
    n.V1 = v1;
    n.T1 = t1;
    n.V2 = v2;
    n.V3 = v3;
    return n;
}

const IdleNum kZero = F(0, 0);
const IdleNum kOne = F(1, 0);
const IdleNum kThousand = F(1, 1);
const IdleNum kMillion = F(1, 2);
const IdleNum kBillion = F(1, 3);

struct NumCase {
    const char* what;
    IdleNum got;
    IdleNum want;
};

struct TextCase {
    IdleNum n;
    const char* toString;
    const char* onePoint;
    const char* twoPoint;
    const char* stored;
};

// Rows within a section go from plain values to the limits. In the power rows a float exponent is
// counted up to the next whole step, so Pow(6.0f, 2.5f) is 6 * 6 * 6 = 216, and Pow(7, -2) gives
// one, as an exponent of 0 does.
TEST(IdleNumTest, EdgeCaseTables) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // In normal form the leading group is 1 to 999, the others are 0 to 999 and the power is not
    // negative; what stays below one becomes zero. For (5, 0, 1500, -1) the -1 borrows from 1500,
    // leaving 1499 and 999, and 1499 then carries one into the 5: (6, 0, 499, 999). Floats are
    // cut, and 5.6f lies just below 5.6, hence 599, 999. A sum keeps three groups from the larger
    // power down: a million holds an added 1 in its last group, a billion loses it.
    const std::vector<NumCase> numbers = {
        // Construction and normal form.
        {"default", IdleNum(), kZero},
        {"(0,0,500,0) is below one", IdleNum(0, 0, 500, 0), kZero},
        {"(1234,0,0,0) shifts down", IdleNum(1234, 0, 0, 0), F(1, 1, 234)},
        {"(0,1,5,0) shifts up one group", IdleNum(0, 1, 5, 0), F(5, 0)},
        {"(0,2,0,7) shifts up two groups", IdleNum(0, 2, 0, 7), F(7, 0)},
        {"(0,1,0,7) vanishes", IdleNum(0, 1, 0, 7), kZero},
        {"(-1,3,0,0) negative", IdleNum(-1, 3, 0, 0), kZero},
        {"(1,-1,0,0) negative power", IdleNum(1, -1, 0, 0), kZero},
        {"(1234,-1,0,0) shifts up to power 0", IdleNum(1234, -1, 0, 0), F(1, 0, 234)},
        {"(5,0,1500,-1) carry and borrow", IdleNum(5, 0, 1500, -1), F(6, 0, 499, 999)},
        {"float 0.5 at power 0", IdleNum(0.5f, 0), kZero},
        {"float 0.5 at power 1", IdleNum(0.5f, 1), F(500, 0)},
        {"float 1234567", IdleNum(1234567.f, 0), F(1, 2, 234, 567)},
        {"float 5.6 is cut, not rounded", IdleNum(5.6f, 0), F(5, 0, 599, 999)},
        {"float negative", IdleNum(-3.f, 2), kZero},
        {"float NaN", IdleNum(nan, 0), kZero},
        {"float infinity", IdleNum(inf, 0), kZero},
        {"float 5e9 beyond 32 bits", IdleNum(5e9f, 0), F(5, 3)},
        {"float 1e20 keeps its top groups", IdleNum(1e20f, 0), F(100, 6, 0, 2)},
        {"float 1 is the smallest leading group", IdleNum(1.f, 0), kOne},
        {"float just below 1000", IdleNum(std::nextafter(1000.f, 0.f), 0), F(999, 0, 999, 938)},
        {"float 1000 shifts down", IdleNum(1000.f, 0), kThousand},
        {"float 1000 at the top power stays there", IdleNum(1000.f, INT_MAX), F(1, INT_MAX)},
        {"float 1.07 at power -1", IdleNum(1.07f, -1), kZero},
        {"float 999.5 at power -3", IdleNum(999.5f, -3), kZero},
        {"float 1 at the lowest power", IdleNum(1.f, INT_MIN), kZero},
        {"float 0.8 at the lowest power does not wrap round", IdleNum(0.8f, INT_MIN), kZero},
        {"float 0.8 at power -1", IdleNum(0.8f, -1), kZero},
        {"float 1234 at power -1 shifts up as (1234,-1,0,0) does", IdleNum(1234.f, -1), F(1, 0, 234)},
        {"float 1234 at power -3 stays below zero", IdleNum(1234.f, -3), kZero},
        {"float 5e9 at power -1", IdleNum(5e9f, -1), F(5, 2)},
        // Addition.
        {"999 + 1", F(999, 0) + kOne, kThousand},
        {"1M + 1", kMillion + kOne, F(1, 2, 0, 1)},
        {"1 + 1M", kOne + kMillion, F(1, 2, 0, 1)},
        {"1B + 1", kBillion + kOne, kBillion},
        {"1K + 5.6", kThousand + IdleNum(5, 0, 600, 0), F(1, 1, 5, 600)},
        {"zero + 5.5", kZero + F(5, 0, 500), F(5, 0, 500)},
        {"999,999.999 + 1 carries through every group", F(999, 1, 999, 999) + kOne, F(1, 2)},
        {"1M + 1.5 drops the half", kMillion + F(1, 0, 500), F(1, 2, 0, 1)},
        {"fields set out of range normalise in a sum", F(0, 1, 1500) + kOne, F(1, 1, 501)},
        {"a power set below zero aligns as one power less", F(5, -1) + kOne, F(1, 0, 5)},
        // Subtraction.
        {"1K - 999", kThousand - F(999, 0), kOne},
        {"5 - 7", F(5, 0) - F(7, 0), kZero},
        {"5.5K - 5.6K", F(5, 1, 500) - F(5, 1, 600), kZero},
        {"1 - 1B", kOne - kBillion, kZero},
        {"1B - 1", kBillion - kOne, kBillion},
        {"1M - 1", kMillion - kOne, F(999, 1, 999)},
        {"7.5 - 2.25", F(7, 0, 500) - F(2, 0, 250), F(5, 0, 250)},
        {"fields set out of range normalise in a difference", F(5, 0, -100) - kOne, F(3, 0, 900)},
        // Multiplication and division.
        {"500K x 3", F(500, 1) * 3, F(1, 2, 500)},
        {"3 x 500K", 3 * F(500, 1), F(1, 2, 500)},
        {"x 0", F(7, 4) * 0, kZero},
        {"x -1", F(7, 4) * -1, kZero},
        {"x 0.0f", F(7, 4) * 0.f, kZero},
        {"x -1.0f", F(7, 4) * -1.f, kZero},
        {"1 x 0.5f", kOne * 0.5f, kZero},
        {"2 x 0.5f", F(2, 0) * 0.5f, kOne},
        {"0.5f x 2K", 0.5f * F(2, 1), kThousand},
        {"999 x 10,000,000 does not wrap", F(999, 0) * 10000000, F(9, 3, 990)},
        {"2K x 3M", F(2, 1) * F(3, 2), F(6, 3)},
        {"fields set out of range in a product", F(2, 0, 1500) * 1.0f, F(3, 0, 500)},
        {"999 x 2.0f crosses into the next power", F(999, 0) * 2.f, F(1, 1, 998)},
        {"5 / 2", F(5, 0) / 2, F(2, 0, 500)},
        {"3K / 1.5f", F(3, 1) / 1.5f, F(2, 1)},
        // Powers.
        {"Pow(1.1f, 0)", IdleNum::Pow(1.1f, 0), kOne},
        {"Pow(0.5f, 3)", IdleNum::Pow(0.5f, 3), kZero},
        {"Pow(1.5f, 3)", IdleNum::Pow(1.5f, 3), F(3, 0, 375)},
        {"Pow(2, 10)", IdleNum::Pow(2, 10), F(1, 1, 24)},
        {"Pow(7, -2)", IdleNum::Pow(7, -2), kOne},
        {"Pow(2.0f, 13.0f) float branch", IdleNum::Pow(2.0f, 13.0f), F(8, 1, 192)},
        {"Pow(6.0f, 2.5f) counts up to 3", IdleNum::Pow(6.0f, 2.5f), F(216, 0)},
        {"Pow(6.0f, 0.5f)", IdleNum::Pow(6.0f, 0.5f), F(6, 0)},
        {"Pow(1.5f, 0.0f)", IdleNum::Pow(1.5f, 0.0f), kOne},
        {"Pow(3, 2.0f) float branch", IdleNum::Pow(3, 2.0f), F(9, 0)},
        {"Pow(10, 20.0f) exact groups", IdleNum::Pow(10, 20.0f), F(100, 6)},
        // Stored form.
        {"250_0", IdleNum("250_0"), F(250, 0)},
        {"1.5_2", IdleNum("1.5_2"), F(1, 2, 500)},
        {"0.5_1", IdleNum("0.5_1"), F(500, 0)},
        {"12345_0", IdleNum("12345_0"), F(12, 1, 345)},
        {"999_30", IdleNum("999_30"), F(999, 30)},
        {"5", IdleNum("5"), F(5, 0)},
        {"0.5", IdleNum("0.5"), kZero},
        {"5_-1", IdleNum("5_-1"), kZero},
        {"-5_0", IdleNum("-5_0"), kZero},
        {"1_2_3", IdleNum("1_2_3"), kMillion},
        {"empty", IdleNum(""), kZero},
        {"123.456_1 reads its digits exactly", IdleNum("123.456_1"), F(123, 1, 456)},
        {"1.234_2 reads its digits exactly", IdleNum("1.234_2"), F(1, 2, 234)},
        {"0.0005_2", IdleNum("0.0005_2"), F(500, 0)},
        {"1.2345678_0 keeps three groups", IdleNum("1.2345678_0"), F(1, 0, 234, 567)},
        {"1e20_0", IdleNum("1e20_0"), F(100, 6)},
        {" 2.5_1 with blanks", IdleNum(" 2.5 _1"), F(2, 1, 500)},
        {"stored form drops V3", IdleNum(F(1, 2, 234, 567).ToStringFormat()), F(1, 2, 234)},
        {"stored form drops the fraction at power 1", IdleNum(F(12, 1, 345, 678).ToStringFormat()),
         F(12, 1, 345)},
    };
    // All rows report from this one line, so the description is what identifies a failing one.
    for (const NumCase& c : numbers)
        EXPECT_EQ(c.got, c.want) << c.what;

    struct RatioCase {
        const char* what;
        float got, want;
    };
    // Dividing two numbers gives a plain float, not an IdleNum. A divisor three powers above the
    // dividend gives 0 rather than 1e-9, while one power apart still gives 0.001.
    const std::vector<RatioCase> ratios = {
        {"5K / 2", F(5, 1) / F(2, 0), 2500.f},     {"1B / 1", kBillion / kOne, 1e9f},
        {"1 / 1B", kOne / kBillion, 0.f},          {"1M / 1B", kMillion / kBillion, 0.001f},
        {"1.5 / 3", F(1, 0, 500) / F(3, 0), 0.5f},
    };
    for (const RatioCase& c : ratios)
        EXPECT_FLOAT_EQ(c.got, c.want) << c.what;

    // ToString rounds to two decimals and the other two display forms cut: 5.995 shows as 6, 5.9
    // and 5.99. Below 100,000 the amount is written whole without a unit, so 12 at power 1
    // followed by 345 is 12345, and its stored form has power 0 to match. Power 108 is the last
    // with a unit name: at 109 the display forms show a bare 5, and only the stored form still
    // tells the size.
    const std::vector<TextCase> texts = {
        {F(5, 0, 500), "5.5", "5.5", "5.5", "5.5_0"},
        {F(5, 0, 995), "6", "5.9", "5.99", "5.995_0"},
        {F(9, 0, 928), "9.93", "9.9", "9.92", "9.928_0"},
        {F(8, 3, 553), "8.55B", "8.5B", "8.55B", "8.553_3"},
        {F(12, 1, 345), "12345", "12345", "12345", "12345_0"},
        {F(99, 1, 999), "99999", "99999", "99999", "99999_0"},
        {F(100, 1), "100K", "100K", "100K", "100_1"},
        {F(123, 1, 456), "123.46K", "123.4K", "123.45K", "123.456_1"},
        {F(1, 2, 234, 567), "1.23M", "1.2M", "1.23M", "1.234_2"},
        {F(1, 2, 999), "2M", "1.9M", "1.99M", "1.999_2"},
        {kZero, "0", "0", "0", "0_0"},
        {kThousand + IdleNum(5, 0, 600, 0), "1005", "1005", "1005", "1005_0"},
        {F(5, 30), "5az", "5az", "5az", "5_30"},
        {F(5, 108), "5dz", "5dz", "5dz", "5_108"},
        {F(5, 109), "5", "5", "5", "5_109"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(c.n.ToString(), c.toString);
        // The leading plus sign shows that the text is appended to, not replaced.
        std::string appended = "+";
        c.n.AppendString(appended);
        EXPECT_EQ(appended, "+" + std::string(c.toString));
        EXPECT_EQ(c.n.ToStringOnePoint(), c.onePoint);
        EXPECT_EQ(c.n.ToStringTwoPoint(), c.twoPoint);
        // The round trip below compares text with text, because the stored form leaves out the
        // last group: 1.234_2 reads back without the 567 of its row.
        EXPECT_EQ(c.n.ToStringFormat(), c.stored);
        // Reading the stored form back and writing it again loses nothing.
        EXPECT_EQ(IdleNum(c.stored).ToStringFormat(), c.stored);
    }

    // These have letters, a missing part on either side of the underscore, or a fractional power.
    // None of them falls back to zero.
    for (const char* bad : {"abc", "5_", "_3", "1.5x_2", "5_2.5"}) {
        EXPECT_THROW(IdleNum{bad}, Moru::FormatException) << bad;
    }
    // The power is a well-formed integer but too large for an int, which is reported by a
    // different exception from malformed text.
    EXPECT_THROW(IdleNum{"5_99999999999"}, Moru::OverflowException);
}

// The stored form as the general format helper wrote it before it had a writer of its
// own: the reference the writer must match, character for character.
std::string StoredFormByFormat(const IdleNum& n) {
    // Below 100,000 the amount is written whole with power 0: 12 at power 1 with 345 behind it is
    // 12 * 1000 + 345, so 12345_0. From there on the power is kept, and 100 with 250 at power 1
    // becomes 100.25_1. The last group enters neither formula.
    const bool small = IdleNum::Compare(n, F(100, 1)) < 0;
    const double exact =
        small && n.T1 == 1 ? double(n.V1) * 1000.0 + double(n.V2) : double(n.V1) + double(n.V2) / 1000.0;
    return Moru::Format("{0}_{1}", exact, small ? 0 : n.T1);
}

TEST(IdleNumTest, StoredFormWriterMatchesTheFormatHelper) {
    // Every pair of leading groups at the powers with rules of their own (below 100,000 at
    // power 1 the whole amount; power 0), a sample of them higher up; V3 set to show it
    // is dropped.
    for (int t1 : {0, 1, 2, 7})
        for (int v1 = 0; v1 < 1000; v1 += t1 < 2 ? 1 : 37)
            for (int v2 = 0; v2 < 1000; ++v2) {
                const IdleNum n = F(v1, t1, v2, v2 % 7 * 100);
                // The loops make 2,056,000 comparisons: a million at each of the powers 0 and 1,
                // and 28 * 1000 at each of 2 and 7. ASSERT stops at the first mismatch, where
                // EXPECT could report a flood of them.
                ASSERT_EQ(n.ToStringFormat(), StoredFormByFormat(n)) << v1 << " " << t1 << " " << v2;
            }
    // Fields set by hand: out of range, negative, at the ends of an int; and appending
    // keeps what the text held.
    const IdleNum odd[] = {
        F(INT_MAX, 0, 999), F(INT_MAX, INT_MAX, 1), F(1000, 0, 5),       F(-3, 0, 500),  F(5, 0, -1),
        F(5, 0, 1000),      F(5, 0, 123456),        F(0, 3, 7),          F(99, 1, 5000), F(-1, 1, 5),
        F(100, 1, -1),      F(7, -2, 40),           F(123456789, 4, 10), F(0, 0, 0, 999)};
    // These reach the writer without being normalised, and it has to follow the reference's
    // arithmetic all the same: 5 with 1000 behind it is 5 + 1000 / 1000, written as 6_0.
    for (const IdleNum& n : odd) {
        SCOPED_TRACE(StoredFormByFormat(n));
        EXPECT_EQ(n.ToStringFormat(), StoredFormByFormat(n));
        std::string text = "kept";
        n.AppendStoredForm(text);
        EXPECT_EQ(text, "kept" + StoredFormByFormat(n));
    }
}

TEST(IdleNumTest, UnitNameTable) {
    // From index 5 on, the name is a pair of letters counted in base 26: 5 + 26 * first + second,
    // with a as 0. So az is 5 + 25 = 30, ba is 31 and dz is 5 + 78 + 25 = 108.
    const std::vector<std::pair<int, const char*>> names = {
        {0, ""},   {1, "K"},   {2, "M"},   {3, "B"},   {4, "T"},   {5, "aa"},
        {6, "ab"}, {30, "az"}, {31, "ba"}, {57, "ca"}, {83, "da"}, {108, "dz"},
    };
    for (auto [index, name] : names) {
        // Stops the test on a missing name, so that a null pointer is not passed on to
        // NameToIndex.
        ASSERT_NE(IdleNumTools::GetName(index), nullptr) << index;
        EXPECT_STREQ(IdleNumTools::GetName(index), name) << index;
        EXPECT_EQ(IdleNumTools::NameToIndex(name), index) << name;
    }
    EXPECT_EQ(IdleNumTools::GetName(109), nullptr);
    EXPECT_EQ(IdleNumTools::GetName(-1), nullptr);
    // An unknown name gives 0, the index of the empty unit name as well, so the result alone does
    // not tell a caller that the lookup failed.
    EXPECT_EQ(IdleNumTools::NameToIndex("zz"), 0);
}

TEST(IdleNumTest, OrderEqualityAndHash) {
    // Power first, then the groups in order.
    const std::vector<IdleNum> ascending = {kZero,         F(5, 0, 500), F(999, 0, 999, 999), kThousand,
                                            F(1, 1, 0, 1), F(1, 1, 1),   F(999, 1, 999, 999), kMillion,
                                            F(7, 30),      F(1, 108)};
    // The list is strictly ascending, so comparing the two positions gives the expected answer for
    // every operator. Each pair is tried both ways round, and each number against itself.
    for (size_t i = 0; i < ascending.size(); ++i) {
        for (size_t j = 0; j < ascending.size(); ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
            EXPECT_EQ(ascending[i] > ascending[j], i > j) << i << " " << j;
            EXPECT_EQ(ascending[i] <= ascending[j], i <= j) << i << " " << j;
            EXPECT_EQ(ascending[i] >= ascending[j], i >= j) << i << " " << j;
            EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
            EXPECT_EQ(ascending[i] != ascending[j], i != j) << i << " " << j;
        }
    }
    // Against an int, which becomes a number first (negative ints are zero).
    EXPECT_TRUE(F(5, 0) > -3);
    // -3 becomes zero before the comparison, so this asks whether zero is less than zero.
    EXPECT_FALSE(kZero < -3);
    EXPECT_TRUE(F(999, 0) < 1000);
    EXPECT_TRUE(kThousand > 999);
    EXPECT_FALSE(F(5, 0) > 5);

    EXPECT_TRUE(F(5, 0).Equals(std::any(F(5, 0))));
    // An int inside the any is not converted, unlike an int operand of the comparison operators,
    // so it does not equal the number five.
    EXPECT_FALSE(F(5, 0).Equals(std::any(5)));
    EXPECT_FALSE(F(5, 0).Equals(std::any(F(5, 1))));

    // The value comes from chaining the groups and then the power through h * 33 ^ next: 1 and 234
    // give 203, 567 makes it 6172, and the power 2 makes it 203678.
    EXPECT_EQ(F(1, 2, 234, 567).GetHashCode(), 203678);
    // Multiplication binds tighter than ^, so the expected value is 231 ^ 5, which is 226.
    EXPECT_EQ(IdleNum::CombineHashCodes(7, 5), 7 * 33 ^ 5);
    // A number read from text and one with its fields set by hand must hash and compare alike, or
    // the set would hold three.
    std::unordered_set<IdleNum> set = {kOne, IdleNum("1_0"), kThousand};
    EXPECT_EQ(set.size(), 2u);
}

TEST(IdleNumTest, DisplayValueAndUnit) {
    // Below 100,000 the whole amount shows without a unit; V3 never shows.
    EXPECT_FLOAT_EQ(F(12, 1, 345, 678).Value(), 12345.f);
    // Value() has already multiplied the thousands out, so the unit has to drop to 0; 12345 shown
    // with the unit of power 1 would be a thousand times too much.
    EXPECT_EQ(F(12, 1, 345, 678).Type(), 0);
    EXPECT_FLOAT_EQ(F(5, 0, 995).Value(), 5.995f);
    EXPECT_FLOAT_EQ(F(100, 1, 250, 999).Value(), 100.25f);
    EXPECT_EQ(F(100, 1, 250, 999).Type(), 1);
    EXPECT_FLOAT_EQ(F(3, 2, 1).Value(), 3.001f);
    EXPECT_EQ(F(3, 2, 1).Type(), 2);

    EXPECT_EQ(IdleNum::zero(), kZero);
    EXPECT_EQ(IdleNum::One(), kOne);
    EXPECT_EQ(IdleNum::OneHT(), F(100, 1));

    // 900 + 200 carries to 1100, doubling gives 2200, and taking away 1000 leaves 1200, which is 1
    // at power 1 followed by 200.
    IdleNum n = F(900, 0);
    n += F(200, 0);
    n *= 2;
    n -= F(1, 1);
    EXPECT_EQ(n, F(1, 1, 200));
    IdleNum raw = F(0, 1, 1500, 0);
    // Normalises in place: 1500 carries one into the empty leading group and leaves 500, and the
    // power stays 1.
    raw.CheckNum();
    EXPECT_EQ(raw, F(1, 1, 500));
}

} // namespace
