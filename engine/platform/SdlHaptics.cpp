// The desktop's vibration: SDL's first haptic device with a simple rumble. Most desktops have
// none; a game pad or a phone or tablet running the desktop build may.

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

namespace engine {
namespace {

class SdlHaptics final : public HapticsBackend {
public:
    // Takes over an open device, ready to rumble, together with one initialisation of the haptic
    // subsystem; the destructor gives back both.
    explicit SdlHaptics(SDL_Haptic* device) : device_(device) {}
    // A copy would close the same device a second time.
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    ~SdlHaptics() override {
        SDL_HapticClose(device_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    void Impact(HapticStyle style) override {
        const HapticPulse pulse = PulseOf(style);
        if (SDL_HapticRumblePlay(device_, pulse.strength,
                                 static_cast<Uint32>(pulse.milliseconds)) != 0) {
            Log::Warning(std::string("Haptics: the pulse failed: ") + SDL_GetError());
        }
    }

private:
    SDL_Haptic* device_;
};

}  // namespace

std::shared_ptr<HapticsBackend> OpenDeviceHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("Haptics: no vibration support: ") + SDL_GetError());
        return nullptr;
    }
    // SDL_NumHaptics is negative on an error, which skips the loop and ends in the no-device path
    // below.
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device == nullptr) {
            continue;
        }
        // The order matters: rumble is set up only on a device that supports it, and
        // SDL_HapticRumblePlay needs that set-up done first.
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("Haptics: ") + (name != nullptr ? name : "a vibration device"));
            return std::make_shared<SdlHaptics>(device);
        }
        SDL_HapticClose(device);
    }
    Log::Info("Haptics: no vibration device");
    // No SdlHaptics was made to do this in its destructor, so the successful SDL_InitSubSystem
    // above is balanced here.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

}  // namespace engine
