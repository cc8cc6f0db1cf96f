// The engine's small services: Random, Clock, LayerMask and Log.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace coretest {
namespace {

using engine::Clock;
using engine::LayerMask;
using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::ManualClock;
using engine::Random;
using engine::ScopedClock;

// ---- Random

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
    // Reseeds and then mixes all four kinds of draw, so a kind that kept state outside the seed
    // would break the comparison. Since each call seeds for itself, the two calls in one EXPECT
    // may run in either order.
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(Random::Range(0, 1000));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::value());
            // Dropping the low 11 bits of a 64-bit draw leaves 53, which a double holds exactly,
            // so no two different draws compare equal through rounding.
            out.push_back(static_cast<double>(Random::NextBits() >> 11));
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_EQ(draw(0), draw(0)) << "zero is a seed like any other";
}

// The ranges hold 5, 5, 1 and 3 values. With 2000 draws each, missing a value by chance is out of
// the question, and the fixed seed makes every run the same.
TEST(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryValue) {
    Random::InitState(7);
    struct Case {
        int min;
        int max;
    };
    for (const Case c : {Case{0, 5}, Case{-3, 2}, Case{10, 11}, Case{-100, -97}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
    // The width of this range, 4294967295, does not fit in an int, so it catches a width computed
    // in int. The lower bound needs no check, as no int is below INT_MIN.
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

// With max at or below min there is nothing to draw from, and the first argument comes back. This
// differs from the float overload, which takes its ends in either order.
TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
    Random::InitState(11);
    // Both start at the opposite end of the range, so the first draws replace them.
    float low = 1.0f;
    float high = 0.0f;
    double sum = 0.0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        // Ends given in reverse: the result must still lie between -3 and 2.
        const float r = Random::Range(2.0f, -3.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 2.0f);
        const float s = Random::Range(0.1f, 0.7f);
        ASSERT_GE(s, 0.1f);
        ASSERT_LE(s, 0.7f);
    }
    // Among 20000 even draws, the chance that none falls below 0.001 is about e to the -20. The
    // mean has a standard deviation near 0.002, so the tolerance of 0.01 is about five of them.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, FloatRangeNeverOvershootsAnEndThroughRounding) {
    // This seed's first draw is exactly 1, the top of the range, where min + (max - min) * 1
    // rounds past max for many pairs.
    const std::uint64_t topSeed = 8280086;
    Random::InitState(topSeed);
    // Guards the premise of the loop below. If the generator changes, this seed may no longer draw
    // 1 and the loop would not reach the top of the range; another seed with that property is then
    // needed.
    ASSERT_EQ(Random::value(), 1.0f);
    // The steps of 3 and 7 give 67 by 29 pairs, among them reversed and equal ends. Multiplying by
    // 0.1f yields ends that are mostly not exact in binary, which is where rounding shows.
    for (int a = -100; a <= 100; a += 3) {
        for (int b = -100; b <= 100; b += 7) {
            const float lo = a * 0.1f;
            const float hi = b * 0.1f;
            // Only the first draw after seeding is 1, so each pair needs a fresh seed.
            Random::InitState(topSeed);
            const float v = Random::Range(lo, hi);
            ASSERT_GE(v, std::min(lo, hi)) << lo << " .. " << hi;
            ASSERT_LE(v, std::max(lo, hi)) << lo << " .. " << hi;
            // A draw of 1 maps to the second argument, even when that is the smaller one.
            ASSERT_NEAR(v, hi, 1e-5f) << "the top draw is max, give or take rounding";
        }
    }
}

// ---- Clock

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    // The clock is declared before its scope and so is destroyed after it; the scope never points
    // at a dead clock.
    ManualClock manual(1'700'000'000'000);
    ScopedClock scope(manual);
    EXPECT_EQ(Clock::NowUtcMilliseconds(), 1'700'000'000'000);
    // One day: 24 * 3600 * 1000 milliseconds.
    manual.Advance(86'400'000);
    EXPECT_EQ(Clock::NowUtcMilliseconds(), 1'700'086'400'000);
    manual.Set(1'600'000'000'000);  // set back, as a player changing the device clock
    EXPECT_EQ(Clock::NowUtcMilliseconds(), 1'600'000'000'000);
}

TEST(ClockTest, ScopedClocksNestAndRestore) {
    // Read before any scope is opened, as the lower bound for the later readings of the system
    // clock.
    const std::int64_t systemNow = Clock::NowUtcMilliseconds();
    EXPECT_GT(systemNow, 1'577'836'800'000) << "the system clock is past 2020";
    ManualClock outer(1000);
    ManualClock inner(2000);
    {
        ScopedClock a(outer);
        {
            ScopedClock b(inner);
            EXPECT_EQ(Clock::NowUtcMilliseconds(), 2000);
        }
        EXPECT_EQ(Clock::NowUtcMilliseconds(), 1000);
        // SetSource returns the source it replaces, and null stands for the system clock. The next
        // call therefore returns null and puts outer back before scope a ends.
        EXPECT_EQ(Clock::SetSource(nullptr), &outer);
        EXPECT_GE(Clock::NowUtcMilliseconds(), systemNow);
        EXPECT_EQ(Clock::SetSource(&outer), nullptr);
    }
    EXPECT_GE(Clock::NowUtcMilliseconds(), systemNow) << "back on the system clock";
}

// ---- LayerMask

class LayerMaskTest : public testing::Test {
protected:
    // Layer names are shared by the whole process. Without a reset on both sides, names defined by
    // one test would take layers that another expects to be free.
    void SetUp() override { LayerMask::ResetForTests(); }
    void TearDown() override { LayerMask::ResetForTests(); }
};

TEST_F(LayerMaskTest, BuiltInLayers) {
    const std::pair<const char*, int> builtIn[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& [name, index] : builtIn) {
        EXPECT_EQ(LayerMask::FindLayer(name), index) << name;
        EXPECT_EQ(LayerMask::NameToLayer(name), index) << name;
        EXPECT_EQ(LayerMask::LayerToName(index), name);
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // Layer n is bit n: Default gives 1 and UI gives 32.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), 0b100001u);
}

TEST_F(LayerMaskTest, NewNamesTakeTheNextFreeLayerFromEight) {
    // The lookup has to come first: after NameToLayer the name exists and the check would prove
    // nothing.
    EXPECT_EQ(LayerMask::FindLayer("Factory"), -1) << "looking up defines nothing";
    EXPECT_EQ(LayerMask::NameToLayer("Factory"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Product"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Factory"), 8) << "the same name keeps its layer";
    EXPECT_EQ(LayerMask::FindLayer("Product"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "Product");
    // GetMask defines names it does not know, as NameToLayer does. Layers 8 and 9 are taken by
    // now, so "Nope" gets 10.
    EXPECT_EQ(LayerMask::GetMask({"Factory", "Water", "Nope"}), (1u << 8) | (1u << 4) | (1u << 10));
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::GetMask({""}), 0u);
}

TEST_F(LayerMaskTest, WhenAllLayersAreTakenANewNameGetsNone) {
    // Fills the 24 layers from 8 to 31. Layer 3 has no name either, but a new name is not given
    // it.
    for (int i = 8; i < 32; ++i) {
        ASSERT_EQ(LayerMask::NameToLayer(std::string("L").append(std::to_string(i))), i);
    }
    EXPECT_EQ(LayerMask::NameToLayer("OneTooMany"), -1);
    // The -1 for a missing layer must not end up as a shift count; such a name adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"OneTooMany"}), 0u);
    // A full table still finds the names it holds.
    EXPECT_EQ(LayerMask::NameToLayer("L31"), 31);
}

// ---- Log

TEST(LogTest, CaptureReadsLinesInOrderAndRestoresTheSink) {
    std::vector<std::string> outer;
    // This sink lies beneath the captures and shows whether lines leak past them and whether it is
    // put back afterwards.
    Log::Sink previous =
        Log::SetSink([&outer](LogLevel, std::string_view text) { outer.emplace_back(text); });
    {
        LogCapture capture;
        Log::Info("belt started");
        Log::Warning("crate late");
        Log::Error("floor 3 missing");
        ASSERT_EQ(capture.Lines().size(), 3u);
        EXPECT_EQ(capture.Lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(capture.Lines()[1].text, "crate late");
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "floor 3"));
        // Level and text must both match: the text is there, but at Error. The overload without a
        // level searches all lines.
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "floor 3"));
        EXPECT_TRUE(capture.Contains("late"));
        EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
        {
            // Captures nest: the inner one takes the lines alone, and its end hands the sink back
            // to the outer capture, not to the function set above.
            LogCapture inner;
            Log::Info("inner only");
            EXPECT_EQ(inner.Lines().size(), 1u);
        }
        EXPECT_FALSE(capture.Contains("inner only"));
        Log::Info("after inner");
        EXPECT_TRUE(capture.Contains("after inner"));
        capture.Clear();
        EXPECT_TRUE(capture.Lines().empty());
    }
    EXPECT_TRUE(outer.empty());
    Log::Info("back outside");
    EXPECT_EQ(outer, std::vector<std::string>{"back outside"});
    // The sink refers to a local vector, so it must be replaced before the test returns, or later
    // log lines would write to a dead object.
    Log::SetSink(std::move(previous));
}

TEST(LogTest, MinimumLevelDropsLowerLines) {
    LogCapture capture;
    // The level is shared state like the sink, and the capture does not see lines below it. It is
    // set back to Info further down, which also shows that lines pass again.
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    Log::Write(LogLevel::Error, "kept too");
    Log::SetMinimumLevel(LogLevel::Info);
    Log::Info("kept again");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].text, "kept");
    EXPECT_STREQ(Log::LevelName(LogLevel::Error), "Error");
    EXPECT_STREQ(Log::LevelName(LogLevel::Info), "Info");
}

}  // namespace
}  // namespace coretest
