/*
 * Answers time queries from one process-wide source pointer and falls back to a static SystemClock
 * while that pointer is null. Local time is the UTC reading shifted by the same source's zone
 * offset at that instant.
 */
#include "engine/core/Clock.h"

#include <time.h>

#include <chrono>

namespace engine {
namespace {
ClockSource*& Installed() {
    static ClockSource* source = nullptr;
    return source;
}
}  // namespace

std::int64_t SystemClock::NowUtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t ClockSource::LocalOffsetSeconds(std::int64_t utcSeconds) const {
    const auto t = static_cast<time_t>(utcSeconds);
    tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;  // outside what the C library can convert: UTC
    }
    return local.tm_gmtoff;
}

std::int64_t Clock::NowLocalMilliseconds() {
    static const SystemClock system;
    const ClockSource* source = Installed() != nullptr ? Installed() : &system;
    const std::int64_t utc = source->NowUtcMilliseconds();
    // Rounds down, because plain division rounds towards zero: -1 ms gives (-1 - 999) / 1000 = -1,
    // the second that contains it, not 0.
    const std::int64_t seconds = utc >= 0 ? utc / 1000 : (utc - 999) / 1000;
    return utc + source->LocalOffsetSeconds(seconds) * 1000;
}

std::int64_t Clock::NowUtcMilliseconds() {
    if (ClockSource* source = Installed()) {
        return source->NowUtcMilliseconds();
    }
    static const SystemClock system;
    return system.NowUtcMilliseconds();
}

ClockSource* Clock::SetSource(ClockSource* source) {
    ClockSource* previous = Installed();
    Installed() = source;
    // Handing back the old pointer lets ScopedClock objects nest, each restoring what it replaced.
    return previous;
}

}  // namespace engine
