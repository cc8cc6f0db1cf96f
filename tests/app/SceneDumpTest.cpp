// The driver's `dump scene` end to end: the real executable plays a script headless at
// 540x960 and its scene dump says what the screen shows: the factory on screen and where, the
// lock panel's state, text and place on screen, the open floor with its worker, level model and
// panel texts, the ship's pile and carrier, the camera, and the open windows with their layer.

#include <gtest/gtest.h>

#include <string>

#include "DriverSessionTest.h"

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

}  // namespace
