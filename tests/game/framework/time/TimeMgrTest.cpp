// Wall-clock time stamps: whole seconds (or milliseconds) since the epoch, rounded half to even.

#include "game/framework/TimeMgr.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Clock.h"

namespace {

constexpr std::int64_t kEven = 1'700'000'000;  // an even whole second, in seconds
constexpr std::int64_t kOdd = kEven + 1;

TEST(TimeMgr, SecondsRoundHalfToEven) {
    const struct {
        std::int64_t clockMs;
        std::int64_t seconds;
    } cases[] = {
        {kEven * 1000, kEven},
        {kEven * 1000 + 400, kEven},
        {kEven * 1000 + 499, kEven},
        {kEven * 1000 + 500, kEven},  // tie, even stays
        {kEven * 1000 + 501, kEven + 1},
        {kEven * 1000 + 600, kEven + 1},
        {kEven * 1000 + 999, kEven + 1},
        {kOdd * 1000 + 400, kOdd},
        {kOdd * 1000 + 500, kOdd + 1},  // tie, odd goes up to even
        {kOdd * 1000 + 600, kOdd + 1},
        {0, 0},
        {500, 0},
        {1500, 2},
        {2500, 2},
        {-500, 0},  // a clock before the epoch still rounds the same way
        {-1500, -2},
        {-2500, -2},
        {-2600, -3},
    };
    for (const auto& c : cases) {
        engine::ManualClock clock(c.clockMs);
        engine::ScopedClock scoped(clock);
        EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << c.clockMs;
        EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.clockMs) << c.clockMs;
    }
}

TEST(TimeMgr, FollowsTheClock) {
    engine::ManualClock clock(kEven * 1000);
    engine::ScopedClock scoped(clock);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), kEven);
    clock.Advance(90'000);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), kEven + 90);
    clock.Set(kOdd * 1000 - 3'600'000);  // set back an hour
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), kOdd - 3600);
}

TEST(TimeMgr, RoundHalfToEven) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {0.0, 0},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {2.4999, 2},
        {2.5001, 3},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-2.51, -3},
        {7.0, 7},
        {4503599627370495.5, 4503599627370496},  // largest double with a half
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeMgr::RoundHalfToEven(c.value), c.rounded) << c.value;
    }
}

}  // namespace
