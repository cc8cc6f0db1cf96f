// Input state per frame (pointer and keys) and the frame clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace coretest {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Time;
using engine::Vector2;

// The pointer flags of one frame as "down held up" letters ("D H -").
std::string Pointer(const Input& in) {
    std::string out;
    out += in.GetMouseButtonDown(0) ? 'D' : '-';
    out += in.GetMouseButton(0) ? 'H' : '-';
    out += in.GetMouseButtonUp(0) ? 'U' : '-';
    return out;
}

// The same three letters for one key. 'D' and 'U' mark changes in this frame and 'H' the state at
// its end, so a quick tap reads "D-U".
std::string Key(const Input& in, KeyCode key) {
    std::string out;
    out += in.GetKeyDown(key) ? 'D' : '-';
    out += in.GetKey(key) ? 'H' : '-';
    out += in.GetKeyUp(key) ? 'U' : '-';
    return out;
}

// One scripted run. events[i] is pushed before frame i and flags[i] is what Pointer() must then
// give, so both lists need the same length.
struct PointerCase {
    const char* name;
    // Per frame: the events pushed before it ('d' down, 'u' up, 'r' release all).
    std::vector<std::string> events;
    std::vector<std::string> flags;
};

class PointerTest : public testing::TestWithParam<PointerCase> {};

TEST_P(PointerTest, FlagsFollowTheFrames) {
    Input in;
    const PointerCase& c = GetParam();
    for (size_t frame = 0; frame < c.events.size(); ++frame) {
        for (char e : c.events[frame]) {
            if (e == 'd') {
                in.PushPointerDown({10, 20});
            } else if (e == 'u') {
                in.PushPointerUp({10, 20});
            } else if (e == 'r') {
                in.PushReleaseAll();
            }
        }
        // Pushed events wait in the input until BeginFrame, which turns them into this frame's
        // flags and drops the down and up marks of the last one.
        in.BeginFrame();
        EXPECT_EQ(Pointer(in), c.flags[frame]) << c.name << ", frame " << frame;
        // The pointer counts as a single touch for as long as it is held.
        EXPECT_EQ(in.touchCount(), in.GetMouseButton(0) ? 1 : 0);
    }
}

// A release and a new press in one frame give "DHU": both changes are reported and the button ends
// up held. Events that change nothing, such as a second down or an up without a down, leave no
// mark, and neither does releasing all when nothing is held.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerTest,
    testing::Values(
        PointerCase{
            "PressHoldRelease", {"d", "", "", "u", ""}, {"DH-", "-H-", "-H-", "--U", "---"}},
        PointerCase{"TapInOneFrame", {"du", ""}, {"D-U", "---"}},
        PointerCase{"ReleaseThenPressInOneFrame", {"d", "ud", "u"}, {"DH-", "DHU", "--U"}},
        PointerCase{"SecondDownWhileHeldIgnored", {"d", "d", "u"}, {"DH-", "-H-", "--U"}},
        PointerCase{"UpWithoutDownIgnored", {"u", ""}, {"---", "---"}},
        PointerCase{"ReleaseAllLetsGo", {"d", "r", "r"}, {"DH-", "--U", "---"}}),
    [](const testing::TestParamInfo<PointerCase>& p) { return p.param.name; });

// Other button numbers answer false and do not mirror button 0.
TEST(InputTest, OnlyThePrimaryButtonExists) {
    Input in;
    in.PushPointerDown({1, 1});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonDown(1));
    EXPECT_FALSE(in.GetMouseButton(1));
    EXPECT_FALSE(in.GetMouseButtonUp(2));
}

TEST(InputTest, PositionAndMovementPerFrame) {
    Input in;
    in.PushPointerMove({100, 100});
    in.BeginFrame();
    EXPECT_EQ(in.mousePosition(), Vector2(100, 100));
    in.PushPointerDown({100, 100});
    in.PushPointerMove({110, 90});
    in.PushPointerMove({130, 95});
    in.BeginFrame();
    EXPECT_EQ(in.mousePosition(), Vector2(130, 95));
    // The movement covers the whole frame, from the last position of the frame before: (130, 95) -
    // (100, 100) = (30, -5).
    EXPECT_EQ(in.pointerDelta(), Vector2(30, -5));
    in.BeginFrame();
    EXPECT_EQ(in.pointerDelta(), Vector2(0, 0)) << "a still frame moves nothing";
    // A release carries a position too and counts as movement: 140 - 130 = 10.
    in.PushPointerUp({140, 95});
    in.BeginFrame();
    EXPECT_EQ(in.mousePosition(), Vector2(140, 95));
    EXPECT_EQ(in.pointerDelta(), Vector2(10, 0));
}

TEST(InputTest, ANewTouchElsewhereIsNoMovement) {
    // A finger lifted at one side of the screen and put down at the other did not drag across.
    Input in;
    in.PushPointerDown({50, 50});
    in.PushPointerUp({50, 50});
    in.BeginFrame();
    // The press sets a new starting point for the delta. Measured from the old position it would
    // be (350, 650), which would throw a dragged view across the screen.
    in.PushPointerDown({400, 700});
    in.BeginFrame();
    EXPECT_EQ(in.mousePosition(), Vector2(400, 700));
    EXPECT_EQ(in.pointerDelta(), Vector2(0, 0));
    in.PushPointerMove({410, 690});
    in.BeginFrame();
    EXPECT_EQ(in.pointerDelta(), Vector2(10, -10));
    // Release, new press and move fall in one frame. The jump from (410, 690) to (0, 0) is left
    // out, and the move from 0 to 5 remains.
    in.PushPointerUp({410, 690});
    in.PushPointerDown({0, 0});
    in.PushPointerMove({5, 0});
    in.BeginFrame();
    EXPECT_EQ(in.pointerDelta(), Vector2(5, 0)) << "only the movement after the new press";
}

TEST(InputTest, KeysGoDownHoldAndUp) {
    Input in;
    in.PushKeyDown(KeyCode::Space);
    in.PushKeyDown(KeyCode::A);
    in.BeginFrame();
    EXPECT_EQ(Key(in, KeyCode::Space), "DH-");
    EXPECT_EQ(Key(in, KeyCode::A), "DH-");
    EXPECT_EQ(Key(in, KeyCode::B), "---");
    EXPECT_TRUE(in.anyKeyDown());
    in.PushKeyDown(KeyCode::Space);  // auto-repeat of a held key
    in.BeginFrame();
    EXPECT_EQ(Key(in, KeyCode::Space), "-H-");
    EXPECT_FALSE(in.anyKeyDown());
    // Three events in one frame: Space was held and goes up, while Escape goes down and up again
    // and so shows both marks without being held.
    in.PushKeyUp(KeyCode::Space);
    in.PushKeyDown(KeyCode::Escape);
    in.PushKeyUp(KeyCode::Escape);
    in.BeginFrame();
    EXPECT_EQ(Key(in, KeyCode::Space), "--U");
    EXPECT_EQ(Key(in, KeyCode::Escape), "D-U") << "press and release in one frame both show";
    EXPECT_EQ(Key(in, KeyCode::A), "-H-");
    // A is the one key still held here, so it alone gets an up mark.
    in.PushReleaseAll();
    in.BeginFrame();
    EXPECT_EQ(Key(in, KeyCode::A), "--U");
    EXPECT_EQ(Key(in, KeyCode::Space), "---") << "only held keys are released";
    in.BeginFrame();
    EXPECT_EQ(Key(in, KeyCode::A), "---");
}

// The codes are used to look up a table, so values below, at and past its limits have to be turned
// away both when pushed and when asked for. Otherwise they would reach memory outside the table.
TEST(InputTest, KeysOutsideTheTableAreNeverDown) {
    Input in;
    for (KeyCode k :
         {KeyCode::None, KeyCode::Count, static_cast<KeyCode>(-4), static_cast<KeyCode>(100000)}) {
        in.PushKeyDown(k);
        in.BeginFrame();
        EXPECT_EQ(Key(in, k), "---") << static_cast<int>(k);
        in.PushKeyUp(k);
        in.BeginFrame();
    }
    EXPECT_FALSE(in.anyKeyDown());
}

TEST(InputTest, TheWorldAppliesEventsAtTheStartOfEachFrame) {
    engine::World world;
    world.input().PushPointerDown({3, 4});
    // Pushing alone changes nothing; the state moves when a tick begins the input's frame.
    EXPECT_FALSE(world.input().GetMouseButton(0));
    world.Tick(0.1f);
    EXPECT_TRUE(world.input().GetMouseButtonDown(0));
    world.Tick(0.1f);
    EXPECT_FALSE(world.input().GetMouseButtonDown(0));
    EXPECT_TRUE(world.input().GetMouseButton(0));
}

// ---- Time

TEST(TimeTest, ScaledAndUnscaledClocks) {
    // BeginFrame takes the real frame time and keeps two clocks: the game clock adds the scaled
    // time, the unscaled clock the real one.
    Time t;
    EXPECT_EQ(t.frameCount(), 0);
    t.BeginFrame(0.1f);
    EXPECT_EQ(t.frameCount(), 1) << "the first frame is frame 1";
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    t.SetTimeScale(0.5f);
    t.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    // 0.1 at full speed plus 0.05 at half speed.
    EXPECT_NEAR(t.time(), 0.15, 1e-6);
    EXPECT_NEAR(t.unscaledTime(), 0.2, 1e-6);
    t.SetTimeScale(0.0f);
    t.BeginFrame(0.1f);
    EXPECT_EQ(t.deltaTime(), 0.0f);
    EXPECT_NEAR(t.time(), 0.15, 1e-6) << "paused";
    EXPECT_NEAR(t.unscaledTime(), 0.3, 1e-6);
    // A negative scale is stored as 0, so game time can stand still but not go back.
    t.SetTimeScale(-2.0f);
    EXPECT_EQ(t.timeScale(), 0.0f) << "no running backwards";
    EXPECT_EQ(t.frameCount(), 3);
}

TEST(TimeTest, LongFramesAreClampedForGameTimeOnly) {
    Time t;
    EXPECT_NEAR(t.maximumDeltaTime(), 1.0f / 3.0f, 1e-6f);
    t.BeginFrame(5.0f);
    // 5 s is cut to the limit of 1/3 s, so one long stall does not make the game leap ahead. The
    // unscaled time keeps the full 5 s.
    EXPECT_NEAR(t.deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 5.0f);
    t.SetMaximumDeltaTime(0.1f);
    t.SetTimeScale(2.0f);
    t.BeginFrame(1.0f);
    // The 1 s frame is cut to 0.1 and then doubled to 0.2. Scaling first would give 2 cut to 0.1.
    EXPECT_NEAR(t.deltaTime(), 0.2f, 1e-6f) << "the clamp applies before the scale";
    t.BeginFrame(-1.0f);
    EXPECT_EQ(t.deltaTime(), 0.0f) << "a clock set back is no frame time";
    EXPECT_EQ(t.unscaledDeltaTime(), 0.0f);
    // 5 + 1 + 0: the negative frame adds nothing.
    EXPECT_NEAR(t.unscaledTime(), 6.0, 1e-6);
}

TEST(TimeTest, TheWorldAdvancesItsClockEachTick) {
    engine::World world;
    world.time().SetTimeScale(2.0f);
    world.Tick(0.1f);
    world.Tick(0.1f);
    EXPECT_EQ(world.time().frameCount(), 2);
    // Two ticks of 0.1 s at double speed give 0.4 s of game time against 0.2 s of real time.
    EXPECT_NEAR(world.time().time(), 0.4, 1e-6);
    EXPECT_NEAR(world.time().unscaledTime(), 0.2, 1e-6);
}

}  // namespace
}  // namespace coretest
