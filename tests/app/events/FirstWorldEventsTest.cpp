// `harborworks events` after a new player's whole first world, played by the real executable:
// the export holds exactly the events the session called for, in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../DriverSessionTest.h"

namespace {

using drivertest::EventField;
using drivertest::EventsExport;
using drivertest::RunDriver;
using drivertest::RunEventsExport;
using nlohmann::json;

class FirstWorldEvents : public drivertest::DriverSessionTest {};

std::string Id(const char* prefix, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%04d", prefix, number);
    return text;
}

// A new player's whole first world: every rewarded placement (one closed early), a mission,
// the spin, every floor of the six factories, the portal into the next world. The export
// holds exactly the design events these steps call for, in order, the ad handler's events for
// every advertisement, and every played minute once.
TEST_F(FirstWorldEvents, TheFirstWorldWithEveryPlacementLeavesExactlyItsEventsInOrder) {
    std::string script =
        "ad length 3\n"  // short creatives: the rewards still come only at their end
        "wait 630\n"     // no interstitial plays in a new player's first ten minutes
        "unlock 1\nwait 3\npress NewProductWindow Root/btnOK\nad watch\n"
        "give gold 100000\nunlock 1\nwait 3\npress NewProductWindow Root/btnOK\nad close\n"
        "unlock 1\nad wait reward\nskip 1 ad\nad watch\n"  // the build timer, skipped
        "give gold 60000\nunlock 1\nwait 3\npress NewProductWindow Root/btnOK\nad close\n"
        "claim 0\n"  // open floor 3: diamonds, and no event of its own
        "ad wait reward\nspin\nad watch\n"
        "ad wait reward\nreward coin\nad watch\n"
        "ad wait reward\nreward autocollect\nad close\n"  // left early: nothing
        "ad wait reward\nreward boost\nad watch\n"
        "away 600\nad wait reward\noffline ad\nad watch\n"  // the doubled offline income
        "dump\n";
    // Every floor of the first world: a floor with a build time takes its permit, a diamond
    // skip and the opening; a new product's window and the interstitial after it are closed.
    for (int factory = 1; factory <= 6; ++factory) {
        if (factory > 1) {
            script += "next\n";
        }
        const std::string f = std::to_string(factory);
        for (int floor = 0; floor < 10; ++floor) {
            script += "give gold 1e75\ngive diamond 100\nunlock " + f + "\nskip " + f +
                      " diamond\nunlock " + f + "\nwait 1\npress NewProductWindow Root/btnOK\n" +
                      "ad close\n";
        }
    }
    script += "world\nwait 1\ndump\n";
    // Lenient: the loop presses the skip, the new product's OK and the interstitial's close
    // at every floor, and only some floors have a build timer, a new product or an
    // interstitial due (its pacing decides); the events checked below are what counts.
    const auto run = RunDriver(script, prefs, kClock, 64, 7, drivertest::Strictness::Lenient);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["diamond"], 5) << "the mission paid";
    EXPECT_EQ(run.dumps[1]["curWorldID"], 102) << "through the portal";
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(run.dumps[1]["factories"][i]["finished"].get<bool>()) << "factory " << i + 1;
    }

    const EventsExport out = RunEventsExport(prefs, false);
    ASSERT_EQ(out.exitCode, 0);
    std::vector<std::string> design;
    std::vector<std::string> minutes;
    for (const std::string& id : EventField(out, "design", "id")) {
        (id.rfind("minute:", 0) == 0 ? minutes : design).push_back(id);
    }
    // A fresh save: the bundle's start counts the first launch; `away` comes back as a resume.
    std::vector<std::string> expected = {"Application:FirstLaunch",
                                         "Application:Launch",
                                         "FactoryUnlock:0001",
                                         "FloorUnlock:0001",
                                         "FloorUnlock:0002",
                                         "ad_SkipBuildTime_Reward_Showed",
                                         "ad_SkipBuildTime_Reward_Done",
                                         "FloorUnlock:0003",
                                         "ad_Spin_Reward_BtnDisplay",
                                         "ad_Spin_Reward_Showed",
                                         "ad_Spin_Reward_Done",
                                         "ad_FlyCoin_BtnDisplay",
                                         "ad_FlyCoin_Reward_Showed",
                                         "ad_FlyCoin_Reward_Done",
                                         "ad_FlyAutoCollect_BtnDisplay",
                                         "ad_FlyAutoCollect_Reward_Showed",
                                         "ad_FlyBoost_BtnDisplay",
                                         "ad_FlyBoost_Reward_Showed",
                                         "ad_FlyBoost_Reward_Done",
                                         "ad_Offline_BtnDisplay",
                                         "Application:Resume",
                                         "ad_Offline_Reward_Showed",
                                         "ad_Offline_Reward_Done"};
    for (int floor = 4; floor <= 60; ++floor) {
        if (floor % 10 == 1) {
            expected.push_back(Id("FactoryUnlock:", floor / 10 + 1));
        }
        expected.push_back(Id("FloorUnlock:", floor));
    }
    EXPECT_EQ(design, expected);
    ASSERT_FALSE(minutes.empty());
    for (size_t i = 0; i < minutes.size(); ++i) {
        EXPECT_EQ(minutes[i], Id("minute:minute", static_cast<int>(i)));
    }

    // The ad handler's side: five rewarded ads watched to the end, one closed early, and every
    // advertisement shown was closed and asked for again.
    const auto placements = EventField(out, "ad", "placement");
    auto count = [&placements](const char* placement) {
        return std::count(placements.begin(), placements.end(), placement);
    };
    EXPECT_EQ(count("ad_Total_Reward_Showed"), 6);
    EXPECT_EQ(count("ad_Total_Reward_Displayed"), 5) << "the early close paid nothing";
    EXPECT_EQ(count("ad_Total_Reward_Closed"), 6);
    EXPECT_GE(count("ad_Total_Interstitial_Showed"), 1) << "a new product's confirmation";
    EXPECT_EQ(count("ad_Total_Interstitial_Closed"), count("ad_Total_Interstitial_Showed"));
    EXPECT_EQ(count("ad_Total_Reward_Request"), count("ad_Total_Reward_Closed") + 1);
    std::int64_t seq = 0;
    for (const json& line : out.lines) {
        EXPECT_EQ(line["session"], 1);
        EXPECT_EQ(line["seq"].get<std::int64_t>(), ++seq);
    }
}

}  // namespace
