#pragma once
// Clock: the UTC wall clock, in milliseconds since the Unix epoch, and the local time zone's
// offset from it (calendar days begin at the player's local midnight).
//
// Game code never reads the system clock directly: tests and the headless driver replace the
// source with a ManualClock to move time forward, back, or across days, in any zone.

#include <cstdint>

namespace engine {

// Where the wall clock comes from.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::int64_t NowUtcMilliseconds() const = 0;
    // Seconds the local wall clock is ahead of UTC at the instant `utcSeconds` (the zone's
    // offset, daylight saving included; negative west of Greenwich). By default the operating
    // system's zone (TZ, /etc/localtime; in a browser, the page's zone through the C
    // library's local time).
    virtual std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds) const;
};

// The operating system's clock and time zone.
class SystemClock final : public ClockSource {
public:
    std::int64_t NowUtcMilliseconds() const override;
};

// A clock that only moves when told to, in a fixed zone (UTC unless told otherwise).
class ManualClock final : public ClockSource {
public:
    explicit ManualClock(std::int64_t startUtcMilliseconds = 0) : now_(startUtcMilliseconds) {}
    std::int64_t NowUtcMilliseconds() const override { return now_; }
    std::int64_t LocalOffsetSeconds(std::int64_t /*utcSeconds*/) const override {
        return offsetSeconds_;
    }
    void Set(std::int64_t utcMilliseconds) { now_ = utcMilliseconds; }
    void Advance(std::int64_t milliseconds) { now_ += milliseconds; }
    // The zone: +32400 for Tokyo (UTC+9), -18000 for New York in winter.
    void SetLocalOffsetSeconds(std::int64_t seconds) { offsetSeconds_ = seconds; }

private:
    std::int64_t now_;
    std::int64_t offsetSeconds_ = 0;
};

class Clock {
public:
    static std::int64_t NowUtcMilliseconds();
    // The local wall clock now, in milliseconds since the epoch as if the local time were UTC
    // (what a calendar shows), from the installed source's zone.
    static std::int64_t NowLocalMilliseconds();
    // Installs a source (not owned; it must outlive its use). nullptr restores the system clock.
    // Returns the previous source (nullptr when it was the system clock).
    static ClockSource* SetSource(ClockSource* source);
};

// Installs a source for the lifetime of a scope (tests).
class ScopedClock {
public:
    explicit ScopedClock(ClockSource& source) : previous_(Clock::SetSource(&source)) {}
    ~ScopedClock() { Clock::SetSource(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockSource* previous_;
};

}  // namespace engine
