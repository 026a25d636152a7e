/*
 * Formats numbers and dates through composite patterns and parses numbers back from text. Most
 * tests are tables whose texts are computed while the table is built, after which a loop compares
 * them. Errors are split by kind: malformed patterns and texts throw FormatException, and integers
 * that do not fit throw OverflowException. Floating-point values out of range do not throw but
 * become infinity or zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Format.h"
#include "core/NumberParse.h"

namespace {

using Moru::Format;
using Moru::FormatException;
using Moru::ToText;

// The text is finished when the table is built, so a Format call that throws ends the test before
// any row is compared.
struct Case {
    std::string got;
    const char* want;
};

TEST(FormatTest, Numbers) {
    // Some rows turn on one character. A comma at the end of the digits divides by 1000, so
    // 1234567 becomes 1234.567 and prints as 1,235. A percent sign multiplies by 100, so 0.256
    // prints as 26%. Sections parted by semicolons serve positive, negative and zero values, and
    // the negative one writes no sign of its own. D3 counts digits only, which makes -7 print as
    // -007. Null arguments print nothing.
    const std::vector<Case> cases = {
        // Floats print with seven significant digits, doubles with fifteen.
        {Format("{0}", 1.999f), "1.999"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.f / 3.f), "0.3333333"},
        {Format("{0}", 0.1 + 0.2), "0.3"},
        {Format("{0}", 1e7f), "1E+07"},
        {Format("{0}", 0.0001f), "0.0001"},
        {Format("{0}", 0.00001), "1E-05"},
        {Format("{0}", -2.5f), "-2.5"},
        {Format("{0}", 1.0000005f), "1"},       // really 1.00000047...: rounds down
        {Format("{0}", 1234566.5f), "1234567"}, // an exact tie rounds away from zero
        {Format("{0}", 123456789), "123456789"},
        {Format("{0}", int64_t(-9007199254740993)), "-9007199254740993"},
        {Format("{0}", 42u), "42"},
        // Custom patterns round half away from zero on the decimal digits.
        {Format("{0:0.##}", 5.995f), "6"},
        {Format("{0:0.##}", 123.456f), "123.46"},
        {Format("{0:0.##}", 0.125), "0.13"},
        {Format("{0:0.##}", 2.5f), "2.5"},
        {Format("{0:0.##}", 100.f), "100"},
        {Format("{0:0.##}", -0.001), "0"},
        {Format("{0:0.##}", -1.5), "-1.5"},
        {Format("{0:0.0} ms ({1:0.} fps)", 16.6667f, 60.2f), "16.7 ms (60 fps)"},
        {Format("{0:00.00}", 1.5), "01.50"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:#,##0,}", 1234567), "1,235"},
        {Format("{0:0%}", 0.256), "26%"},
        {Format("{0:0.##;(0.##);zero}", -1.5), "(1.5)"},
        {Format("{0:0.##;(0.##);zero}", 0.0), "zero"},
        {Format("{0:0' pts'}", 7), "7 pts"},
        {Format("{0:0.00E+00}", 12345.0), "1.23E+04"},
        // Standard formats.
        {Format("{0:F2}", 1.f / 3.f), "0.33"},
        {Format("{0:F2}", 2.005), "2.01"},
        {Format("{0:F2}", 7), "7.00"},
        {Format("{0:F0}", 0.5), "1"},
        {Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 30), "01:02:30"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N2}", 1234.567), "1,234.57"},
        {Format("{0:N0}", 999.5f), "1,000"},
        {Format("{0:P}", 0.25), "25.00 %"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:E2}", 12345.0), "1.23E+004"},
        {Format("{0:G3}", 12345.0), "1.23E+04"},
        {Format("{0:R}", 0.1f + 0.2f), "0.3"},
        {Format("{0:R}", 0.1 + 0.2), "0.30000000000000004"},
        // Composite layout.
        {Format("{0}_{1}", 1.5f, 2), "1.5_2"},
        {Format("[{0,5}][{0,-5}]", 42), "[   42][42   ]"},
        {Format("{{{0}}}", "x"), "{x}"},
        {Format("{1}{0}", "a", "b"), "ba"},
        {Format("{0}|{1}|{2}|{3}", true, 'c', nullptr, static_cast<const char*>(nullptr)), "True|c||"},
        {Format("no arguments"), "no arguments"},
        {Format("{0}", std::numeric_limits<float>::infinity()), "Infinity"},
        {Format("{0}", std::nan("")), "NaN"},
        {ToText(3.14159, "F3"), "3.142"},
        {ToText(5), "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

// The longest digit runs and the fourth section, written without a text of their own.
TEST(FormatTest, LongNumbersAndExtraSections) {
    // The smallest int64 has a magnitude of 2^63, one more than the type can hold as a positive
    // number, so it cannot simply be negated. D22 pads its 19 digits with three zeros, and the
    // sign comes on top. With four sections the last has no effect: 0, -3 and 5 still pick the
    // third, second and first.
    const std::vector<Case> cases = {
        {Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Format("{0:D22}", std::numeric_limits<int64_t>::min()), "-0009223372036854775808"},
        {Format("{0:X}", std::numeric_limits<uint64_t>::max()), "FFFFFFFFFFFFFFFF"},
        {Format("{0:x}", uint64_t(0xDEADBEEFCAFEF00D)), "deadbeefcafef00d"},
        {Format("{0:F2}", 1e20), "100000000000000000000.00"},
        {Format("{0:N0}", 1e20), "100,000,000,000,000,000,000"},
        {Format("{0:0;(0);zero;more}", 0), "zero"},
        {Format("{0:0;(0);zero;more}", -3), "(3)"},
        {Format("{0:0;(0);zero;more}", 5), "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

// Appending keeps what the text held, and a width pads only the new item.
TEST(FormatTest, AppendKeepsTheText) {
    std::string text = "x";
    // A positive width aligns right and a negative one left: 42 in four places gets two blanks
    // before it, "a" in three gets two after it.
    Moru::AppendFormat(text, "{0,4}|{1,-3}|", 42, "a");
    EXPECT_EQ(text, "x  42|a  |");
    text.clear();
    Moru::AppendFormat(text, "{0:00}:{1:00}", 5, 7);
    EXPECT_EQ(text, "05:07");
}

TEST(FormatTest, Dates) {
    // The seventh number is milliseconds, which the fff pattern pads to 042.
    const Moru::DateTime d(2024, 3, 5, 10, 7, 9, 42, Moru::DateTimeKind::Local);
    // Upper and lower case differ: MM is the month and mm the minute, HH counts to 23 and hh to
    // 12. Adding 14 hours to 10:07 passes midnight, so the day becomes Wednesday and h shows 12.
    // 'o' and 'clock' are two quoted runs side by side, hence no apostrophe in the result.
    const std::vector<Case> cases = {
        {Format("{0:yyyyMMdd}", d), "20240305"},
        {Format("{0:yyyy/MM/dd}", d), "2024/03/05"},
        {Format("{0:HH:mm:ss}", d), "10:07:09"},
        {d.ToString("yyyy-MM-dd HH:mm:ss,fff"), "2024-03-05 10:07:09,042"},
        {d.ToString("M-d hh:mm tt"), "3-5 10:07 AM"},
        {d.ToString("ddd d MMM yy"), "Tue 5 Mar 24"},
        {d.AddHours(14).ToString("dddd h 'o''clock'"), "Wednesday 12 oclock"},
        {d.ToString("s"), "2024-03-05T10:07:09"},
        {d.ToString(), "3/5/2024 10:07:09 AM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, MalformedPatternsThrow) {
    // One argument is passed, so "{1}" is well formed but points past the end. The others break
    // the syntax itself.
    for (const char* bad : {"{0", "{1}", "{x}", "}", "{0,}", "{-1}"}) {
        EXPECT_THROW(Format(bad, 5), FormatException) << bad;
    }
    // D accepts integers only, and Q is not a known format letter.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatException);
    EXPECT_THROW(Format("{0:Q}", 1), FormatException);
}

TEST(NumberParseTest, FloatsAndIntegers) {
    struct FloatCase {
        const char* text;
        float want;
    };
    // Blanks around the number and commas between its digits are accepted, but a leading comma or
    // a blank inside is refused further down. 1e-50 is too small for a float and becomes 0.
    for (const FloatCase& c : std::vector<FloatCase>{{"1.5", 1.5f},
                                                     {" 2 ", 2.f},
                                                     {"-3e2", -300.f},
                                                     {"+0.25", 0.25f},
                                                     {"1,000.5", 1000.5f},
                                                     {".5", 0.5f},
                                                     {"5.", 5.f},
                                                     {"1.234", 1.234f},
                                                     {"1e-50", 0.f}}) {
        EXPECT_EQ(Moru::ParseFloat(c.text), c.want) << c.text;
    }
    EXPECT_EQ(Moru::ParseFloat("1e40"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Moru::ParseFloat("-infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Moru::ParseFloat("NaN")));
    EXPECT_EQ(Moru::ParseDouble("0.1"), 0.1);
    for (const char* bad : {"", " ", "abc", "1.2.3", "e5", "1e", "--1", ",5", "1 2", "0x10"}) {
        EXPECT_THROW(Moru::ParseFloat(bad), FormatException) << bad;
    }

    EXPECT_EQ(Moru::ParseInt("42"), 42);
    EXPECT_EQ(Moru::ParseInt(" -7 "), -7);
    EXPECT_EQ(Moru::ParseInt("+3"), 3);
    // The lower limit has no positive counterpart in 32 bits: the same digits without the minus
    // sign overflow below.
    EXPECT_EQ(Moru::ParseInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(Moru::ParseInt64("63842000000"), 63842000000);
    EXPECT_THROW(Moru::ParseInt("2147483648"), Moru::OverflowException);
    EXPECT_THROW(Moru::ParseInt64("9223372036854775808"), Moru::OverflowException);
    // Integers are stricter than floats: a decimal point, a thousands comma or an exponent makes
    // the text malformed.
    for (const char* bad : {"", "1.0", "1,000", "x", "-", "1e3"}) {
        EXPECT_THROW(Moru::ParseInt(bad), FormatException) << bad;
    }
    int v = 9;
    // A failed attempt leaves the variable as it was, so a caller can preset a fallback.
    EXPECT_FALSE(Moru::TryParseInt("nope", v));
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(Moru::TryParseInt("12", v));
    EXPECT_EQ(v, 12);
}

TEST(NumberParseTest, ExponentsBeyondAnyRangeGiveTheNearestValue) {
    const float inf = std::numeric_limits<float>::infinity();
    std::ifstream in(std::string(ANT_FIXTURE_DIR) + "/numbers/exponent_beyond_range.txt", std::ios::binary);
    const std::string fromFile((std::istreambuf_iterator<char>(in)), {});
    // A file that could not be opened would read as empty text, and the test stops here instead of
    // going on with it.
    ASSERT_EQ(fromFile, "1e2147483647");
    const double dinf = std::numeric_limits<double>::infinity();
    // The 1 stands at the 61st decimal place, so the value is 1e-61 times 1e5. That is zero as a
    // float but an ordinary double.
    const std::string tiny = "0." + std::string(60, '0') + "1e5"; // 1e-56
    struct Case {
        std::string text;
        float single;
        double dbl;
    };
    // The exponents sit at or beyond the limits of a 32-bit int, so adding them up digit by digit
    // must not overflow. The position of the digits shifts them further: the leading digit of 12.5
    // stands one place higher and lifts 2147483646 to 2147483647, while the ten decimal places in
    // 0.0000000001 push -2147483648 below the int range.
    const Case cases[] = {
        {fromFile, inf, dinf},
        {"-1e2147483647", -inf, -dinf},
        {"1e99999999999999999999", inf, dinf},
        {"12.5e2147483646", inf, dinf},
        {"1e-2147483648", 0.f, 0.0},
        {"1e-99999999999999999999", 0.f, 0.0},
        {"0.0000000001e-2147483648", 0.f, 0.0},
        // Out of range below, though the exponent is positive: the place of the first
        // significant digit decides.
        {tiny, 0.f, 1e-56},
        {"0.5e400", inf, dinf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Moru::ParseFloat(c.text), c.single);
        EXPECT_EQ(Moru::ParseDouble(c.text), c.dbl);
    }
    int v = 0;
    // Exponent notation is no integer text, so the attempt reports false without throwing, however
    // large the exponent.
    EXPECT_FALSE(Moru::TryParseInt("1e2147483647", v));
}

} // namespace
