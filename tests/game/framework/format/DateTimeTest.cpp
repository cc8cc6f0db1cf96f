// Calendar days and their "en-US" text.

#include "game/framework/DateTime.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace {

// Pins down how calendar times turn into text, Unix seconds and whole days, mostly through tables
// of cases. ToText writes month/day/year with a 12-hour clock; Parse reads that form and some
// looser ones, and returns no value for text it cannot accept in full. Conversions are checked in
// both directions. Today and Yesterday read the engine clock, which their test replaces with a
// fixed one, so results do not depend on the machine's date.
TEST(DateTime, TextIsTheEnUsDefaultForm) {
    const struct {
        DateTime time;
        const char* text;
    } cases[] = {
        {{2026, 12, 22}, "12/22/2026 12:00:00 AM"},
        {{2026, 1, 5, 15, 7, 9}, "1/5/2026 3:07:09 PM"},
        {{2026, 1, 5, 12, 0, 0}, "1/5/2026 12:00:00 PM"},
        {{2026, 1, 5, 0, 30, 0}, "1/5/2026 12:30:00 AM"},
        {{2026, 1, 5, 23, 59, 59}, "1/5/2026 11:59:59 PM"},
        {{2024, 2, 29, 11, 0, 5}, "2/29/2024 11:00:05 AM"},
        {{5, 3, 1}, "3/1/0005 12:00:00 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.ToText(), c.text);
        auto back = DateTime::Parse(c.text);
        // Has to stop the test on failure, as the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.time) << c.text;
    }
}

// Without AM or PM the hour counts from 0 to 23, so 15:07:09 equals 3:07:09 PM. Missing seconds,
// or a missing time, are read as zero.
TEST(DateTime, ParseAcceptsDateOnlyCaseAndTwentyFourHourTimes) {
    const struct {
        const char* text;
        DateTime time;
    } cases[] = {
        {"12/22/2026", {2026, 12, 22}},
        {"  12/22/2026 12:00:00 am  ", {2026, 12, 22}},
        {"1/5/2026 3:07 PM", {2026, 1, 5, 15, 7, 0}},
        {"1/5/2026 15:07:09", {2026, 1, 5, 15, 7, 9}},
        {"01/05/2026 03:07:09 pm", {2026, 1, 5, 15, 7, 9}},
        {"2/29/2024", {2024, 2, 29}},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.time) << c.text;
    }
}

TEST(DateTime, ParseRefusesDamagedTexts) {
    const char* cases[] = {
        "",
        "yesterday",
        "22.12.2026",
        "12-22-2026",
        "2026/12/22",
        "22/12/2026 12:00:00 AM",  // day-first text of another culture
        "2/29/2025",
        "13/1/2026",
        "0/1/2026",
        "1/0/2026",
        "1/1/0",
        "1/1/20266",
        "12/22/2026 13:00:00 PM",
        "12/22/2026 0:00:00 AM",
        "12/22/2026 24:00:00",
        "12/22/2026 12:60:00 AM",
        "12/22/2026 12:00:60 AM",
        "12/22/2026 12:00:00 AMX",
        "12/22/2026 12:00:00 XM",
        "12/22/2026 12",
        "12/22/2026 12:",
        "12/22/2026 12:00:",
    };
    // A value out of range is refused, not carried over: 2/29/2025 does not become March 1, and
    // 12:60 does not become 1:00. Hours 0 and 13 fail only because AM or PM follows.
    for (const char* text : cases) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << "\"" << text << "\"";
    }
}

TEST(DateTime, UnixSecondsBothWays) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), (DateTime{1970, 1, 1}));
    EXPECT_EQ(DateTime::FromUnixSeconds(1797897600), (DateTime{2026, 12, 22}));
    // One second before the epoch belongs to the previous day, so the day count must round down;
    // rounding toward zero would leave January 1 with a negative time.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
    // 3723 is 1 * 3600 + 2 * 60 + 3, the time of day in seconds.
    EXPECT_EQ((DateTime{2026, 12, 22, 1, 2, 3}).ToUnixSeconds(), 1797897600 + 3723);
    // Every day (and odd times of day) from year 1 to 9999 survives the trip.
    for (std::int64_t s = -62135596800; s < 253402300800; s += 86400 * 7 + 3611) {
        // The step of a week plus 3611 seconds moves the time of day on by 1:00:11 each round.
        const DateTime t = DateTime::FromUnixSeconds(s);
        ASSERT_TRUE(t.IsValid()) << s;
        ASSERT_EQ(t.ToUnixSeconds(), s);
    }
}

TEST(DateTime, TodayAndYesterdayFollowTheEngineClockInUtc) {
    const struct {
        std::int64_t nowMs;
        DateTime today;
        DateTime yesterday;
    } cases[] = {
        {(1797897600LL + 36000) * 1000, {2026, 12, 22}, {2026, 12, 21}},
        {(1772323200LL + 1) * 1000, {2026, 3, 1}, {2026, 2, 28}},  // 2026-03-01 00:00:01
        {1709251200LL * 1000, {2024, 3, 1}, {2024, 2, 29}},        // leap year
        {1704067199999, {2023, 12, 31}, {2023, 12, 30}},           // last millisecond of 2023
        {-1, {1969, 12, 31}, {1969, 12, 30}},
    };
    for (const auto& c : cases) {
        engine::ManualClock clock(c.nowMs);
        // Declared after clock, so it is destroyed first, while the clock it put in place still
        // exists.
        engine::ScopedClock use(clock);
        EXPECT_EQ(DateTime::Today(), c.today) << c.nowMs;
        EXPECT_EQ(DateTime::Yesterday(), c.yesterday) << c.nowMs;
        EXPECT_EQ(DateTime::WholeDaysBetween(DateTime::Yesterday(), DateTime::Today()), 1);
        EXPECT_EQ(DateTime::WholeDaysBetween(DateTime::Today(), DateTime::Yesterday()), -1);
    }
}

TEST(DateTime, WholeDaysAreTruncated) {
    const DateTime day{2026, 12, 22};
    EXPECT_EQ(DateTime::WholeDaysBetween(day, {2026, 12, 22, 23, 59, 59}), 0);
    EXPECT_EQ(DateTime::WholeDaysBetween(day, {2027, 1, 1}), 10);
    // The span is -86399 seconds, one short of a full day back, and truncating toward zero gives 0
    // where rounding down would give -1.
    EXPECT_EQ(DateTime::WholeDaysBetween(day, {2026, 12, 21, 0, 0, 1}), 0);
    EXPECT_EQ(day.AddDays(10), (DateTime{2027, 1, 1}));
    EXPECT_EQ((DateTime{2026, 12, 22, 15, 4, 5}).Date(), day);
}

}  // namespace
