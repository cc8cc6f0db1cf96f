// The driver's `dump scene` end to end: the real executable plays a script headless at
// 540x960 and its scene dump says what the screen shows: the factory on screen and where, the
// lock panel's state, text and place on screen, the open floor with its worker, level model and
// panel texts, the ship's pile and carrier, the camera, and the open windows with their layer.
// Then what the first minutes must show on a phone and a tablet, and the pile after a page
// during the collection, asserted on the dump.

#include <gtest/gtest.h>

#include <string>

#include "DriverSessionTest.h"
#include "tests/common/CaseName.h"

// Whether a dump rect [x, y, width, height] lies in the scene's free band, between the main
// window's bottom buttons and the top bar.
bool InFreeBand(const nlohmann::json& rect, const nlohmann::json& hud) {
    const double y = rect[1].get<double>();
    const double top = y + rect[3].get<double>();
    return y >= hud["bottomButtons"].get<double>() && top <= hud["topBar"].get<double>();
}
bool Overlap(const nlohmann::json& a, const nlohmann::json& b) {
    auto v = [](const nlohmann::json& r, int i) { return r[i].get<double>(); };
    return v(a, 0) < v(b, 0) + v(b, 2) && v(b, 0) < v(a, 0) + v(a, 2) &&
           v(a, 1) < v(b, 1) + v(b, 3) && v(b, 1) < v(a, 1) + v(a, 3);
}

namespace {

using drivertest::DriverSessionTest;
using drivertest::RunDriver;
using nlohmann::json;

class SceneDump : public DriverSessionTest {};

TEST_F(SceneDump, SaysWhatAFreshGameAndItsFirstFloorShow) {
    const drivertest::DriverRun run = RunDriver(
        "dump scene\n"
        "unlock 1\n"
        "wait 2.5\n"
        "press NewProductWindow Root/btnOK\n"
        "wait 1\n"
        "dump scene\n",
        prefs, kClock);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& fresh = run.dumps[0];
    EXPECT_EQ(fresh["screen"], json({540, 960}));
    ASSERT_EQ(fresh["factories"].size(), 1u) << "only the factory on screen has a view";
    const json& factory = fresh["factories"][0];
    EXPECT_EQ(factory["id"], 1);
    EXPECT_TRUE(factory["current"]);
    EXPECT_TRUE(factory["shown"]);
    EXPECT_EQ(factory["position"], json({0, 0, 0}));
    EXPECT_TRUE(factory["floors"].empty());
    EXPECT_EQ(factory["lockPanel"]["state"], "Lock");
    EXPECT_EQ(factory["lockPanel"]["place"], 1);
    EXPECT_EQ(factory["lockPanel"]["x"], 0);
    EXPECT_EQ(factory["lockPanel"]["cost"], "Free");
    EXPECT_TRUE(factory["lockPanel"]["onScreen"]);
    EXPECT_EQ(factory["lockSite"], 1);
    EXPECT_EQ(factory["boxes"]["count"], 0);
    EXPECT_EQ(factory["carrier"]["state"], "waiting");
    EXPECT_FALSE(fresh["inPortal"]);
    const json& camera = fresh["camera"];
    EXPECT_EQ(camera["x"], camera["default"]) << "at rest on the ground floor";
    EXPECT_EQ(camera["target"], camera["default"]);
    EXPECT_FALSE(camera["frozen"]);
    EXPECT_EQ(camera["fov"], 35) << "9:16";
    EXPECT_EQ(fresh["windows"], json::parse(R"([{"name":"MainWindow","layer":"Normal","shown":true},
        {"name":"TopDataWindow","layer":"Tips","shown":true}])"));
    EXPECT_GT(fresh["hud"]["topBar"].get<double>(), fresh["hud"]["bottomButtons"].get<double>());

    const json& open = run.dumps[1]["factories"][0];
    ASSERT_EQ(open["floors"].size(), 1u);
    const json& floor = open["floors"][0];
    EXPECT_EQ(floor["id"], 1);
    EXPECT_EQ(floor["place"], 1);
    EXPECT_EQ(floor["lv"], 1);
    EXPECT_EQ(floor["step"], 1);
    EXPECT_TRUE(floor["worker"]) << "popped in after the unlock";
    EXPECT_EQ(floor["workerScale"], 1);
    EXPECT_EQ(floor["platformScale"], 1);
    EXPECT_FALSE(floor["workFx"]);
    EXPECT_EQ(floor["panel"]["level"], "Lv1");
    EXPECT_EQ(floor["panel"]["stars"], 1);
    EXPECT_EQ(floor["panel"]["income"], "10/s");
    EXPECT_TRUE(floor["panel"]["onScreen"]);
    EXPECT_EQ(open["lockPanel"]["place"], 2) << "the panel moved to the next floor";
    EXPECT_EQ(open["lockPanel"]["x"], -390);
    EXPECT_EQ(run.dumps[1]["windows"].size(), 2u) << "the new-product window closed";
}

// The first minutes at 9:16 and on a 3:4 tablet: an upgrade's coin burst stays a small
// accent by the panel, the earnings texts and the ship's collect button can be read and
// reached, and once the second floor opens the next lock panel shows whole below the top bar,
// with no new-floor shortcut over a floor panel.
class FirstMinutes : public DriverSessionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FirstMinutes, ShowWhatAPlayerMustSeeAndNothingOverIt) {
    const drivertest::DriverRun run = RunDriver(
        "unlock 1\n"
        "wait 2.5\n"
        "press NewProductWindow Root/btnOK\n"
        "give gold 1e6\n"
        "wait 3\n"
        "upgrade 1\n"
        "frames 8\n"
        "dump scene\n"
        "wait 1.5\n"
        "dump scene\n"
        "unlock 1\n"
        "wait 2.5\n"
        "press NewProductWindow Root/btnOK\n"
        "wait 1.5\n"
        "dump scene\n",
        prefs, kClock, 64, 7, drivertest::Strictness::Strict, std::string("--size ") + GetParam());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);

    const json& burst = run.dumps[0];
    const json& panel = burst["factories"][0]["floors"][0]["panel"];
    bool coins = false;
    for (const json& ps : burst["particles"]) {
        if (ps["path"].get<std::string>().ends_with("levelBtnFX/getcash")) {
            coins = true;
            EXPECT_LT(ps["size"].get<double>(), 40.0) << "a coin's side, pixels";
            EXPECT_LT(ps["cover"].get<double>(), 0.02) << "the burst's share of the screen";
            const double x = ps["screen"][0].get<double>();
            const double y = ps["screen"][1].get<double>();
            const json& r = panel["rect"];
            EXPECT_GT(x, r[0].get<double>() - 40);
            EXPECT_LT(x, r[0].get<double>() + r[2].get<double>() + 40);
            EXPECT_GT(y, r[1].get<double>() - 40) << "by the floor's panel";
            EXPECT_LT(y, r[1].get<double>() + r[3].get<double>() + 120);
        }
    }
    EXPECT_TRUE(coins) << "the upgrade played its coin burst";

    const json& earning = run.dumps[1];
    int texts = 0;
    for (const json& text : earning["texts"]) {
        if (text["path"].get<std::string>().find("coinCount") != std::string::npos) {
            ++texts;
            EXPECT_GE(text["height"].get<double>(), 20.0) << text["text"] << ": readable";
        }
    }
    EXPECT_GT(texts, 0) << "earnings texts float over the floor";
    const json& collect = earning["factories"][0]["collectButton"];
    ASSERT_TRUE(collect["shown"]) << "cash waits: the ship's collect button is offered";
    EXPECT_TRUE(collect["onScreen"]) << collect;
    EXPECT_TRUE(InFreeBand(collect["rect"], earning["hud"])) << collect;

    const json& second = run.dumps[2];
    const json& factory = second["factories"][0];
    ASSERT_EQ(factory["floors"].size(), 2u);
    const json& lock = factory["lockPanel"];
    EXPECT_EQ(lock["place"], 3);
    EXPECT_TRUE(lock["onScreen"]) << lock;
    EXPECT_TRUE(InFreeBand(lock["rect"], second["hud"]))
        << "the next lock panel " << lock["rect"] << " within the free band " << second["hud"];
    const json& tip = second["hud"]["newFloorTip"];
    if (tip.is_array()) {
        for (const json& floor : factory["floors"]) {
            EXPECT_FALSE(Overlap(tip, floor["panel"]["rect"]))
                << "the new-floor shortcut over floor " << floor["place"] << "'s panel";
        }
        EXPECT_FALSE(Overlap(tip, lock["rect"])) << "the new-floor shortcut over the lock panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstMinutes, ::testing::Values("540x960", "768x1024"),
                         casename::By([](const char* size) { return std::string(size); }));

// Paging away during the carrier's collection, then back: no box stays where it flew to.
TEST_F(SceneDump, APageDuringTheCollectionLeavesNoBoxInTheAir) {
    // The whole first factory opened (every build timer skipped), each new-product window
    // and the interstitial after it closed.
    std::string script = "give gold 1e30\ngive diamond 1e9\n";
    for (int floor = 1; floor <= 10; ++floor) {
        script += floor == 1 ? "unlock 1\n" : "unlock 1\nskip 1 diamond\nunlock 1\n";
        script += "wait 2.5\npress NewProductWindow Root/btnOK\nad close\n";
    }
    script +=
        "wait 100\n"
        "dump scene\n"
        "collect\n"
        "wait 1.25\n"
        "dump scene\n"
        "next\n"
        "wait 0.5\n"
        "prev\n"
        "wait 1\n"
        "dump scene\n";
    // Lenient: a floor without a build time takes no skip, and not every window is followed
    // by an advertisement to close.
    const drivertest::DriverRun run =
        RunDriver(script, prefs, kClock, 64, 7, drivertest::Strictness::Lenient);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    const json& piled = run.dumps[0]["factories"][0]["boxes"];
    ASSERT_GE(piled["count"].get<int>(), 2) << piled;
    for (const json& box : piled["shown"]) {
        EXPECT_TRUE(box["atRest"]) << box;
    }
    EXPECT_TRUE(run.dumps[1]["factories"][0]["carrier"]["collecting"]);
    const json& back = run.dumps[2]["factories"][0];
    EXPECT_TRUE(back["current"]);
    EXPECT_EQ(back["boxes"]["count"], 0);
    EXPECT_TRUE(back["boxes"]["shown"].empty()) << back["boxes"];
    EXPECT_EQ(back["carrier"]["state"], "waiting");
}

}  // namespace
