#include "game/framework/TimeMgr.h"

#include <cmath>

#include "engine/core/Clock.h"

std::int64_t TimeMgr::GetTimeStamp(bool bflag) {
    const std::int64_t milliseconds = engine::Clock::NowUtcMilliseconds();
    // Through a double, as the stamp always was: seconds with their fraction, then rounded.
    const double elapsed =
        bflag ? static_cast<double>(milliseconds) / 1000.0 : static_cast<double>(milliseconds);
    return RoundHalfToEven(elapsed);
}

std::int64_t TimeMgr::RoundHalfToEven(double value) {
    // Written out rather than left to the floating-point rounding mode.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5) {
        rounded = below + 1.0;
    } else if (fraction == 0.5) {
        rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    }
    return static_cast<std::int64_t>(rounded);
}
