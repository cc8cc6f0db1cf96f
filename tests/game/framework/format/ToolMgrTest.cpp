// Time texts, colors, random helpers, interpolation and rotation.

#include "game/framework/ToolMgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Fractions are dropped and minutes aren't carried into hours, so 75.9 becomes 01:15 and 6000
// becomes 100:00. The flag matters only at zero and below, where it picks "00:00" over dashes. A
// half second is above zero, so it reads "00:00" even without the flag.
TEST(ToolMgr, TimeDesc) {
    const struct {
        float second;
        bool containZero;
        const char* text;
    } cases[] = {
        {0.0f, false, "--:--"},   {0.0f, true, "00:00"},    {0.5f, false, "00:00"},
        {59.99f, true, "00:59"},  {75.9f, false, "01:15"},  {599.0f, false, "09:59"},
        {600.0f, false, "10:00"}, {3600.0f, true, "60:00"}, {6000.0f, false, "100:00"},
        {-5.0f, false, "--:--"},  {-5.0f, true, "00:00"},   {NAN, true, "00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolMgr::GetTimeDesc(c.second, c.containZero), c.text) << c.second;
    }
}

// Two digits make one channel out of 255, and the short forms double each digit: the 8 in "#F008"
// is read as 88 hex, which is 136. Without alpha digits the color is opaque.
TEST(ToolMgr, HexToColor) {
    const struct {
        const char* hex;
        engine::Color color;
    } cases[] = {
        {"#0080C8", {0.0f, 128 / 255.0f, 200 / 255.0f, 1.0f}},
        {"#58C3FF", {88 / 255.0f, 195 / 255.0f, 1.0f, 1.0f}},
        {"#58c3ff", {88 / 255.0f, 195 / 255.0f, 1.0f, 1.0f}},
        {"#FF000080", {1.0f, 0.0f, 0.0f, 128 / 255.0f}},
        {"#0F0", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"#F008", {1.0f, 0.0f, 0.0f, 136 / 255.0f}},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(ToolMgr::HexToColor(c.hex), c.color) << c.hex;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Each of these fails in its own way: no hash, five digits, letters outside hex, nothing at
    // all, a lone hash, a trailing space. All of them give a default color and one error that
    // quotes the input.
    for (const char* bad : {"0080C8", "#12345", "#GG0000", "", "#", "#0080C8 "}) {
        log.Clear();
        EXPECT_EQ(ToolMgr::HexToColor(bad), engine::Color{}) << bad;
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!"))
            << bad;
    }
}

TEST(ToolMgr, RandomRangesKeepTheirEnds) {
    // A fixed seed repeats the same draws on each run, so the count of heads can't fail by chance
    // now and then.
    engine::Random::InitState(12345);
    std::set<int> range, withMax, fromList, top;
    int heads = 0;
    // With 2000 draws each of the two or three possible values turns up, so the sets show exactly
    // which ends are included: Range(0, 3) leaves out 3, the other helpers include their upper
    // end.
    for (int i = 0; i < 2000; ++i) {
        range.insert(ToolMgr::Range(0, 3));
        withMax.insert(ToolMgr::RangeWithMax(0, 2));
        EXPECT_EQ(ToolMgr::RangeWithMax(1, 1), 1);
        fromList.insert(ToolMgr::RandomRange(std::vector<int>{3, 5}));
        // Adding one to INT_MAX to include the upper end would overflow an int, so this range pins
        // the largest value.
        top.insert(ToolMgr::RangeWithMax(INT_MAX - 1, INT_MAX));
        heads += ToolMgr::RangeTrueOrFalse() ? 1 : 0;
    }
    EXPECT_EQ(range, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(withMax, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(fromList, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(top, (std::set<int>{INT_MAX - 1, INT_MAX}));
    // A fair coin gives about 1000 heads with a deviation near 22, so these limits are wide.
    EXPECT_GT(heads, 800);
    EXPECT_LT(heads, 1200);
}

// The first two entries act as the ends, so {4, 4, 9} can give only 4 and the 9 plays no part.
TEST(ToolMgr, RandomRangeOfShortLists) {
    engine::LogCapture log;
    EXPECT_EQ(ToolMgr::RandomRange(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "getrandom list is null"));
    EXPECT_EQ(ToolMgr::RandomRange(std::vector<int>{7}), 7);
    EXPECT_EQ(ToolMgr::RandomRange(std::vector<int>{4, 4, 9}), 4);
}

// The step is truncated before it is added to the start: from 10 to 0 at 0.25 it is -2, giving 8,
// where truncating the sum 7.5 would give 7. Factors outside 0 to 1 stop at the ends, and NaN
// gives the start.
TEST(ToolMgr, LerpTruncatesInSinglePrecision) {
    const struct {
        int a, b;
        float t;
        int expected;
    } cases[] = {
        {0, 10, 0.5f, 5},
        {0, 10, 0.99f, 9},
        {10, 0, 0.25f, 8},  // -2.5 truncates toward zero
        {5, 9, -1.0f, 5},
        {5, 9, 0.0f, 5},
        {5, 9, 1.0f, 9},
        {5, 9, 2.0f, 9},
        {0, 100, 0.29f, 29},  // 100 x 0.29f is 29.0f in single precision
                              // (28.99... in double)
        {0, 3, 0.1f, 0},
        {-100, 100, 0.75f, 50},
        {3, 8, NAN, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
    }
}

TEST(ToolMgr, RotPosUsesTheSinglePrecisionDegreeConstant) {
    // 90 degrees: cos of 90 x 0.0174532924f is -4.371139e-8, not 6.1e-17.
    const engine::Vector3 quarter =
        ToolMgr::GetRotPos({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 90.0f, true);
    EXPECT_EQ(quarter.x, -4.371138828673793e-08f);
    EXPECT_EQ(quarter.y, 0.0f);
    EXPECT_EQ(quarter.z, 1.0f);

    // Horizontal plane keeps the center's height.
    const engine::Vector3 flat =
        ToolMgr::GetRotPos({3.0f, 5.0f, 1.0f}, {1.0f, 2.0f, -1.0f}, 30.0f, true);
    // The offset from the center is (2, 2) in X/Z. Turning it by 30 degrees gives x = 1 + 1.732 -
    // 1 and z = -1 + 1 + 1.732. The two differ in the last digits because the comparison is exact
    // and includes the rounding.
    EXPECT_EQ(flat.x, 1.732050895690918f);
    EXPECT_EQ(flat.y, 2.0f);
    EXPECT_EQ(flat.z, 1.7320507764816284f);

    // Vertical X/Y plane keeps the center's depth.
    const engine::Vector3 upright =
        ToolMgr::GetRotPos({3.0f, 5.0f, 9.0f}, {1.0f, 2.0f, -1.0f}, 30.0f, false);
    // Here the offset is (2, 3) in X/Y, so x = 1 + 1.732 - 1.5 and y = 2 + 1 + 2.598.
    EXPECT_EQ(upright.x, 1.232050895690918f);
    EXPECT_EQ(upright.y, 5.598075866699219f);
    EXPECT_EQ(upright.z, -1.0f);
}

}  // namespace
