// Number texts as the fixed "en-US" culture writes and reads them.

#include "game/framework/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace {

// These tests fix the exact text of numbers and the exact set of texts that parse back. Tables
// pair a value with its text, and the same pair type serves writing, where the text is expected,
// and parsing, where it is the input. The default text rounds to 15 digits for a double and 7 for
// a float, while the round-trip text adds digits until the value survives. Pattern formatting
// starts from those rounded digits, which explains results that differ from the raw binary value.
struct DoubleCase {
    double value;
    const char* text;
};

TEST(NumberText, DoubleDefaultTextHasFifteenSignificantDigits) {
    // Rounding comes before the choice of layout. 999999999999999.9 becomes 1E+15 at 15 digits and
    // so takes the exponent form, while 999999999999999 stays plain. At the small end 0.0001 is
    // plain and 0.00001 is "1E-05". Exponents have a sign and at least two digits.
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},  // the classic desktop runtime drops the sign of zero
        {1.0, "1"},
        {-1.5, "-1.5"},
        {100.0, "100"},
        {123.456, "123.456"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"},  // rounds up into the exponent form
        {1.5e20, "1.5E+20"},
        {-2.5e100, "-2.5E+100"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1.234567890123456e-6, "1.23456789012346E-06"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ToText(c.value), c.text) << "value " << c.value;
    }
}

TEST(NumberText, FloatDefaultTextHasSevenSignificantDigits) {
    // The plain form ends at seven digits: 1234567 is written out, and 12345678 becomes
    // 1.234568E+07. Widening a float to double first would bring out digits it never held, as the
    // 0.1 case shows.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},  // not 0.100000001490116
        {3.14159265f, "3.141593"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {16777216.0f, "1.677722E+07"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::ToText(c.value), c.text) << "value " << c.value;
    }
}

TEST(NumberText, DoubleTextReadsBackAtFifteenDigits) {
    // Values of up to 15 significant digits come back exactly; longer ones come back rounded.
    const struct {
        // The values differ only where the text had to round. 9007199254740993 is held as ...992,
        // written as 9.00719925474099E+15, and read back as ...990.
        double written;
        double readBack;
    } cases[] = {
        {1e15, 1e15},
        {1.5e20, 1.5e20},
        {123456789012345.0, 123456789012345.0},
        {0.1, 0.1},
        {1.234567890123456e-6, 1.23456789012346e-6},
        {1234567890123456789.0, 1.23456789012346e18},
        {9007199254740993.0, 9.00719925474099e15},
        {-98765432109876543.0, -9.87654321098765e16},
        {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) {
        const std::string text = NumberText::ToText(c.written);
        auto back = NumberText::ParseDouble(text);
        // ASSERT ends the test here, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, c.readBack) << text;
    }
}

TEST(NumberText, RoundTripTextIntoABufferMatchesAndReadsBackExactly) {
    // The layout rules match the default text, including the switch at 1E+15, but the digits may
    // run to 17: 0.1 + 0.2 is "0.3" by default and 0.30000000000000004 here.
    const DoubleCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.2345678901234567e300, "1.2345678901234567E+300"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    // One buffer for every case, holding a longer old text first: each write replaces it.
    std::string buffer(40, 'x');
    for (const DoubleCase& c : cases) {
        NumberText::ToRoundTripText(c.value, buffer);
        EXPECT_EQ(buffer, c.text);
        // The overload that returns a string must agree with the one that fills a buffer, since
        // callers may use either for the same saved text.
        EXPECT_EQ(NumberText::ToRoundTripText(c.value), c.text);
        // NaN does not equal itself, so the read-back comparison is limited to finite values.
        if (std::isfinite(c.value)) {
            auto back = NumberText::ParseDouble(buffer);
            ASSERT_TRUE(back.has_value()) << buffer;
            // -0.0 is written as "0" and reads back as positive zero. The check still passes
            // because the two zeros compare equal.
            EXPECT_EQ(*back, c.value) << buffer;
        }
    }
}

TEST(NumberText, ParseDoubleAcceptsTheInvariantForm) {
    // Signs, outer white space, leading zeros and a point with digits on one side only are
    // accepted. 1E-400 is too small for a double and reads as 0, whereas a number that is too
    // large is refused.
    const DoubleCase cases[] = {
        {12.5, " 12.5 "}, {3.0, "+3"},     {-0.5, "-0.5"},  {0.5, ".5"},          {5.0, "5."},
        {1000.0, "1e3"},  {1e15, "1E+15"}, {1e-5, "1E-05"}, {0.05, "+.5e-1"},     {0.0, "1E-400"},
        {42.0, "\t42\n"}, {-0.0, "-0"},    {7.0, "007"},    {1e300, "1e0000300"},
    };
    for (const auto& c : cases) {
        auto parsed = NumberText::ParseDouble(c.text);
        ASSERT_TRUE(parsed.has_value()) << "\"" << c.text << "\"";
        EXPECT_EQ(*parsed, c.value) << "\"" << c.text << "\"";
    }
    // NaN needs isnan, as an equality check would fail even on a correct result.
    EXPECT_TRUE(std::isnan(*NumberText::ParseDouble("NaN")));
    EXPECT_EQ(*NumberText::ParseDouble(" Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(*NumberText::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
}

TEST(NumberText, TheLargestDoubleReadsBackFromItsFifteenDigitText) {
    // 1.79769313486232E+308 is a little above the largest double; it must not read as a failure
    // (a wallet at the top of the range would otherwise come back as nothing).
    constexpr double kMax = std::numeric_limits<double>::max();
    EXPECT_EQ(NumberText::ParseDouble("1.79769313486232E+308"), kMax);
    EXPECT_EQ(NumberText::ParseDouble("-1.79769313486232E+308"), -kMax);
    // The same number as above spelled with 18 digits and a smaller exponent: 179769313486232000
    // times 10^291. The exception must therefore go by the value and not by one particular text.
    EXPECT_EQ(NumberText::ParseDouble("179769313486232000e+291"), kMax);
    // One more digit, just above the accepted value, is already too large. The allowance covers
    // the rounded text of the largest double and nothing beyond it.
    EXPECT_FALSE(NumberText::ParseDouble("1.797693134862321E+308").has_value());
    EXPECT_FALSE(NumberText::ParseDouble("1.79769313486233E+308").has_value());
    EXPECT_FALSE(NumberText::ParseDouble("1.8E+308").has_value());
    EXPECT_FALSE(NumberText::ParseDouble("1E+309").has_value());
}

TEST(NumberText, ParseDoubleRefusesEverythingElse) {
    // Words are case-sensitive, so "nan" and "infinity" fail where "NaN" and "Infinity" pass.
    // Commas are refused both as group and as decimal marks, and text left over after a number, as
    // in "12a" or "NaN1", refuses the whole input.
    const char* cases[] = {"",    " ",   "abc",  "1,000",  "1,5", "1e",       "1e+",   "--1",
                           "+-1", "1 2", "0x10", "inf",    "nan", "infinity", "1e5.5", ".",
                           "-",   "e5",  "12a",  "1E+400", "- 1", "1.2.3",    "NaN1"};
    for (const char* text : cases) {
        EXPECT_FALSE(NumberText::ParseDouble(text).has_value()) << "\"" << text << "\"";
    }
}

TEST(NumberText, Int64TextBothWays) {
    EXPECT_EQ(NumberText::ToText(std::int64_t{0}), "0");
    EXPECT_EQ(NumberText::ToText(std::int64_t{1797897600}), "1797897600");
    EXPECT_EQ(NumberText::ToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");

    EXPECT_EQ(NumberText::ParseInt64(" 42 "), 42);
    EXPECT_EQ(NumberText::ParseInt64("+7"), 7);
    // The lowest value has no positive counterpart in 64 bits, so a parser that reads the digits
    // first and then negates would overflow here.
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"),
              std::numeric_limits<std::int64_t>::min());
    // 9223372036854775808 is one above the maximum and must fail, not wrap. "4.0" and "1e3" are
    // whole in value but not in form.
    for (const char* bad : {"", "9223372036854775808", "4.0", "1e3", "+-1", "-", "12 3", "0x1"}) {
        EXPECT_FALSE(NumberText::ParseInt64(bad).has_value()) << "\"" << bad << "\"";
    }
    EXPECT_EQ(NumberText::ParseInt("-2147483648"), std::numeric_limits<int>::min());
    // This fits in 64 bits but is one above the largest int, so it must be refused and not cut
    // down.
    EXPECT_FALSE(NumberText::ParseInt("2147483648").has_value());
}

TEST(NumberText, PatternsRoundTheLastDigitHalfAwayFromZero) {
    // A value is rounded to 15 digits first and then to the pattern, halves going away from zero.
    // So 1.005 gives 1.01, and 123456789012345678 ends in zeros. A 0 in the pattern forces a digit
    // and # does not: 5 with "0000" is 0005, and 0.5 with "#.##" is .5. The minus sign is not
    // counted in the width, as -0003 shows.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {999.6, "#0", "1000"},
        {999.4, "#0", "999"},
        {2.5, "#0", "3"},  // not to even
        {-1.5, "#0", "-2"},
        {-0.4, "#0", "0"},  // no sign on a zero result
        {0.6, "#0", "1"},
        {0.06, "#0", "0"},
        {0.125, "#0.00", "0.13"},
        {1.005, "#0.00", "1.01"},  // 1.00499999999999989 is 1.005 at 15 digits
        {99.995, "#0.00", "100.00"},
        {123.456, "#0.00", "123.46"},
        {12.34, "#0.0", "12.3"},
        {0.05, "#0.0", "0.1"},
        {0.0, "#0.0", "0.0"},
        {-0.0, "#0", "0"},
        {7.6, "0", "8"},
        {5.0, "0000", "0005"},
        {12345.0, "0000", "12345"},
        {-3.2, "0000", "-0003"},
        {1e20, "#0", "100000000000000000000"},
        {123456789012345678.0, "#0", "123456789012346000"},
        {0.5, "#.##", ".5"},
        {std::numeric_limits<double>::quiet_NaN(), "#0", "NaN"},
        {-std::numeric_limits<double>::infinity(), "#0.0", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Format(c.value, c.pattern), c.text)
            << c.value << " with " << c.pattern;
    }
}

TEST(NumberText, PatternsOnFloatsAndWholeNumbers) {
    EXPECT_EQ(NumberText::Format(0.125f, "#0.00"), "0.13");
    // A float is rounded at 7 digits before the pattern applies. Going through a double would keep
    // 2.67499995 and give 2.67.
    EXPECT_EQ(NumberText::Format(2.675f, "#0.00"), "2.68");  // 2.67499995 is 2.675 at 7 digits
    EXPECT_EQ(NumberText::Format(std::int64_t{5}, "#0.0"), "5.0");
    EXPECT_EQ(NumberText::Format(std::int64_t{-42}, "0000"), "-0042");
    // 2^53 + 1 has no exact double, so this passes only if whole numbers are formatted from their
    // own digits.
    EXPECT_EQ(NumberText::Format(std::int64_t{9007199254740993}, "#0"), "9007199254740993");
}

TEST(NumberText, UnsupportedPatternLogsAndGivesDefaultText) {
    engine::LogCapture log;
    EXPECT_EQ(NumberText::Format(1.5, "N2"), "1.5");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "N2"));
    EXPECT_EQ(NumberText::Format(1.5, ""), "1.5");  // an empty pattern is the default text
    // Counted over both calls above: the unsupported pattern logs once and the empty one adds
    // nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // Once a required 0 has appeared, an optional # may not follow it before the point, and a lone
    // point has no digit place at all.
    EXPECT_FALSE(NumberText::IsSupportedPattern("0#"));
    EXPECT_FALSE(NumberText::IsSupportedPattern("."));
    EXPECT_TRUE(NumberText::IsSupportedPattern("#0.00"));
}

}  // namespace
