// A new player's first ten minutes (tools/ui/playthrough/first_ten_minutes.txt) played strict
// headless by the real executable: every line has an effect, and its timeline holds: the
// first action in the first seconds, the guidance's steps done early, no interstitial and no
// rating prompt, and the windows that interrupt are only the new products the player opened.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DriverSessionTest.h"

namespace {

using drivertest::DriverSessionTest;
using drivertest::RunDriver;
using nlohmann::json;

class FirstTenMinutes : public DriverSessionTest {};

std::string ScriptWithoutShots() {
    std::ifstream in(std::string(HW_SOURCE_ASSETS_DIR) +
                     "/../tools/ui/playthrough/first_ten_minutes.txt");
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) != 0) {
            out += line + "\n";
        }
    }
    return out;
}

TEST_F(FirstTenMinutes, PlaysStrictWithItsTimeline) {
    const std::string script = ScriptWithoutShots();
    ASSERT_FALSE(script.empty());
    const drivertest::DriverRun run = RunDriver(script, prefs, kClock, 60, 7);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("(no effect)"), std::string::npos) << run.errors;
    const std::int64_t start = kClock + 3;  // play starts after the loading screen
    std::int64_t firstUpgrade = -1;
    std::int64_t firstCeo = -1;
    std::int64_t guideDone = -1;
    std::int64_t last = 0;
    for (const json& dump : run.dumps) {
        if (dump.contains("guide")) {  // a scene dump
            if (guideDone < 0 && (dump["guide"]["done"].get<int>() & 31) == 31) {
                guideDone = last;
            }
            continue;
        }
        last = dump["time"].get<std::int64_t>() - start;
        const json& floors = dump["factories"][0]["floors"];
        for (const json& floor : floors) {
            if (firstUpgrade < 0 && floor["lv"].get<int>() >= 2) {
                firstUpgrade = last;
            }
        }
        if (firstCeo < 0 && dump["hireCount"].get<int>() > 0) {
            firstCeo = last;
        }
        if (last <= 600) {  // the first interstitial may play 615 s after the launch
            EXPECT_EQ(dump["ads"]["screen"], "none") << "an advertisement at " << last << " s";
        }
        for (const json& window : dump["windows"]) {
            EXPECT_NE(window, "RateWindow") << "at " << last << " s";
            EXPECT_NE(window, "OfflineWindow");
        }
    }
    EXPECT_GE(last, 600) << "ten minutes played";
    EXPECT_GE(firstCeo, 0);
    EXPECT_LE(firstCeo, 15) << "the free CEO in the first seconds";
    EXPECT_GE(firstUpgrade, 0);
    EXPECT_LE(firstUpgrade, 80);
    EXPECT_GE(guideDone, 0) << "the guidance's first five steps are done";
    EXPECT_LE(guideDone, 90);
}

}  // namespace
