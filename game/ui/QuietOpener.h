#pragma once
// QuietOpener: windows that interrupt play (the rating prompt) wait for a quiet moment: they
// open once nobody has touched the screen for kQuietSeconds and no other window is over the
// factory screen (the offline window first), so the tap that triggered them, or the next one
// meant for the upgrade button, never lands on their buttons.
//
//   QuietOpener::Request("RateWindow");  // opens after a second without input
//
// The waiting names are kept by a small component on its own object that survives scene
// loads; it counts unscaled time, so a paused game still opens the window.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class QuietOpener : public engine::Component {
public:
    static constexpr float kQuietSeconds = 1.0f;

    // Opens `windowName` at the next quiet moment (once, however often it is asked for).
    static void Request(const std::string& windowName);
    // Forgets every window still waiting (a tool that shows windows of its own).
    static void CancelAll();
    // The windows still waiting (tests, the driver's dump).
    static std::vector<std::string> Waiting();

    std::vector<std::string> waiting;
    float quietSeconds = 0.0f;  // unscaled seconds since the last touch

protected:
    void Update() override;

private:
    static QuietOpener* Find(bool create);
};
