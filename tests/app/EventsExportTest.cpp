// `harborworks events` after scripted sessions of the real executable: every analytics event
// the session called for is in the queue, in order, with its session, sequence and time; the
// queue survives a killed process and empties only with --clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "DriverProcess.h"

namespace {

using drivertest::RunDriver;
using drivertest::TempFolder;
using nlohmann::json;

constexpr std::int64_t kClock = 1'800'000'000;

struct Export {
    int exitCode = -1;
    std::vector<json> lines;
};

Export RunEvents(const std::filesystem::path& prefs, bool clear) {
    const std::string command = std::string(HW_HARBORWORKS) + " events --prefs \"" +
                                prefs.string() + "\"" + (clear ? " --clear" : "") + " 2>&1";
    Export result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        text = buffer;
        result.lines.push_back(json::parse(text, nullptr, false));
    }
    result.exitCode = pclose(pipe);
    return result;
}

std::vector<std::string> Field(const Export& out, const char* kind, const char* field) {
    std::vector<std::string> values;
    for (const json& line : out.lines) {
        if (line.value("kind", "") == kind) {
            values.push_back(line.value(field, ""));
        }
    }
    return values;
}

// True when `needles` appear in `haystack` in this order (other entries may come between).
bool InOrder(const std::vector<std::string>& haystack, const std::vector<std::string>& needles) {
    size_t at = 0;
    for (const std::string& value : haystack) {
        if (at < needles.size() && value == needles[at]) {
            ++at;
        }
    }
    return at == needles.size();
}

TEST(EventsExport, AScriptedSessionLeavesEveryEventItCalledForInOrder) {
    TempFolder folder;
    const auto prefs = folder.path() / "save.sqlite3";
    const auto run = RunDriver(
        "unlock 1\n"
        "wait 62\n"                            // a played minute with income
        "press NewProductWindow Root/btnOK\n"  // the first floor's product was shown
        "reward coin\n"                        // the flying cash reward's advertisement...
        "ad watch\n"                           // ...watched to its end
        "ad wait reward\n"
        "spin\n"
        "ad close\n"  // left early: no reward
        "ad wait reward\n"
        "ad failshow 1\n"
        "reward boost\n"  // the network cannot present it
        "wait 2\n"
        "away 120\n"  // the offline window
        "dump\n",
        prefs, kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["ads"]["screen"], "none");

    const Export out = RunEvents(prefs, false);
    ASSERT_EQ(out.exitCode, 0);
    ASSERT_FALSE(out.lines.empty());
    EXPECT_EQ(Field(out, "design", "id"),
              (std::vector<std::string>{
                  "minute:minute0000", "FactoryUnlock:0001", "FloorUnlock:0001",
                  "minute:minute0001", "ad_FlyCoin_BtnDisplay", "ad_FlyCoin_Reward_Showed",
                  "ad_FlyCoin_Reward_Done", "ad_Spin_Reward_BtnDisplay", "ad_Spin_Reward_Showed",
                  "ad_FlyBoost_BtnDisplay", "ad_FlyBoost_Reward_Showed",
                  "ad_FlyBoost_Reward_Showed_Failed", "ad_Offline_BtnDisplay"}));
    const auto placements = Field(out, "ad", "placement");
    EXPECT_TRUE(InOrder(
        placements, {"ad_Total_Interstitial_Request", "ad_Total_Reward_Request",
                     "ad_Total_Interstitial_Loaded", "ad_Total_Reward_Loaded",
                     // the cash reward, watched
                     "ad_Total_Reward_Showed", "ad_Total_Reward_Displayed",
                     "ad_Total_Reward_Closed", "ad_Total_Reward_Request", "ad_Total_Reward_Loaded",
                     // the spin, closed early
                     "ad_Total_Reward_Showed", "ad_Total_Reward_Closed", "ad_Total_Reward_Request",
                     "ad_Total_Reward_Loaded",
                     // the boost, failed to show: the network's message is the placement
                     "Internal error: the ad could not be presented.", "ad_Total_Reward_Request"}));
    EXPECT_EQ(std::count(placements.begin(), placements.end(), "ad_Total_Reward_Displayed"), 1)
        << "only the watched advertisement paid";
    std::int64_t seq = 0, time = 0;
    for (const json& line : out.lines) {
        EXPECT_EQ(line["session"], 1);
        EXPECT_EQ(line["seq"].get<std::int64_t>(), ++seq);
        EXPECT_GE(line["time"].get<std::int64_t>(), time);
        time = line["time"].get<std::int64_t>();
        EXPECT_GE(time, kClock * 1000);
        EXPECT_FALSE(line.contains("queued")) << "the service started before any event";
    }

    // Exported with --clear: printed once more, then gone.
    const Export cleared = RunEvents(prefs, true);
    EXPECT_EQ(cleared.lines.size(), out.lines.size());
    EXPECT_TRUE(RunEvents(prefs, false).lines.empty());
}

std::string Id(const char* prefix, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%04d", prefix, number);
    return text;
}

// A new player's whole first world: every rewarded placement (one closed early), a mission,
// the spin, every floor of the six factories, the portal into the next world. The export
// holds exactly the design events these steps call for, in order, the ad handler's events for
// every advertisement, and every played minute once.
TEST(EventsExport, TheFirstWorldWithEveryPlacementLeavesExactlyItsEventsInOrder) {
    std::string script =
        "ad length 3\n"  // short creatives: the rewards still come only at their end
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
    TempFolder folder;
    const auto prefs = folder.path() / "save.sqlite3";
    const auto run = RunDriver(script, prefs, kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["diamond"], 5) << "the mission paid";
    EXPECT_EQ(run.dumps[1]["curWorldID"], 102) << "through the portal";
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(run.dumps[1]["factories"][i]["finished"].get<bool>()) << "factory " << i + 1;
    }

    const Export out = RunEvents(prefs, false);
    ASSERT_EQ(out.exitCode, 0);
    std::vector<std::string> design;
    std::vector<std::string> minutes;
    for (const std::string& id : Field(out, "design", "id")) {
        (id.rfind("minute:", 0) == 0 ? minutes : design).push_back(id);
    }
    std::vector<std::string> expected = {"FactoryUnlock:0001",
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
    const auto placements = Field(out, "ad", "placement");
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

TEST(EventsExport, AKilledSessionKeepsItsEventsAndTheNextLaunchIsANewSession) {
    TempFolder folder;
    const auto prefs = folder.path() / "save.sqlite3";
    ASSERT_EQ(RunDriver("unlock 1\nwait 5\ncrash\n", prefs, kClock).exitCode, 0);
    const Export first = RunEvents(prefs, false);
    EXPECT_TRUE(InOrder(Field(first, "design", "id"), {"FactoryUnlock:0001", "FloorUnlock:0001"}));
    ASSERT_EQ(RunDriver("dump\n", prefs, kClock + 100).exitCode, 0);
    const Export both = RunEvents(prefs, false);
    ASSERT_GT(both.lines.size(), first.lines.size());
    EXPECT_EQ(both.lines.front()["session"], 1);
    EXPECT_EQ(both.lines.back()["session"], 2);
    EXPECT_EQ(both.lines[first.lines.size()]["seq"], 1);
}

TEST(EventsExport, AStoreWithoutEventsPrintsNothing) {
    TempFolder folder;
    const Export out = RunEvents(folder.path() / "never.sqlite3", true);
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.lines.empty());
}

}  // namespace
