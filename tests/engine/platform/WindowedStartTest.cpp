// The windowed run's start: the game's own start (prepare) beside the window's opening, and the
// renderer's shader warm-up over its first frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestDisplay.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/platform/PlatformApp.h"
#include "engine/platform/Showcase.h"
#include "engine/platform/Threading.h"

namespace engine {
namespace {

RunOptions SmallRun(int frames) {
    RunOptions options;
    options.window.highDpi = false;
    options.window.width = 270;
    options.window.height = 480;
    options.frames = frames;
    options.audio = false;
    return options;
}

class WindowedStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::EnsureDisplay()) {
            GTEST_SKIP() << "no X display (Xvfb missing)";
        }
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        RegisterGfxLoaders();
    }
};

// Both orders build the same world before the first frame: prepare runs once, before start,
// on a thread of its own only beside the window (and only where threads exist).
TEST_F(WindowedStart, PreparesTheWorldOnceBeforeTheFirstFrameInBothOrders) {
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "beside the window" : "before the window");
        World world;
        RunOptions options = SmallRun(1);
        options.prepareBesideWindow = beside;
        std::vector<std::string> calls;
        std::thread::id preparedOn;
        std::vector<std::string> stages;
        options.stageReached = [&](const char* stage) { stages.emplace_back(stage); };
        const int result = RunWindowed(
            world, options,
            [&](World& w, RenderSystem&) {
                calls.push_back("start");
                EXPECT_GT(w.objectCount(), 0u);  // the prepared scene is there
            },
            [&](World& w) {
                calls.push_back("prepare");
                preparedOn = std::this_thread::get_id();
                BuildShowcaseScene(w);
                w.Tick(0.0f);
            });
        if (result == RunNoWindow) {
            GTEST_SKIP() << "no GL ES 3 window on this display";
        }
        EXPECT_EQ(result, RunOk);
        EXPECT_EQ(calls, (std::vector<std::string>{"prepare", "start"}));
        EXPECT_EQ(preparedOn != std::this_thread::get_id(), beside && HW_HAS_THREADS);
        EXPECT_EQ(stages,
                  (std::vector<std::string>{"window and GL context open", "shaders compiled"}));
    }
}

TEST_F(WindowedStart, APrepareThatThrowsFailsTheRunOnTheCallersThread) {
    World world;
    bool started = false;
    try {
        const int result = RunWindowed(
            world, SmallRun(1), [&](World&, RenderSystem&) { started = true; },
            [](World&) { throw std::runtime_error("no scene"); });
        if (result == RunNoWindow) {
            GTEST_SKIP() << "no GL ES 3 window on this display";
        }
        ADD_FAILURE() << "the run went on without its prepared world";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no scene");
    }
    EXPECT_FALSE(started);
}

// The warm-up's draws leave no pixel and no state behind: the same frames, with every program
// warmed beforehand and with the warm-up running in them, are identical (the last frame of a
// run is the one saved: frame 3 draws with a state warmed in it, frame 12 after all ten).
TEST_F(WindowedStart, ShaderWarmUpDrawsNothingAndEnds) {
    for (const int lastFrame : {3, 12}) {
        SCOPED_TRACE("frame " + std::to_string(lastFrame));
        std::vector<std::vector<char>> shots;
        for (const bool warmFirst : {true, false}) {
            World world;
            RunOptions options = SmallRun(lastFrame);
            const std::string path = std::string(HW_BINARY_DIR) + "/warm_up_test.png";
            options.screenshotPath = path;
            const int result = RunWindowed(world, options, [&](World& w, RenderSystem& render) {
                auto* gl = dynamic_cast<GlRenderer*>(&render.renderer());
                ASSERT_NE(gl, nullptr);
                EXPECT_FALSE(gl->programsWarm());
                if (warmFirst) {
                    gl->WarmAllPrograms();
                    EXPECT_TRUE(gl->programsWarm());
                }
                BuildShowcaseScene(w);
            });
            if (result == RunNoWindow) {
                GTEST_SKIP() << "no GL ES 3 window on this display";
            }
            ASSERT_EQ(result, RunOk);
            std::ifstream png(path, std::ios::binary);
            shots.emplace_back(std::istreambuf_iterator<char>(png),
                               std::istreambuf_iterator<char>());
            ASSERT_FALSE(shots.back().empty());
        }
        EXPECT_EQ(shots[0], shots[1]);
    }
}

}  // namespace
}  // namespace engine
