#pragma once
// Haptics: short vibration pulses. Desktop builds have no motor: the default backend does
// nothing; the log backend writes a line per pulse (handy when testing settings).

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

class Haptics {
public:
    static void Impact(HapticStyle style);
    // Replaces the backend (null restores the silent default).
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    static HapticsBackend& backend();
};

}  // namespace engine
