#pragma once
// Clock: the UTC wall clock, in milliseconds since the Unix epoch.
//
// Game code never reads the system clock directly: tests and the headless driver replace the
// source with a ManualClock to move time forward, back, or across days.

#include <cstdint>

namespace engine {

// Where the wall clock comes from.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::int64_t NowUtcMilliseconds() const = 0;
};

// The operating system's clock.
class SystemClock final : public ClockSource {
public:
    std::int64_t NowUtcMilliseconds() const override;
};

// A clock that only moves when told to.
class ManualClock final : public ClockSource {
public:
    explicit ManualClock(std::int64_t startUtcMilliseconds = 0) : now_(startUtcMilliseconds) {}
    std::int64_t NowUtcMilliseconds() const override { return now_; }
    void Set(std::int64_t utcMilliseconds) { now_ = utcMilliseconds; }
    void Advance(std::int64_t milliseconds) { now_ += milliseconds; }

private:
    std::int64_t now_;
};

class Clock {
public:
    static std::int64_t NowUtcMilliseconds();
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
