// The first-time guidance end to end: the real executable plays a new player's first steps
// headless and its scene dump says which step the overlay shows and where it points; the
// game's controls stay usable under it (the pointed one and any other), a kill resumes at the
// step, "Skip" ends it for good.

#include <gtest/gtest.h>

#include <string>

#include "DriverSessionTest.h"

namespace {

using drivertest::DriverSessionTest;
using drivertest::RunDriver;
using nlohmann::json;

class GuideDriver : public DriverSessionTest {};

bool Inside(const json& rect, const json& point) {
    const double x = point[0].get<double>();
    const double y = point[1].get<double>();
    return x >= rect[0].get<double>() && x <= rect[0].get<double>() + rect[2].get<double>() &&
           y >= rect[1].get<double>() && y <= rect[1].get<double>() + rect[3].get<double>();
}

TEST_F(GuideDriver, PointsAtEachStepsControlInTurnAndNeverBlocksTheOthers) {
    const drivertest::DriverRun run = RunDriver(
        "wait 0.5\n"
        "dump scene\n"  // 0: open the first floor
        "unlock 1\n"
        "wait 2.5\n"
        "press NewProductWindow Root/btnOK\n"
        "wait 0.5\n"
        "dump scene\n"  // 1: the new product's window is gone: nothing to collect yet?
        "wait 2\n"
        "dump scene\n"  // 2: collect
        "tap 1\n"       // another control than the one pointed at: it works
        "collect\n"
        "wait 0.5\n"
        "dump scene\n"  // 3: the upgrade cannot be paid yet: the hire shows meanwhile
        "hire\n"
        "wait 0.5\n"
        "dump scene\n"  // 4: nothing else offered: hidden while the upgrade waits
        "wait 6\n"
        "dump scene\n"  // 5: collect first, to pay the upgrade
        "collect\n"
        "wait 0.5\n"
        "dump scene\n"  // 6: upgrade
        "upgrade 1\n"
        "wait 0.5\n"
        "dump scene\n",  // 7: the second factory's step waits for factory 1
        prefs, kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("(no effect)"), std::string::npos) << run.errors;
    ASSERT_EQ(run.dumps.size(), 8u);

    const json& open = run.dumps[0]["guide"];
    EXPECT_TRUE(open["shown"]);
    EXPECT_EQ(open["step"], "OpenFloor");
    EXPECT_EQ(open["text"], "Open your first floor: it's free!");
    EXPECT_NE(open["target"].get<std::string>().find("FactoryUI/Lock/btnUpgrade"),
              std::string::npos);
    const json& lock = run.dumps[0]["factories"][0]["lockPanel"]["rect"];
    EXPECT_TRUE(
        Inside(lock, {open["rect"][0].get<double>() + 1, open["rect"][1].get<double>() + 1}))
        << "the hole lies on the lock panel's button";
    EXPECT_TRUE(Inside(open["rect"], open["hand"])) << "the fingertip is on the control";

    EXPECT_EQ(run.dumps[2]["guide"]["step"], "Collect");
    EXPECT_EQ(run.dumps[2]["guide"]["target"], "Win_MainWindow/Root/BG/BtnCollect");
    EXPECT_EQ(run.dumps[2]["guide"]["done"], 1);

    // The tap ended its step too, out of turn; the upgrade waits for cash, the hire shows.
    const json& hire = run.dumps[3]["guide"];
    EXPECT_EQ(hire["current"], "Upgrade");
    EXPECT_EQ(hire["step"], "HireCeo");
    EXPECT_EQ(hire["done"], 1 | 2 | 8);
    EXPECT_NE(hire["target"].get<std::string>().find("BtnCeo"), std::string::npos);

    EXPECT_EQ(run.dumps[4]["guide"]["done"], 1 | 2 | 8 | 16);
    const json& collectFirst = run.dumps[5]["guide"];
    EXPECT_TRUE(collectFirst["shown"]);
    EXPECT_EQ(collectFirst["step"], "Upgrade");
    EXPECT_EQ(collectFirst["text"], "Collect your cash to pay the upgrade");
    EXPECT_EQ(run.dumps[6]["guide"]["step"], "Upgrade");
    EXPECT_NE(run.dumps[6]["guide"]["target"].get<std::string>().find("btnUpgrade"),
              std::string::npos);
    const json& after = run.dumps[7]["guide"];
    EXPECT_EQ(after["current"], "SecondFactory");
    EXPECT_FALSE(after["shown"]) << "factory 1 is not finished: no next arrow to point at";
}

TEST_F(GuideDriver, AKillResumesAtTheStepAndSkipEndsItForGood) {
    drivertest::DriverRun run = RunDriver(
        "unlock 1\nwait 2.5\npress NewProductWindow Root/btnOK\nwait 3\ncollect\nwait 0.5\n"
        "crash\n",
        prefs, kClock);
    run = RunDriver("wait 0.5\ndump scene\n", prefs, kClock + 60);
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    EXPECT_EQ(run.dumps[0]["guide"]["current"], "Upgrade") << "collect was done before the kill";

    run = RunDriver(
        "wait 0.5\ntap 1\nwait 0.5\ndump scene\npress GuideOverlay btnSkip\n"
        "wait 0.5\ndump scene\n",
        prefs, kClock + 120);
    ASSERT_EQ(run.dumps.size(), 2u) << run.errors;
    EXPECT_TRUE(run.dumps[0]["guide"]["shown"]);
    EXPECT_FALSE(run.dumps[1]["guide"]["shown"]);
    EXPECT_TRUE(run.dumps[1]["guide"]["skipped"]);
    EXPECT_EQ(run.errors.find("(no effect)"), std::string::npos) << run.errors;

    run = RunDriver("wait 1\ndump scene\npress GuideOverlay btnSkip\n", prefs, kClock + 180);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["guide"]["step"], "Done");
    EXPECT_FALSE(run.dumps[0]["guide"]["shown"]) << "never again";
    EXPECT_NE(run.errors.find("(no effect) the guidance is not shown"), std::string::npos);
}

}  // namespace

namespace {

class DailySignIn : public drivertest::DriverSessionTest {};

bool Has(const json& list, const char* name) {
    for (const json& item : list) {
        if (item == name) {
            return true;
        }
    }
    return false;
}

// The sign-in calendar opens at the first launch of a day, after the offline window, and not
// for a new player whose guidance runs; a second launch the same day opens nothing.
TEST_F(DailySignIn, OpensAtTheFirstLaunchOfADayAfterTheOfflineWindow) {
    drivertest::DriverRun run = RunDriver(
        "wait 2\ndump\npress GuideOverlay btnSkip\nunlock 1\nwait 3\n"
        "press NewProductWindow Root/btnOK\nwait 2\ndump\n",
        prefs, kClock);
    ASSERT_EQ(run.dumps.size(), 2u) << run.errors;
    EXPECT_FALSE(Has(run.dumps[0]["windows"], "SignWindow")) << "the guidance comes first";
    EXPECT_FALSE(Has(run.dumps[1]["openWindows"], "SignWindow"));

    run = RunDriver("wait 3\ndump\n", prefs, kClock + 600);  // the same day, later
    ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
    EXPECT_TRUE(Has(run.dumps[0]["openWindows"], "OfflineWindow"));
    EXPECT_FALSE(Has(run.dumps[0]["windows"], "SignWindow")) << "once a day";

    // The next day: the offline window first; the calendar once it is closed.
    run = RunDriver(
        "wait 3\ndump\noffline close\nwait 0.5\ndump\nwait 1.5\ndump\n"
        "press SignWindow panelDay/Day_1/btnCanGet\nwait 0.5\ndump\n",
        prefs, kClock + 86400);
    ASSERT_EQ(run.dumps.size(), 4u) << run.errors;
    EXPECT_TRUE(Has(run.dumps[0]["openWindows"], "OfflineWindow"));
    EXPECT_FALSE(Has(run.dumps[0]["openWindows"], "SignWindow"));
    EXPECT_FALSE(Has(run.dumps[1]["openWindows"], "SignWindow")) << "a quiet second first";
    EXPECT_TRUE(Has(run.dumps[2]["openWindows"], "SignWindow"));
    EXPECT_GT(run.dumps[3]["gold"].get<double>(), run.dumps[2]["gold"].get<double>())
        << "day 1's cash";
    EXPECT_EQ(run.errors.find("(no effect)"), std::string::npos) << run.errors;
}

}  // namespace
