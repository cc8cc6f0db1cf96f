// Composite formatting of the game's texts.

#include "game/framework/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace {

// These tests check how Format fills numbered places such as {0:#0.0} from arguments of different
// types. Arguments are written with the default number texts unless a pattern follows the colon,
// and a width after a comma pads the result. A malformed format and an unsupported pattern both
// log an error, but the first returns the format untouched while the second still fills in the
// value.
enum class Fish { Tuna, Salmon };

std::string_view EnumName(Fish f) {
    switch (f) {
        case Fish::Tuna:
            return "Tuna";
        case Fish::Salmon:
            return "Salmon";
    }
    // Reached for a number outside the enumeration. Format then writes the number, so
    // static_cast<Fish>(5) gives "[5]".
    return "";
}

TEST(TextFormat, EachArgumentTypeWritesItsDefaultText) {
    const std::string owned = "owned";
    EXPECT_EQ(Format("{0} of {1}", 3, 2.5), "3 of 2.5");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0}|{1}", true, false), "True|False");
    EXPECT_EQ(Format("{0}", 1e15), "1E+15");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");  // a float keeps its 7-digit text
    EXPECT_EQ(Format("{0}", std::int64_t{9007199254740993}), "9007199254740993");
    // The largest unsigned 64-bit value would come out as -1 if it passed through a signed type.
    EXPECT_EQ(Format("{0}", 18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(Format("{0}/{1}/{2}", owned, std::string_view("view"), 'c'), "owned/view/c");
    EXPECT_EQ(Format("{0} {1}", Fish::Salmon, -7), "Salmon -7");
    EXPECT_EQ(Format("[{0}]", static_cast<Fish>(5)), "[5]");  // no name: its number
    EXPECT_EQ(Format("plain text"), "plain text");
}

TEST(TextFormat, PatternsAlignmentAndEscapes) {
    // A positive width aligns right and a negative one left, and text longer than the width is not
    // cut. The pattern applies before padding: 1.25 becomes "1.3", then gets three spaces to fill
    // six. Doubled braces are read first, so "{{0}}" is literal text and its argument goes unused,
    // while "{{{0}}}" puts the value inside braces.
    const struct {
        std::string got;
        const char* expected;
    } cases[] = {
        {Format("{0:#0.0}/s", 12.34), "12.3/s"},
        {Format("{0:0000}", 7), "0007"},
        {Format("minute:minute{0:0000}", 42), "minute:minute0042"},
        {Format("{0:#0}", 999.6), "1000"},
        {Format("{0:#0.00}", 0.125f), "0.13"},
        {Format("{0:#0}", "text"), "text"},  // texts ignore the pattern
        {Format("{{{0}}}", 7), "{7}"},
        {Format("{{}}"), "{}"},
        {Format("{{0}}", 1), "{0}"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-4}]", "ab"), "[ab  ]"},
        {Format("[{0,6:#0.0}]", 1.25), "[   1.3]"},
        {Format("[{0 , 3}]", 1), "[  1]"},
        {Format("[{0,1}]", "long"), "[long]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(TextFormat, MalformedFormatLogsAndComesBackUnchanged) {
    // "{0} {1}" is well formed but only one argument is passed, so index 1 is out of range, and
    // {0} is not filled either. A space is refused before the index, though one after it is
    // accepted. The huge index and width must fail cleanly too.
    const char* cases[] = {
        "{0", "{0} {1}", "}",     "a } b",   "{a}",   "{ 0}",       "{0:#0",        "{-1}",
        "{}", "{0,}",    "{0,x}", "{0:a{b}", "{0 x}", "{99999999}", "{0,99999999}",
    };
    for (const char* format : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Format(format, 1), format);
        // Exactly one error per call, so a bad text does not flood the log with a line for each
        // brace.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << format;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, format)) << format;
    }
}

TEST(TextFormat, UnsupportedPatternLogsButTheTextIsStillWritten) {
    engine::LogCapture log;
    // The bad pattern affects only its own place: the value takes its default text and the rest of
    // the format is kept.
    EXPECT_EQ(Format("{0:N2} cash", 1.5), "1.5 cash");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "N2"));
}

}  // namespace
