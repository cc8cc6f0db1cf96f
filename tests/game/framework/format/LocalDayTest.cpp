// Calendar days begin at the player's local midnight: they used to roll over at UTC midnight
// (09:00 in Tokyo), not when the game's day counter and sign-in calendar mean.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "game/framework/DateTime.h"

namespace {

// 2027-01-15 14:59:59 UTC = 2027-01-15 23:59:59 in Tokyo.
constexpr std::int64_t kBeforeTokyoMidnightMs = 1'800'025'199'000;
constexpr std::int64_t kTokyo = 9 * 3600;

TEST(LocalDayTest, TodayChangesAtLocalMidnightInAZoneEastOfUtc) {
    engine::ManualClock clock(kBeforeTokyoMidnightMs);
    engine::ScopedClock scoped(clock);
    clock.SetLocalOffsetSeconds(kTokyo);
    EXPECT_EQ(DateTime::Today(), DateTime::Midnight(2027, 1, 15));
    EXPECT_EQ(DateTime::Now().hour, 23);
    clock.Advance(1000);  // 15:00:00 UTC: midnight in Tokyo, the day has changed
    EXPECT_EQ(DateTime::Today(), DateTime::Midnight(2027, 1, 16));
    EXPECT_EQ(DateTime::Yesterday(), DateTime::Midnight(2027, 1, 15));
    EXPECT_EQ(DateTime::WholeDaysBetween(DateTime::Midnight(2027, 1, 15), DateTime::Today()), 1);

    // The same instant in UTC is still the 15th, and stays so until 09:00 Tokyo time.
    clock.SetLocalOffsetSeconds(0);
    EXPECT_EQ(DateTime::Today(), DateTime::Midnight(2027, 1, 15));
}

TEST(LocalDayTest, ZonesWestOfUtcAndLeapDays) {
    // 2028-03-01 03:30 UTC is still the 29th of February in New York (UTC-5 in winter).
    engine::ManualClock clock(1'835'494'200'000);
    engine::ScopedClock scoped(clock);
    clock.SetLocalOffsetSeconds(-5 * 3600);
    EXPECT_EQ(DateTime::Today(), DateTime::Midnight(2028, 2, 29));
    EXPECT_EQ(DateTime::Today().ToText(), "2/29/2028 12:00:00 AM");
}

// The platform's own zone (the system clock's), with daylight saving.
class SystemZone : public ::testing::Test {
protected:
    void SetZone(const char* zone) {
        if (const char* old = getenv("TZ")) {
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(SystemZone, TheSystemClockGivesTheZonesOffsetWithDaylightSaving) {
    const engine::SystemClock system;
    SetZone("Asia/Tokyo");
    EXPECT_EQ(system.LocalOffsetSeconds(kBeforeTokyoMidnightMs / 1000), kTokyo);
    SetZone("America/New_York");
    EXPECT_EQ(system.LocalOffsetSeconds(1'800'000'000), -5 * 3600);  // January
    EXPECT_EQ(system.LocalOffsetSeconds(1'815'000'000), -4 * 3600);  // July
    SetZone("UTC");
    EXPECT_EQ(system.LocalOffsetSeconds(1'800'000'000), 0);
}

}  // namespace
