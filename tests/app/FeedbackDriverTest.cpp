// What the screen says back to a new player's actions, end to end: the real executable plays
// headless and its scene dump reports the storey tap's ring and speed badge, the upgrade that
// became affordable pulsing, the next goal under an upgrade that cannot be paid yet, a new star
// celebrated, the badges of a free CEO hire and a free shop item, and the hint while a build
// runs with nothing to buy.

#include <gtest/gtest.h>

#include <string>

#include "DriverSessionTest.h"

namespace {

using drivertest::DriverSessionTest;
using drivertest::RunDriver;
using nlohmann::json;

class FeedbackDriver : public DriverSessionTest {};

TEST_F(FeedbackDriver, EveryActionIsAnswered) {
    const drivertest::DriverRun run = RunDriver(
        "wait 0.5\npress GuideOverlay btnSkip\nunlock 1\nwait 2.5\n"
        "press NewProductWindow Root/btnOK\nwait 1\n"
        "dump scene\n"  // 0: nothing affordable yet, the free hire and the free boost
        "tap 1\nwait 0.1\n"
        "dump scene\n"  // 1: the tap's ring and badge
        "tap 1\ntap 1\nwait 0.1\n"
        "dump scene\n"  // 2: three taps
        "wait 3\n"
        "dump scene\n"  // 3: the taps ran out
        "hire\nshop 5\nwait 0.5\n"
        "dump scene\n"  // 4: nothing free left
        "give gold 80\nwait 0.5\n"
        "dump scene\n"  // 5: the upgrade became affordable: one pulse
        "give gold 100000\nupgrade 1\nupgrade 1\nupgrade 1\nupgrade 1\nwait 0.5\n"
        "dump scene\n",  // 6: level 5, a new star
        prefs, kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("(no effect)"), std::string::npos) << run.errors;
    ASSERT_EQ(run.dumps.size(), 7u);
    auto feedback = [&run](std::size_t i) -> const json& { return run.dumps[i]["feedback"]; };

    const std::string wait = feedback(0)["nextGoals"]["1"].get<std::string>();
    EXPECT_TRUE(wait.rfind("in 0:0", 0) == 0 || wait == "collect to pay") << wait;
    EXPECT_TRUE(feedback(0)["ceoBadge"]) << "the first hire is free";
    EXPECT_TRUE(feedback(0)["shopBadge"]) << "a free boost in the shop";
    EXPECT_EQ(feedback(0)["tapRings"], 0);

    EXPECT_EQ(feedback(1)["tapRings"], 1);
    EXPECT_EQ(feedback(1)["speedBadges"]["1"], "x1.1");
    EXPECT_EQ(feedback(2)["speedBadges"]["1"], "x1.2");
    EXPECT_TRUE(feedback(3)["speedBadges"].empty()) << "the badge leaves with the taps";
    EXPECT_EQ(feedback(3)["tapRings"], 0);

    EXPECT_FALSE(feedback(4)["ceoBadge"]);
    EXPECT_FALSE(feedback(4)["shopBadge"]) << "the free boost runs";

    EXPECT_EQ(feedback(5)["pulses"].get<int>(), feedback(4)["pulses"].get<int>() + 1);
    EXPECT_TRUE(feedback(5)["nextGoals"].empty()) << "affordable: no wait to show";
    EXPECT_EQ(feedback(6)["celebrations"], 1) << "level 5's star";
}

TEST_F(FeedbackDriver, ABuildWithNothingToBuyPointsAtWhatCanBeDone) {
    const drivertest::DriverRun run = RunDriver(
        "wait 0.5\npress GuideOverlay btnSkip\nunlock 1\nwait 2.5\n"
        "press NewProductWindow Root/btnOK\n"
        "give gold 6000\nunlock 1\nwait 2.5\npress NewProductWindow Root/btnOK\n"
        "give gold 60000\nunlock 1\n"  // floor 3's building permit: its timer runs, 0 left
        "wait 1\n"
        "dump scene\n"  // 0: not yet
        "wait 4\n"
        "dump scene\n"  // 1: a few seconds with nothing to buy: the hint
        "give gold 1000\nwait 0.5\n"
        "dump scene\n",  // 2: an upgrade can be paid: the hint leaves
        prefs, kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["feedback"]["hint"], "");
    const std::string hint = run.dumps[1]["feedback"]["hint"].get<std::string>();
    EXPECT_TRUE(hint == "mission" || hint == "spin" || hint == "skip") << hint;
    EXPECT_EQ(run.dumps[2]["feedback"]["hint"], "");
}

}  // namespace
