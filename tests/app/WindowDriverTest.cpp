// The driver presses the real windows: a control that is hidden, covered, or in a window that
// is not open gets "(no effect)" and nothing happens; the new window commands close windows,
// tap outside them and flip the settings, which persist to the next launch.

#include <gtest/gtest.h>

#include <algorithm>

#include "DriverProcess.h"

namespace {

using drivertest::RunDriver;
using drivertest::Strictness;
using drivertest::TempFolder;
using nlohmann::json;

constexpr std::int64_t kClock = 1'800'000'000;

bool Says(const std::string& errors, const std::string& line) {
    return errors.find(line) != std::string::npos;
}

TEST(WindowDriver, HiddenCoveredAndClosedControlsHaveNoEffect) {
    TempFolder folder;
    const auto run = RunDriver(
        "collect\n"                                 // 1: nothing earns yet: hidden
        "unlock 1\nwait 5\n"                        // 2-3
        "press NewProductWindow Root/btnOK\n"       // 4: the new floor's product shown
        "press TopDataWindow Root/up/btnSetting\n"  // 5: the settings open over the HUD
        "press MainWindow Root/BG/BtnCollect\n"     // 6: under the settings' close area
        "dump\n"                                    // 7
        "tapout SettingWindow\n"                    // 8: closes them
        "close SettingWindow\n"                     // 9: not open any more
        "press MainWindow Root/BG/NoSuchButton\n"   // 10
        "collect\n"                                 // 11: works now
        "dump\n",
        folder.path() / "save.sqlite3", kClock, 64, 7, Strictness::Lenient);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(Says(run.errors,
                     "line 1: (no effect) the control \"Root/BG/BtnCollect\" of MainWindow is "
                     "hidden"))
        << run.errors;
    EXPECT_TRUE(Says(run.errors,
                     "line 6: (no effect) the control \"Root/BG/BtnCollect\" of "
                     "MainWindow is covered by \"SettingWindow/EmptyClose\""))
        << run.errors;
    EXPECT_TRUE(Says(run.errors, "line 9: (no effect) the window SettingWindow is not open"));
    EXPECT_TRUE(Says(run.errors,
                     "line 10: (no effect) the window MainWindow has no control "
                     "\"Root/BG/NoSuchButton\""));
    EXPECT_FALSE(Says(run.errors, "line 4:"));
    EXPECT_FALSE(Says(run.errors, "line 8:"));
    EXPECT_FALSE(Says(run.errors, "line 11:"));
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& a = run.dumps[0];
    EXPECT_EQ(a["gold"], 0) << "the covered collect did nothing";
    EXPECT_EQ(a["openWindows"], json({"MainWindow", "TopDataWindow", "SettingWindow"}));
    EXPECT_EQ(a["windows"], json({"LoadingWindow", "MainWindow", "TopDataWindow",
                                  "NewProductWindow", "SettingWindow"}));
    const json& b = run.dumps[1];
    EXPECT_GT(b["gold"].get<double>(), 0.0);
    EXPECT_EQ(b["openWindows"], json({"MainWindow", "TopDataWindow"}));
    EXPECT_EQ(b["windows"], json::array());
}

TEST(WindowDriver, SettingsSwitchesPersistToTheNextLaunch) {
    TempFolder folder;
    const auto save = folder.path() / "save.sqlite3";
    auto run = RunDriver("setting music\nsetting vibrate\nsetting vibrate\ndump\n", save, kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("(no effect)"), std::string::npos) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["openWindows"], json({"MainWindow", "TopDataWindow"}));
    EXPECT_EQ(run.dumps[0]["settings"], json({{"music", false}, {"vibrate", true}}));
    run = RunDriver("dump\n", save, kClock + 100);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["settings"], json({{"music", false}, {"vibrate", true}}));
}

// A strict run (what every test's script plays) ends at the first line that does nothing,
// naming it and why, so a script cannot drift into playing something else than it says; a
// lenient run says the same and plays on.
TEST(WindowDriver, AStrictRunStopsAtTheFirstLineWithNoEffect) {
    TempFolder folder;
    const std::string script = "dump\ncollect\ndump\n";  // nothing earns yet: collect is hidden
    const auto strict = RunDriver(script, folder.path() / "strict.sqlite3", kClock);
    EXPECT_EQ(strict.exitCode, 3) << strict.errors;
    EXPECT_TRUE(Says(strict.errors,
                     "line 2: (no effect) the control \"Root/BG/BtnCollect\" of "
                     "MainWindow is hidden"))
        << strict.errors;
    EXPECT_TRUE(Says(strict.errors, "line 2: strict run stopped")) << strict.errors;
    EXPECT_EQ(strict.dumps.size(), 1u) << "nothing after the line is played";

    const auto lenient =
        RunDriver(script, folder.path() / "lenient.sqlite3", kClock, 64, 7, Strictness::Lenient);
    EXPECT_EQ(lenient.exitCode, 0) << lenient.errors;
    EXPECT_TRUE(Says(lenient.errors, "line 2: (no effect)")) << lenient.errors;
    EXPECT_FALSE(Says(lenient.errors, "strict run stopped")) << lenient.errors;
    EXPECT_EQ(lenient.dumps.size(), 2u);
}

// `close` presses a window's OK button when it has no close button (the new product's), and the
// shop, which borrows the top bar's close button, is left through that button: the settings
// button under it can be pressed afterwards.
TEST(WindowDriver, CloseFindsTheOkButtonAndTheShopGivesBackTheTopBar) {
    TempFolder folder;
    const auto run = RunDriver(
        "unlock 1\nwait 3\nclose NewProductWindow\nwait 20\ngive diamond 100\nshop 1\n"
        "setting music\ndump\n",
        folder.path() / "save.sqlite3", kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    const json& d = run.dumps[0];
    EXPECT_EQ(d["diamond"], 90) << "the 30-minute time warp costs 10 diamonds";
    EXPECT_EQ(d["settings"]["music"], false);
    EXPECT_EQ(std::count(d["openWindows"].begin(), d["openWindows"].end(), "ShopWindow"), 0);
    EXPECT_EQ(std::count(d["openWindows"].begin(), d["openWindows"].end(), "NewProductWindow"), 0);
}

}  // namespace
