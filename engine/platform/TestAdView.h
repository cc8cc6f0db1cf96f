#pragma once
// TestAdView: how the test ad network puts its creatives on screen. The network keeps the
// state (TestAdScreen) and the timing; a view only draws it and reports the player's taps.
// TestAdCreative is the view drawn with the engine's UI; tests may run with none.

#include <functional>

#include "engine/platform/AdNetwork.h"

namespace engine {

// The full-screen test ad on screen.
struct TestAdScreen {
    AdFormat format = AdFormat::Interstitial;
    float length = 15.0f;       // the countdown's length, seconds
    float elapsed = 0.0f;       // seconds on screen (unscaled time)
    bool closeVisible = false;  // the close button is there
    bool rewardEarned = false;  // rewarded: watched to the end

    // Whole seconds left on the countdown (0 once it has run out).
    int SecondsLeft() const;
    bool CountdownDone() const { return elapsed >= length; }
};

class TestAdView {
public:
    virtual ~TestAdView() = default;
    // A full-screen creative opens; `close` is what its close button does.
    virtual void Open(const TestAdScreen& screen, std::function<void()> close) = 0;
    // Every frame while open.
    virtual void Refresh(const TestAdScreen& screen) = 0;
    virtual void Close() = 0;
    // The banner strip at the bottom; `click` is what a tap on it does.
    virtual void ShowBanner(std::function<void()> click) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace engine
