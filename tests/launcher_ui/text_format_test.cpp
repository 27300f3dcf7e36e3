// Placeholders as translators write them in the launcher's texts. The expected texts are those of composite
// formatting without a locale, as translators know it from their tools.

#include "launcher_ui/texts/text_format.h"

#include <limits>

#include <gtest/gtest.h>

#include "support/error.h"

namespace Game {
namespace {

// The C++ type of the argument is part of the case: 0.1 and 0.1f, or -1 and std::int16_t{-2}, are
// formatted by different rules.
struct Case {
    const char* text;
    FormatArgument argument;
    const char* expected;
};

void ExpectFormats(std::initializer_list<Case> cases) {
    for (const Case& test : cases) {
        // There is a single argument, so {0} is the only index that a case can use.
        const FormatArgument arguments[] = {test.argument};
        try {
            EXPECT_EQ(FormatComposite(test.text, arguments), test.expected) << test.text;
        } catch (const Support::FormatError& error) {
            // The error is caught for each case, so a format refused by mistake fails with its own
            // text and the cases after it still run.
            ADD_FAILURE() << test.text << ": " << error.what();
        }
    }
}

// The tie is judged on the stored binary value: 0.125 is exact and gives 0.13, while 1.005 is
// stored slightly lower and gives 1.00. Rounding can carry into a new digit, as 9.96 to 10.0. E
// writes at least three exponent digits and G two.
TEST(TextFormat, RealsRoundHalfAwayFromZeroOnTheirExactValue) {
    ExpectFormats({
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", -2.5, "-3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F2}", 0.125, "0.13"},
        {"{0:F2}", 1.005, "1.00"},  // a little under 1.005 as a double
        {"{0:F1}", 9.96, "10.0"},
        {"{0:F}", 3, "3.00"},
        {"{0:F3}", 2.5f, "2.500"},
        {"{0:F2}", 0.1f, "0.10"},
        {"{0:N0}", 1234567.5, "1,234,568"},
        {"{0:N2}", -1234.565, "-1,234.57"},  // a little over
        {"{0:N}", 999.999, "1,000.00"},
        {"{0:N1}", 12, "12.0"},
        {"{0:E2}", 12345.678, "1.23E+004"},
        {"{0:e}", 0.00012345, "1.234500e-004"},
        {"{0:E0}", 25, "3E+001"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0:G2}", 2.25, "2.3"},
        {"{0:G3}", 0.000012345, "1.23E-05"},
    });
}

// P multiplies by 100 before it rounds, so -0.005 becomes -0.5 and then -1. C puts a negative
// amount in parentheses instead of a sign. The count after D pads digits without counting the
// sign. The smallest int64 has no positive counterpart in its type, so its digits cannot come from
// plain negation. X shows two's complement at the argument's own width: eight digits for an int,
// four for an int16.
TEST(TextFormat, PercentCurrencyDecimalAndHexadecimalAreTheStandardOnes) {
    ExpectFormats({
        {"{0:P0}", 0.25, "25 %"},
        {"{0:P1}", 0.12345, "12.3 %"},
        {"{0:P}", 1, "100.00 %"},
        {"{0:P0}", -0.005, "-1 %"},
        {"{0:P2}", 12.5, "1,250.00 %"},
        {"{0:C}", 1234.5, "¤1,234.50"},
        {"{0:C0}", -3, "(¤3)"},
        {"{0:D5}", 42, "00042"},
        {"{0:d}", -42, "-42"},
        {"{0:D3}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0:D}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:X}", std::int16_t{-2}, "FFFE"},
    });
}

// The sign belongs to the number as shown: one that rounds to zero has none.
TEST(TextFormat, ANegativeNumberThatRoundsToZeroShowsNoSign) {
    // The sign can be settled only after scaling and rounding: -0.004 as P0 is -0.4 and shows 0 %,
    // and -0.4 as C0 loses its parentheses as well.
    ExpectFormats({
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F0}", -0.4f, "0"},
        {"{0:N2}", -0.001, "0.00"},
        {"{0:N0}", -0.49, "0"},
        {"{0:P2}", -0.00001, "0.00 %"},
        {"{0:P0}", -0.004, "0 %"},
        {"{0:C2}", -0.001, "¤0.00"},
        {"{0:C0}", -0.4, "¤0"},
        {"{0:F2}", -0.005, "-0.01"},  // a little over, so it keeps its sign
    });
}

// A float is shortened as a float: 0.1f gives 0.1, not the longer digits it has once widened to
// double. The exponent form starts at 1E+15 for a double, at 1E+07 for the float here, and below
// 0.0001; an integer keeps all its digits. NaN and the infinities ignore the format.
TEST(TextFormat, AnUnformattedNumberIsItsShortestTextThatReadsBack) {
    ExpectFormats({
        {"{0}", 2.5, "2.5"},
        {"{0}", 0.1 + 0.2, "0.30000000000000004"},
        {"{0}", 0.1f, "0.1"},
        {"{0:G}", 1e14, "100000000000000"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0:g}", -1.5e-7, "-1.5e-07"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 1234567.0f, "1234567"},
        {"{0}", 1000000000000000000LL, "1000000000000000000"},
        {"{0:R}", 0.1, "0.1"},
        {"{0}", -0.0, "0"},
        {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0:F2}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0:#,##0}", std::numeric_limits<double>::infinity(), "Infinity"},
    });
}

// A 0 always shows a digit and a # only a needed one, so 0 under # is empty. Each comma after the
// last digit place divides by 1000: 1234567 becomes 1234.567, then 1,235K. The section is chosen
// by the rounded value, so -0.001 lands in the zero section; an empty second section hands
// negatives to the first, with their sign. Only the first exponent counts, and a later E0 is plain
// text.
TEST(TextFormat, PicturesShowTheirDigitsGroupsAndSections) {
    ExpectFormats({
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0}", -1234.5, "-1,235"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:#,##0.00}", 0.125, "0.13"},
        {"{0:0.0#}", 2.5, "2.5"},
        {"{0:0.0#}", 2.125, "2.13"},
        {"{0:0.##}", 2, "2"},
        {"{0:00.00}", 1.5, "01.50"},
        {"{0:0.00}", 1.005, "1.01"},  // a real is read to 15 digits first
        {"{0:#}", 0, ""},
        {"{0:#.#}", 0.04, ""},
        {"{0:0}", 123456789, "123456789"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0.0‰}", 0.01234, "12.3‰"},
        {"{0:#,##0,K}", 1234567, "1,235K"},
        {"{0:0,,M}", 25000000, "25M"},
        {"{0:0.00;(0.00);zero}", -1.5, "(1.50)"},
        {"{0:0.00;(0.00);zero}", 0, "zero"},
        {"{0:0.00;(0.00);zero}", -0.001, "zero"},
        {"{0:0;;none}", -5, "-5"},
        {"{0:0.00E+00}", 12345, "1.23E+04"},
        {"{0:0.0e0}", 0.00042, "4.2e-4"},
        {"{0:0E+0 E0}", 5, "5E+0 E0"},
        {"{0:'#'0 \"0\"}", 5, "#5 0"},
        {"{0:\\#0\\;}", 5, "#5;"},
        {"{0:第0名}", 3, "第3名"},
    });
}

// A positive width aligns right, a negative one left, and a longer text is never cut. Width counts
// characters, not bytes: 确定 is two, so a width of 4 adds two spaces.
TEST(TextFormat, PlaceholdersAlignAndBracesEscape) {
    ExpectFormats({
        {"[{0,5}]", 42, "[   42]"},
        {"[{0,-5}]", 42, "[42   ]"},
        {"[{0,7:F1}]", 2.25, "[    2.3]"},
        {"[{0 , -4 :F0}]", 2.5, "[3   ]"},
        {"[{0,4}]", "确定", "[  确定]"},
        {"[{0,1}]", "long", "[long]"},
        {"{{{0}}}", 7, "{7}"},
        {"}}{{", 7, "}{"},
        {"{0:F2} MB", "text", "text MB"},  // a text has no format
        {"{0}", nullptr, ""},
        {"{0}", std::optional<std::string>(), ""},
    });
    // Arguments may be used in any order and more than once: 3, b, 1.5 and then 03 join into
    // 3b1.503.
    const FormatArgument three[] = {1.5, "b", 3};
    EXPECT_EQ(FormatComposite("{2}{1}{0:F1}{2:D2}", three), "3b1.503");
}

TEST(TextFormat, AMalformedPlaceholderOrAFormatTheNumberCannotTakeIsRefused) {
    const FormatArgument one[] = {2.5};
    const FormatArgument integer[] = {2};
    // The argument is the real 2.5, so {0:D} and {0:X2} are refused for its type; integers take
    // both in the tests above. {1} is one past the only argument. The 11-digit precision exceeds
    // 32 bits, so it also covers overflow while the count is read.
    for (const char* text :
         {"{0", "{1}", "{x}", "{ 0}", "{-1}", "{0,}", "{0,x}", "{0,1001}", "{0:F2", "{0:F{1}}", "left }",
          "{0:Q}", "{0:D}", "{0:X2}", "{0:F100}", "{0:F99999999999}", "{9999999}"})
        EXPECT_THROW(FormatComposite(text, one), Support::FormatError) << text;
    EXPECT_THROW(FormatComposite("{0:R}", integer), Support::FormatError) << "R is for reals";
}

}  // namespace
}  // namespace Game
