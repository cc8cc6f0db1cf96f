// Delayed calls on frame time: list order, proxy reuse, calls added from callbacks, stopping.

#include "game/framework/TimeDelayCtrl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Drives TimeDelayCtrl by ticking a World with a fixed frame length and checks when callbacks run
// and which proxies carry them. AddDelay takes the first free proxy in delayList or appends one,
// each Tick walks the list in order, and a proxy whose time is up runs its callback and becomes
// free again. The controller is one shared instance, so it is reset around every test, and a world
// is made current before a delay is added. Callbacks made by Record report through the fixture's
// two vectors.
constexpr float kFrame = 1 / 60.f;

class TimeDelayCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeDelayCtrl::ResetForTests();
        world_ = std::make_unique<engine::World>();
        world_->MakeCurrent();
    }
    // The world goes first, then the controller is reset, which drops leftover callbacks that
    // still point into this fixture.
    void TearDown() override {
        world_.reset();
        TimeDelayCtrl::ResetForTests();
    }
    engine::World& world() { return *world_; }
    TimeDelayCtrl& ctrl() { return TimeDelayCtrl::Instance(); }
    // Runs frames of `seconds` each until `done` or `maxFrames`; the frames run.
    int TickUntil(const bool& done, int maxFrames, float seconds = kFrame) {
        int frames = 0;
        // `done` is a reference, so a callback run inside Tick can end the loop. A flag that is
        // never set simply gives exactly maxFrames frames.
        while (!done && frames < maxFrames) {
            world().Tick(seconds);
            ++frames;
        }
        return frames;
    }
    // A callback writing `name` and the frame it fired in.
    TimeDelayProxy::Action Record(std::string name) {
        return [this, name] {
            fired.push_back(name);
            frames.push_back(world().time().frameCount());
        };
    }

    // Record appends to both vectors, so equal indexes describe the same firing as long as no test
    // pushes to just one of them.
    std::vector<std::string> fired;
    std::vector<long long> frames;
    std::unique_ptr<engine::World> world_;
};

TEST_F(TimeDelayCtrlTest, FiresAfterItsTimeOfFrameTime) {
    // A delay fires on the frame whose summed time reaches it, equality included: 1.0 s in 0.3 s
    // frames passes 0.3, 0.6, 0.9 and fires at 1.2, frame 4, while 0.25 s frames hit 1.0 exactly
    // on frame 4. Zero and negative delays wait for the next frame.
    const struct {
        float delay;
        float frame;
        int firesOnFrame;  // 1 = the first frame after AddDelay
    } cases[] = {
        {1.0f, 0.25f, 4}, {1.0f, 0.3f, 4},   {0.5f, 0.25f, 2},
        {0.0f, 0.25f, 1}, {-3.0f, 0.25f, 1}, {0.1f, 0.25f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << " s in frames of " << c.frame << " s");
        TimeDelayCtrl::ResetForTests();
        engine::World w;
        w.MakeCurrent();
        int calls = 0;
        TimeDelayCtrl::Instance().AddDelay(c.delay, [&calls] { ++calls; });
        EXPECT_EQ(calls, 0);  // never at once, not even for 0
        // The two extra frames show that a delay fires once and does not repeat.
        for (int frame = 1; frame <= c.firesOnFrame + 2; ++frame) {
            w.Tick(c.frame);
            EXPECT_EQ(calls, frame >= c.firesOnFrame ? 1 : 0) << "frame " << frame;
        }
    }
}

TEST_F(TimeDelayCtrlTest, DelaysOfTheSameFrameFireTogetherInListOrder) {
    ctrl().AddDelay(1.0f, Record("first"));
    ctrl().AddDelay(1.0f, Record("second"));
    ctrl().AddDelay(0.5f, Record("short"));
    bool done = false;
    // Added last with the longest delay, so when it sets `done` the recorded callbacks of that
    // frame have already run.
    ctrl().AddDelay(1.0f, [&done] { done = true; });
    TickUntil(done, 200);
    ASSERT_EQ(fired, (std::vector<std::string>{"short", "first", "second"}));
    EXPECT_EQ(frames[1], frames[2]);
    EXPECT_LT(frames[0], frames[1]);
    // Sixty float additions of 1/60 need not give exactly 1.0, hence the tolerance of one frame.
    EXPECT_NEAR(static_cast<double>(frames[1]), 60.0, 1.0);
}

TEST_F(TimeDelayCtrlTest, CallbackAddingADelayGetsAnotherProxy) {
    TimeDelayProxy* inner = nullptr;
    bool outerFired = false;
    TimeDelayProxy* outer = ctrl().AddDelay(0.5f, [&] {
        outerFired = true;
        fired.push_back("outer");
        // The outer proxy is still in use while its callback runs, so this call cannot take it and
        // appends a second one.
        inner = ctrl().AddDelay(0.5f, Record("inner"));
    });
    EXPECT_NEAR(TickUntil(outerFired, 100), 30, 1);
    ASSERT_EQ(fired, std::vector<std::string>{"outer"});
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    ASSERT_EQ(ctrl().delayList.size(), 2u);
    EXPECT_EQ(ctrl().delayList[0].get(), outer);
    EXPECT_TRUE(outer->IsFree());
    EXPECT_FALSE(inner->IsFree());
    // The new proxy joined this frame's pass, so its frame counts toward its wait.
    EXPECT_NEAR(inner->curTime, kFrame, 1e-6);
    bool done = false;
    // `done` stays false, so this runs all 30 frames. With the frame already counted, inner gets
    // 31 frames for a wait of about 30.
    TickUntil(done, 30);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimeDelayCtrlTest, ImmediateDelayFromACallbackJoinsTheSamePass) {
    ctrl().AddDelay(0.0f, [&] {
        fired.push_back("a");
        ctrl().AddDelay(0.0f, Record("b"));  // appended: runs later in this pass
    });
    world().Tick(kFrame);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TimeDelayCtrlTest, FreeProxiesAreReusedAndTheListOnlyGrows) {
    TimeDelayProxy* a = ctrl().AddDelay(0.0f, [] {});
    TimeDelayProxy* b = ctrl().AddDelay(0.0f, [] {});
    TimeDelayProxy* c = ctrl().AddDelay(0.0f, [] {});
    world().Tick(kFrame);
    EXPECT_EQ(ctrl().delayList.size(), 3u);
    // GetDelay only finds a free proxy and does not claim it, which is why the next AddDelay
    // returns the same one.
    EXPECT_EQ(ctrl().GetDelay(), a);  // the first free proxy in list order
    EXPECT_EQ(ctrl().AddDelay(5.0f, [] {}), a);
    EXPECT_EQ(ctrl().AddDelay(5.0f, [] {}), b);
    ctrl().StopDelay(a);
    EXPECT_EQ(ctrl().AddDelay(5.0f, [] {}), a);
    EXPECT_EQ(ctrl().AddDelay(5.0f, [] {}), c);
    EXPECT_EQ(ctrl().delayList.size(), 3u);
    EXPECT_NE(ctrl().AddDelay(5.0f, [] {}), nullptr);
    EXPECT_EQ(ctrl().delayList.size(), 4u);
}

TEST_F(TimeDelayCtrlTest, StoppedDelaysNeverFire) {
    TimeDelayProxy* byCtrl = ctrl().AddDelay(0.1f, Record("byCtrl"));
    TimeDelayProxy* byProxy = ctrl().AddDelay(0.1f, Record("byProxy"));
    ctrl().AddDelay(0.1f, Record("kept"));
    // One frame passes first, so the stopped proxies have a partly used wait that Stop must clear
    // back to 0.
    world().Tick(kFrame);
    ctrl().StopDelay(byCtrl);
    byProxy->Stop();
    EXPECT_TRUE(byCtrl->IsFree());
    EXPECT_EQ(byCtrl->curTime, 0.0f);
    ctrl().StopDelay(nullptr);  // ignored
    // Twenty frames are about 0.33 s, well past the 0.1 s delays.
    for (int i = 0; i < 20; ++i) {
        world().Tick(kFrame);
    }
    EXPECT_EQ(fired, std::vector<std::string>{"kept"});
}

TEST_F(TimeDelayCtrlTest, CallbackMayStopItsOwnProxy) {
    TimeDelayProxy* self = nullptr;
    int calls = 0;
    std::string captured(64, 'x');  // a capture large enough to live on the heap
    self = ctrl().AddDelay(0.0f, [&, captured] {
        ++calls;
        // Stopping from inside must not destroy the running callback, because its captures are
        // read on the next line.
        ctrl().StopDelay(self);
        EXPECT_EQ(captured.size(), 64u);  // still alive while running
    });
    world().Tick(kFrame);
    world().Tick(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(self->IsFree());
}

TEST_F(TimeDelayCtrlTest, DelaysFollowGameTime) {
    int calls = 0;
    ctrl().AddDelay(0.5f, [&calls] { ++calls; });
    world().time().SetTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) {
        world().Tick(kFrame);
    }
    EXPECT_EQ(calls, 0);  // paused
    world().time().SetTimeScale(2.0f);
    // At double speed 15 frames make exactly 0.5 s, so the 16th absorbs float rounding.
    for (int i = 0; i < 16; ++i) {
        world().Tick(kFrame);
    }
    EXPECT_EQ(calls, 1);  // 16 frames of 2/60 s
}

TEST_F(TimeDelayCtrlTest, NaNDelayLogsAndFiresNextFrame) {
    engine::LogCapture log;
    int calls = 0;
    // A comparison with NaN is false, so a plain "time reached" check would never pass. The delay
    // has to be replaced when it is added, and the warning is expected before any tick.
    ctrl().AddDelay(std::nanf(""), [&calls] { ++calls; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NaN"));
    world().Tick(kFrame);
    EXPECT_EQ(calls, 1);
}

}  // namespace
