// `harborworks events` after scripted sessions of the real executable: every analytics event
// the session called for is in the queue, in order, with its session, sequence and time; the
// queue survives a killed process and empties only with --clear.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "DriverSessionTest.h"

namespace {

using drivertest::EventField;
using drivertest::RunDriver;
using drivertest::RunEventsExport;
using nlohmann::json;
using Export = drivertest::EventsExport;

class EventsExport : public drivertest::DriverSessionTest {};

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

TEST_F(EventsExport, AScriptedSessionLeavesEveryEventItCalledForInOrder) {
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

    const Export out = RunEventsExport(prefs, false);
    ASSERT_EQ(out.exitCode, 0);
    ASSERT_FALSE(out.lines.empty());
    EXPECT_EQ(
        EventField(out, "design", "id"),
        (std::vector<std::string>{
            "Application:FirstLaunch", "Application:Launch", "minute:minute0000",
            "FactoryUnlock:0001", "FloorUnlock:0001", "minute:minute0001", "ad_FlyCoin_BtnDisplay",
            "ad_FlyCoin_Reward_Showed", "ad_FlyCoin_Reward_Done", "ad_Spin_Reward_BtnDisplay",
            "ad_Spin_Reward_Showed", "ad_FlyBoost_BtnDisplay", "ad_FlyBoost_Reward_Showed",
            "ad_FlyBoost_Reward_Showed_Failed", "ad_Offline_BtnDisplay", "Application:Resume"}));
    const auto placements = EventField(out, "ad", "placement");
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
    const std::string user = out.lines.front().value("user", "");
    EXPECT_EQ(user.size(), 36u) << "a GUID";
    for (const json& line : out.lines) {
        EXPECT_EQ(line["session"], 1);
        EXPECT_EQ(line["user"], user) << line.dump();
        EXPECT_EQ(line["launch"], 1) << "the first launch of this saved game";
        EXPECT_EQ(line["seq"].get<std::int64_t>(), ++seq);
        EXPECT_GE(line["time"].get<std::int64_t>(), time);
        time = line["time"].get<std::int64_t>();
        EXPECT_GE(time, kClock * 1000);
        EXPECT_FALSE(line.contains("queued")) << "the service started before any event";
    }

    // Exported with --clear: printed once more, then gone.
    const Export cleared = RunEventsExport(prefs, true);
    EXPECT_EQ(cleared.lines.size(), out.lines.size());
    EXPECT_TRUE(RunEventsExport(prefs, false).lines.empty());
}

TEST_F(EventsExport, AKilledSessionKeepsItsEventsAndTheNextLaunchIsANewSession) {
    ASSERT_EQ(RunDriver("unlock 1\nwait 5\ncrash\n", prefs, kClock).exitCode, 0);
    const Export first = RunEventsExport(prefs, false);
    EXPECT_TRUE(
        InOrder(EventField(first, "design", "id"), {"FactoryUnlock:0001", "FloorUnlock:0001"}));
    ASSERT_EQ(RunDriver("dump\n", prefs, kClock + 100).exitCode, 0);
    const Export both = RunEventsExport(prefs, false);
    ASSERT_GT(both.lines.size(), first.lines.size());
    EXPECT_EQ(both.lines.front()["session"], 1);
    EXPECT_EQ(both.lines.back()["session"], 2);
    EXPECT_EQ(both.lines[first.lines.size()]["seq"], 1);
    // The same player on both launches, each event with its own launch's count.
    EXPECT_EQ(both.lines.front()["launch"], 1);
    EXPECT_EQ(both.lines.back()["launch"], 2);
    EXPECT_EQ(both.lines.back()["user"], both.lines.front()["user"]);
    EXPECT_EQ(both.lines[first.lines.size()]["id"], "Application:Launch")
        << "a later launch is no first launch";
}

TEST_F(EventsExport, AnEventsFileOfAnotherLayoutFailsAndIsLeftAsItIs) {
    const auto prefs = folder.path() / "other.sqlite3";
    ASSERT_EQ(RunDriver("wait 1\n", prefs, 1'800'000'000).exitCode, 0);
    const auto events = folder.path() / "other.events.sqlite3";
    ASSERT_TRUE(std::filesystem::exists(events));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(events.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE events; CREATE TABLE events (id INTEGER, what TEXT)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Export out = RunEventsExport(prefs, true);
    EXPECT_NE(out.exitCode, 0) << "an export that read nothing is no success";
    for (const json& line : out.lines) {
        EXPECT_FALSE(line.is_object()) << "no event is printed: " << line.dump();
    }
}

TEST_F(EventsExport, AStoreWithoutEventsPrintsNothing) {
    const Export out = RunEventsExport(folder.path() / "never.sqlite3", true);
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.lines.empty());
}

}  // namespace
