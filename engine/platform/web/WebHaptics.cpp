// The browser's vibration: navigator.vibrate, which phones with a motor honour (and desktops
// and some browsers ignore).

#include <emscripten.h>

#include "engine/platform/Haptics.h"

namespace engine {
namespace {

// clang-format off
EM_JS(int, hw_can_vibrate, (), {
    return typeof navigator.vibrate === "function" ? 1 : 0;
});
EM_JS(void, hw_vibrate, (int milliseconds), {
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
// clang-format on

class WebHaptics final : public HapticsBackend {
public:
    void Impact(HapticStyle style) override { hw_vibrate(PulseOf(style).milliseconds); }
};

}  // namespace

std::shared_ptr<HapticsBackend> OpenDeviceHaptics() {
    if (hw_can_vibrate() == 0) {
        return nullptr;
    }
    return std::make_shared<WebHaptics>();
}

}  // namespace engine
