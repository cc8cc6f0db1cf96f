#pragma once
// Haptics: short vibration pulses. The default backend does nothing; the log backend writes a
// line per pulse (handy when testing settings). OpenDeviceHaptics() gives the device's own: on
// the desktop SDL's first rumble device (a game pad, a phone running the desktop build), none
// when there is no such device; in the browser navigator.vibrate (phones that have a motor).

#include <memory>

namespace engine {

enum class HapticStyle { Light, Medium, Heavy };

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Impact(HapticStyle style) = 0;
};

class NullHaptics final : public HapticsBackend {
public:
    void Impact(HapticStyle) override {}
};

class LogHaptics final : public HapticsBackend {
public:
    void Impact(HapticStyle style) override;
    int pulses() const { return pulses_; }

private:
    int pulses_ = 0;
};

// Pulse lengths and strengths of the three styles, shared by the device backends.
struct HapticPulse {
    int milliseconds;
    float strength;  // 0 .. 1
};
HapticPulse PulseOf(HapticStyle style);

// The device's vibration backend, or null when it has none (a line says which).
std::shared_ptr<HapticsBackend> OpenDeviceHaptics();

class Haptics {
public:
    static void Impact(HapticStyle style);
    // Replaces the backend (null restores the silent default).
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    static HapticsBackend& backend();
};

}  // namespace engine
