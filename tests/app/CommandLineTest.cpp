/*
 * Checks how argument lists become run options and how the assets folder is found. A parse gives
 * either options or an error text: the accepting tests read the options field by field, and the
 * refusals share one parameterised test that looks for a fragment of the message. The AssetLocator
 * tests try a requested folder and the fallback.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "tests/common/CaseName.h"

namespace {

using app::Options;
using app::ParseCommandLine;

TEST(CommandLine, DefaultsOpenTheWindow) {
    auto r = ParseCommandLine({});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->mode, Options::Mode::Window);
    EXPECT_EQ(r.options->width, 540);
    EXPECT_EQ(r.options->height, 960);
}

TEST(CommandLine, HeadlessOptions) {
    auto r = ParseCommandLine({"headless", "--frames", "120", "--fps", "30", "--scene", "Showcase",
                               "--prefs", "/tmp/p.sqlite3", "--assets", "/tmp/assets"});
    // ASSERT stops the test here, because the lines below read through options that a refused line
    // leaves unset; the streamed error then tells why it was refused.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, Options::Mode::Headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->fps, 30);
    EXPECT_EQ(r.options->scene, "Showcase");
    EXPECT_EQ(r.options->prefsFile, "/tmp/p.sqlite3");
    EXPECT_EQ(r.options->assetsDir, "/tmp/assets");
}

TEST(CommandLine, WindowOptions) {
    // The frame count is needed here, not just one more option: a screenshot without --frames is
    // refused, as the cases further down show.
    auto r = ParseCommandLine({"--size", "1080x1920", "--scene", "Showcase", "--frames", "30",
                               "--screenshot", "shot.png", "--hidden", "--timings"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->mode, Options::Mode::Window);
    EXPECT_EQ(r.options->width, 1080);
    EXPECT_EQ(r.options->height, 1920);
    EXPECT_EQ(r.options->scene, "Showcase");
    EXPECT_EQ(r.options->frames, 30);
    EXPECT_EQ(r.options->screenshot, "shot.png");
    EXPECT_TRUE(r.options->hidden);
    EXPECT_TRUE(r.options->timings);
    EXPECT_EQ(ParseCommandLine({}).options->frames, 0) << "the window runs until closed";
    // The default differs by mode: with no --frames a headless run gets 1 frame, while the window
    // gets 0, which stands for no limit.
    EXPECT_EQ(ParseCommandLine({"headless"}).options->frames, 1);
    const auto tablet = ParseCommandLine({"headless", "--size", "768x1024"});
    ASSERT_TRUE(tablet.options) << tablet.error;
    EXPECT_EQ(tablet.options->width, 768) << "the screen the headless scene is laid out for";
}

TEST(CommandLine, ScriptsTakeStrictAndTheWindowsScriptASeed) {
    auto headless = ParseCommandLine({"headless", "--script", "s.txt", "--strict"});
    ASSERT_TRUE(headless.options) << headless.error;
    EXPECT_TRUE(headless.options->strict);
    // In the window a seed is accepted only along with a script, so the two are given together;
    // --seed alone is among the refusals.
    auto window = ParseCommandLine({"--script", "s.txt", "--seed", "11", "--strict"});
    ASSERT_TRUE(window.options) << window.error;
    EXPECT_EQ(window.options->mode, Options::Mode::Window);
    EXPECT_EQ(window.options->seed, 11u);
    EXPECT_TRUE(window.options->strict);
    // Strictness has to be asked for; a script alone leaves it off.
    EXPECT_FALSE(ParseCommandLine({"headless", "--script", "s.txt"}).options->strict);
}

// One refused command line and a fragment its error must contain. A fragment such as "--frames
// needs" serves several cases, whether the value is missing, not a number or negative.
struct Refused {
    std::vector<std::string> args;
    const char* message;
};

class CommandLineRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefusals, NamesTheProblem) {
    auto r = ParseCommandLine(GetParam().args);
    // Both halves matter: a refusal must leave the options unset and also say what was wrong.
    EXPECT_FALSE(r.options);
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// The three clock cases separate two kinds of refusal. 253402300800 is one second past the limit,
// and 9223372036854775807 still fits a signed 64-bit integer, so both are reported as too late;
// 99999999999999999999 does not fit, so it is reported as an unusable value. Other cases show that
// options belong to modes: --screenshot and --timings are unknown to headless, and --strict is
// unknown to balance.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusals,
    ::testing::Values(
        Refused{{"--bogus"}, "unknown option: --bogus"},
        Refused{{"headless", "--frames"}, "--frames needs"},
        Refused{{"headless", "--frames", "ten"}, "--frames needs"},
        Refused{{"headless", "--frames", "-1"}, "--frames needs"},
        Refused{{"headless", "--fps", "0"}, "--fps needs"},
        Refused{{"--size", "540"}, "--size needs"}, Refused{{"--size", "10x10"}, "--size needs"},
        Refused{{"--screenshot", "a.png"}, "--screenshot needs --frames"},
        Refused{{"headless", "--screenshot", "a.png"}, "unknown option: --screenshot"},
        Refused{{"headless", "--size", "768"}, "--size needs"},
        Refused{{"headless", "--timings"}, "unknown option: --timings"},
        Refused{{"--prefs"}, "--prefs needs"},
        Refused{{"headless", "--clock", "253402300800"},
                "--clock is beyond the year 9999 (at most 253402300799)"},
        Refused{{"headless", "--clock", "9223372036854775807"}, "beyond the year 9999"},
        Refused{{"headless", "--clock", "99999999999999999999"}, "--clock needs"},
        Refused{{"headless", "--strict"}, "--strict needs --script"},
        Refused{{"--seed", "3"}, "--seed needs --script in the window"},
        Refused{{"balance", "--strict"}, "unknown option: --strict"}),
    casename::By([](const Refused& r) {
        // Joins the arguments into the text the case is named from, so {"--size", "540"} gives
        // "--size 540 ". GoogleTest needs distinct names within a suite, so no two cases should
        // have the same arguments.
        std::string words;
        for (const std::string& arg : r.args) {
            words += arg + " ";
        }
        return words;
    }));

TEST(CommandLine, TheLastSecondOfTheYear9999IsAClock) {
    // The largest accepted value; one second more is among the refusals, so together they fix the
    // limit from both sides.
    auto r = ParseCommandLine({"headless", "--clock", "253402300799"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->clockStart, 253402300799);
}

TEST(CommandLine, HelpWins) {
    // The mode word comes first and would select a headless run, yet --help replaces it.
    auto r = ParseCommandLine({"headless", "--help"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->mode, Options::Mode::Help);
    EXPECT_NE(app::UsageText().find("headless"), std::string::npos);
}

TEST(AssetLocator, RequestedFolderMustExist) {
    // A requested folder that is missing gives no result instead of another folder in its place.
    EXPECT_FALSE(app::LocateAssets("/no/such/folder", "/usr/bin/harborworks"));
    EXPECT_TRUE(app::LocateAssets(HW_SOURCE_ASSETS_DIR, "/usr/bin/harborworks"));
}

TEST(AssetLocator, FallsBackToTheSourceTree) {
    auto found = app::LocateAssets("", "/nowhere/harborworks");
    ASSERT_TRUE(found);
    // Looks for a known scene file, so that a folder which merely exists does not pass.
    EXPECT_TRUE(std::filesystem::exists(*found / "Scenes" / "Main.json"));
}

}  // namespace
