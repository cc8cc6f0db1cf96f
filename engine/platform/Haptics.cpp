/*
 * Passes each vibration pulse to one process-wide backend that can be swapped at run time.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
// Built on first use, so it is ready whatever the order of static initialisation.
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

void Haptics::Impact(HapticStyle style) {
    Current()->Impact(style);
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    // Replacing null here keeps Current() non-null for the unchecked dereferences in Impact and
    // backend().
    Current() = backend ? std::move(backend) : std::make_shared<NullHaptics>();
}

HapticsBackend& Haptics::backend() {
    return *Current();
}

}  // namespace engine
