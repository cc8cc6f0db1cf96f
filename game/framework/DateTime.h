#pragma once
// DateTime: a civil (proleptic Gregorian) date and time of day, with the game's "en-US" text
// form "M/d/yyyy h:mm:ss tt" ("12/22/2026 12:00:00 AM").
//
// The game keeps calendar days (sign-in, play-day counting) as the text of the day's local
// midnight: Now, Today and Yesterday read the player's local time (engine::Clock's zone), so
// a day changes at midnight where the player is (in Tokyo not at 09:00), and tests can move
// the clock and the zone freely. FromUnixSeconds and ToUnixSeconds convert without a zone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    int year = 1970;  // 1 .. 9999
    int month = 1;    // 1 .. 12
    int day = 1;      // 1 .. days in the month
    int hour = 0;     // 0 .. 23
    int minute = 0;   // 0 .. 59
    int second = 0;   // 0 .. 59

    // ---- construction
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime Midnight(int year, int month, int day) { return {year, month, day}; }
    // Now, today's midnight and yesterday's midnight, local time, from engine::Clock.
    static DateTime Now();
    static DateTime Today();
    static DateTime Yesterday();

    // ---- arithmetic
    std::int64_t ToUnixSeconds() const;
    // The same day at midnight.
    DateTime Date() const { return {year, month, day}; }
    DateTime AddDays(int days) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    // Whole days from `from` to `to`, truncated toward zero (negative when `to` is earlier).
    static std::int64_t WholeDaysBetween(const DateTime& from, const DateTime& to);

    // ---- checks
    bool IsValid() const;
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // ---- text ("en-US" default form)
    // "M/d/yyyy h:mm:ss tt", e.g. "1/5/2026 3:07:09 PM".
    std::string ToText() const;
    // Reads "M/d/yyyy", optionally followed by "h:mm", "h:mm:ss" and "AM"/"PM" (any case; a
    // 24-hour time without designator is accepted too), with blanks around. Out-of-range
    // fields or anything else fail.
    static std::optional<DateTime> Parse(std::string_view text);

    bool operator==(const DateTime&) const = default;
};
