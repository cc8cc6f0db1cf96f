// The balance simulator on the shipped tables, for its first 45 minutes of play: the bot gets
// going at once, opens floors in order, and the report says what it saw.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Resources.h"
#include "game/model/FactoryMgr.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/BalanceRun.h"

namespace {

TEST(BalanceSimulator, PlaysTheFirstFactoryAndReportsIt) {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    balance::BalanceSettings settings;
    settings.hours = 0.75;
    const balance::BalanceResult r = balance::Simulate(settings);

    ASSERT_FALSE(r.samples.empty()) << "the game booted";
    EXPECT_GT(r.firstFloorSeconds, 0.0);
    EXPECT_LE(r.firstFloorSeconds, 10.0) << "the first floor opens within 10 s of the launch";
    ASSERT_GE(r.floorOpened.size(), 10u) << "the first factory is done within 45 minutes";
    // Starts below zero so that a first floor opened at second 0 passes. Equal times are accepted
    // too, since several floors may open in one step.
    double previous = -1.0;
    for (int floor = 1; floor <= 10; ++floor) {
        // Checked first because at() throws for a missing floor.
        ASSERT_TRUE(r.floorOpened.count(floor)) << floor;
        EXPECT_GE(r.floorOpened.at(floor), previous) << "floors open in order";
        previous = r.floorOpened.at(floor);
    }
    // The first factory must last at least 1800 s of the 2700 s run, so a balance that is too
    // quick fails as well. The longest stretch without a step must stay under 1200 s.
    EXPECT_GE(r.factoryFinished.at(1), 30.0 * 60.0);
    EXPECT_LT(r.longestNoStepSeconds, 20.0 * 60.0);
    EXPECT_GT(r.purchases, 50);
    EXPECT_GT(r.missionsClaimed, 0);
    EXPECT_EQ(r.worldEntered.begin()->first, 101);

    const auto dir = std::filesystem::temp_directory_path() / "hw_balance_test";
    ASSERT_TRUE(balance::BalanceReport::Write(r, dir));
    std::ifstream md(dir / "report.md");
    std::stringstream text;
    text << md.rdbuf();
    EXPECT_NE(text.str().find("| first factory's ten floors |"), std::string::npos);
    EXPECT_NE(text.str().find("| 1 | 0 s |"), std::string::npos) << "factory 1 opened at once";
    std::ifstream svg(dir / "progress.svg");
    std::stringstream chart;
    chart << svg.rdbuf();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the chart begins with the tag.
    EXPECT_EQ(chart.str().rfind("<svg", 0), 0u);
    EXPECT_NE(chart.str().find("world 101"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// The free boosts of the shop, kept running, multiply what the floors pay while playing: the
// first factory's ten floors come well before the greedy player's 39 minutes.
TEST(BalanceSimulator, APlayerKeepingTheFreeBoostsRunningGoesFaster) {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    balance::BalanceSettings settings;
    settings.hours = 0.5;
    settings.policy = balance::Policy::GreedyBoosts;
    const balance::BalanceResult r = balance::Simulate(settings);
    ASSERT_TRUE(r.factoryFinished.count(1)) << "the first factory is done within 30 minutes";
    EXPECT_LT(r.factoryFinished.at(1), 30.0 * 60.0);
}

// Pins the units: minutes appear from 60 s on, and from an hour on seconds are dropped and minutes
// padded to two digits, so 187640 s reads "52 h 07 min". A negative duration, meaning it never
// happened, reads as a dash.
TEST(BalanceSimulator, DurationsReadAsPlayersCountThem) {
    EXPECT_EQ(balance::FormatDuration(3.0), "3 s");
    EXPECT_EQ(balance::FormatDuration(39 * 60 + 17), "39 min 17 s");
    EXPECT_EQ(balance::FormatDuration(52 * 3600 + 7 * 60 + 20), "52 h 07 min");
    EXPECT_EQ(balance::FormatDuration(-1.0), "-");
}

}  // namespace
