#include "engine/core/Clock.h"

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
    return previous;
}

}  // namespace engine
