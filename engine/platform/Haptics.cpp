/*
 * Passes each impact to one backend shared by the whole process, silent until SetBackend replaces
 * it.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// Created on first use and returned by reference, so SetBackend can assign to it.
std::shared_ptr<HapticsBackend>& Current() {
    static std::shared_ptr<HapticsBackend> backend = std::make_shared<NullHaptics>();
    return backend;
}
}  // namespace

void LogHaptics::Impact(HapticStyle style) {
    ++pulses_;
    const char* name = style == HapticStyle::Light    ? "light"
                       : style == HapticStyle::Medium ? "medium"
                                                      : "heavy";
    Log::Info(std::string("Haptics: ") + name + " impact");
}

HapticPulse PulseOf(HapticStyle style) {
    switch (style) {
        case HapticStyle::Light:
            return {15, 0.35f};
        case HapticStyle::Medium:
            return {30, 0.6f};
        case HapticStyle::Heavy:
            return {50, 1.0f};
    }
    // Reached only by a value outside the enum, which gets the light pulse.
    return {15, 0.35f};
}

void Haptics::Impact(HapticStyle style) {
    Current()->Impact(style);
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    // Null is replaced here, so Impact and backend can dereference without a check.
    Current() = backend ? std::move(backend) : std::make_shared<NullHaptics>();
}

HapticsBackend& Haptics::backend() {
    return *Current();
}

}  // namespace engine
