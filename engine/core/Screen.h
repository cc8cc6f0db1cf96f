#pragma once
// Screen: the size of the drawing surface and the device's screen settings.

namespace engine {

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    // Size in pixels (the platform updates it on resize; headless defaults to 540 x 960).
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // What notches, rounded corners and home strips cover along each edge, in pixels (zero
    // where nothing does); the interface keeps its controls inside (SafeArea).
    struct Insets {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        bool operator==(const Insets&) const = default;
    };
    const Insets& safeInsets() const { return safeInsets_; }
    void SetSafeInsets(const Insets& insets) { safeInsets_ = insets; }

    float dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }

    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int value) { sleepTimeout_ = value; }
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool value) { multiTouchEnabled_ = value; }

private:
    int width_ = 540;
    int height_ = 960;
    Insets safeInsets_;
    float dpi_ = 160.0f;
    int sleepTimeout_ = SleepTimeout::SystemSetting;
    bool multiTouchEnabled_ = true;
};

}  // namespace engine
