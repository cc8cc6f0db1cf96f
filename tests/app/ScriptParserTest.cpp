/*
 * Checks the driver's script parser and JSON writer by value, without running the driver. A script
 * goes through Parse, which gives back either the commands in script order with an empty error, or
 * an error naming the line and no commands. The writer tests compare exact text, and for finite
 * numbers also that the text reads back to the same value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/JsonWriter.h"
#include "app/ScriptParser.h"
#include "tests/common/CaseName.h"

namespace {

using app::ScriptOp;
using app::ScriptParser;

// The script ends without a newline after crash, so the last line must be read without one.
TEST(ScriptParser, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const auto script = ScriptParser::Parse(
        "# a comment\n"
        "wait 2.5\n"
        "\n"
        "frames 30   # trailing comment\n"
        "away 600\n"
        "clock -3600\n"
        "unlock 1\n"
        "skip 2 ad\n"
        "skip 2 diamond\n"
        "upgrade 12\n"
        "tap 3\n"
        "collect\nnext\nprev\nworld\nhire\n"
        "ceo 4\nclaim 0\nshop 13\nspin\n"
        "reward autocollect\n"
        "give gold 1e6\n"
        "give diamond 50\n"
        "dump\n"
        "dump scene\n"
        "crash");
    ASSERT_TRUE(script.error.empty()) << script.error;
    const auto& c = script.commands;
    // The 26 lines less one comment and one blank give 24 commands. The assertion stops the test
    // here on a mismatch, as the indexing below runs up to c[23].
    ASSERT_EQ(c.size(), 24u);
    EXPECT_EQ(c[0].op, ScriptOp::Wait);
    EXPECT_EQ(c[0].seconds, 2.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].op, ScriptOp::Frames);
    // Whole-number arguments land in id, whatever they count. Fractional ones land in seconds,
    // which also carries the amount of a give.
    EXPECT_EQ(c[1].id, 30);
    EXPECT_EQ(c[1].line, 4);
    // A clock shift may be negative, while wait refuses -1 in the cases below.
    EXPECT_EQ(c[3].seconds, -3600.0);
    EXPECT_EQ(c[5].option, 1) << "skip by advertisement";
    EXPECT_EQ(c[6].option, 0);
    EXPECT_EQ(c[7].id, 12);
    EXPECT_EQ(c[18].option, 1) << "auto-collect is reward kind 1";
    EXPECT_EQ(c[19].op, ScriptOp::GiveGold);
    EXPECT_EQ(c[19].seconds, 1e6);
    EXPECT_EQ(c[20].op, ScriptOp::GiveDiamond);
    EXPECT_EQ(c[21].word, "") << "the economy's dump";
    EXPECT_EQ(c[22].op, ScriptOp::Dump);
    EXPECT_EQ(c[22].word, "scene");
    EXPECT_EQ(c[23].op, ScriptOp::Crash);
    EXPECT_EQ(c[23].line, 26);
}

// One script and the exact error text it must give.
struct Refused {
    const char* script;
    const char* error;
};

class ScriptRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(ScriptRefusals, NameTheLineAndTheReason) {
    const auto script = ScriptParser::Parse(GetParam().script);
    EXPECT_EQ(script.error, GetParam().error);
    // A refusal drops the good lines too: in "dump\n\nDump\n" the first line is valid, yet no
    // command is kept.
    EXPECT_TRUE(script.commands.empty());
}

// Each case is named from its script, and GoogleTest needs the names within a suite to be unique,
// so keep the scripts distinct.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRefusals,
    ::testing::Values(
        Refused{"jump\n", "line 1: unknown command \"jump\""},
        Refused{"dump\n\nDump\n", "line 3: unknown command \"Dump\""},
        Refused{"wait\n", "line 1: wait needs 1 argument, got 0"},
        Refused{"wait 1 2\n", "line 1: wait needs 1 argument, got 2"},
        Refused{"wait -1\n", "line 1: wait needs a number of seconds, 0 or more, not \"-1\""},
        Refused{"wait soon\n", "line 1: wait needs a number of seconds, 0 or more, not \"soon\""},
        Refused{"away nan\n", "line 1: away needs a number of seconds, 0 or more, not \"nan\""},
        Refused{"clock 1e12\n", "line 1: clock: 1e12 seconds is too long"},
        Refused{"frames 1.5\n", "line 1: frames needs a whole number of frames, not \"1.5\""},
        Refused{"collect now\n", "line 1: collect takes no argument"},
        Refused{"dump windows\n", "line 1: dump takes nothing or scene, not \"windows\""},
        Refused{"dump scene now\n", "line 1: dump takes at most 1 argument, got 2"},
        Refused{"unlock 0\n", "line 1: unlock needs a factory number, not \"0\""},
        Refused{"skip 1\n", "line 1: skip needs 2 arguments, got 1"},
        Refused{"skip 1 gold\n", "line 1: skip needs diamond or ad, not \"gold\""},
        Refused{"upgrade x\n", "line 1: upgrade needs a floor number, not \"x\""},
        Refused{"claim -1\n", "line 1: claim needs a mission slot (0, 1 or 2), not \"-1\""},
        Refused{"reward cash\n", "line 1: reward needs coin, boost or autocollect, not \"cash\""},
        Refused{"give coins 5\n", "line 1: give needs gold or diamond, not \"coins\""},
        Refused{"give gold lots\n", "line 1: give needs an amount, not \"lots\""},
        Refused{"give gold -5\n", "line 1: give needs an amount, 0 or more, not \"-5\""},
        Refused{"give diamond -1e9\n", "line 1: give needs an amount, 0 or more, not \"-1e9\""},
        Refused{"wait 86401\n",
                "line 1: wait: 86401 seconds is too long (at most 86400 frame by frame; away "
                "skips longer times)"},
        Refused{"away 1e10\n", "line 1: away: 1e10 seconds is too long"}),
    casename::By([](const Refused& r) { return r.script; }));

TEST(JsonWriter, NumbersReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    // The expected texts are the shortest that read back to the same double: 0.1 stays "0.1",
    // while a third needs sixteen digits.
    const Case cases[] = {
        {20.0, "20"},      {0.1, "0.1"},   {17.509999165058176, "17.509999165058176"},
        {1e300, "1e+300"}, {-2.5, "-2.5"}, {1.0 / 3.0, "0.3333333333333333"}};
    for (const Case& c : cases) {
        EXPECT_EQ(app::JsonWriter::Number(c.value), c.text);
        EXPECT_EQ(std::stod(app::JsonWriter::Number(c.value)), c.value);
    }
    // Widened to double first, 0.55f would print as about 0.550000011920929, so the writer must
    // format it at float precision.
    EXPECT_EQ(app::JsonWriter::Number(0.55f), "0.55") << "a float prints as the float it is";
    EXPECT_EQ(std::stof(app::JsonWriter::Number(1.03f)), 1.03f);
    // JSON has no NaN, so null stands in for it.
    EXPECT_EQ(app::JsonWriter::Number(std::nan("")), "null");
}

TEST(JsonWriter, NestsAndEscapes) {
    app::JsonWriter w;
    w.BeginObject();
    w.Key("a");
    w.BeginArray();
    w.Value(1);
    w.Value(true);
    // A string literal converts to bool more readily than to std::string, so the quoted text
    // expected below also shows that Value treats it as text.
    w.Value("x\"y\n");
    w.EndArray();
    w.Key("b");
    w.BeginObject();
    w.EndObject();
    w.EndObject();
    // Commas come only between siblings, none after a key or before a closing bracket, and the
    // empty object prints as {}.
    EXPECT_EQ(w.str(), "{\"a\":[1,true,\"x\\\"y\\n\"],\"b\":{}}");
}

}  // namespace
