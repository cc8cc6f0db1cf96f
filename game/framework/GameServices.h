#pragma once
// GameServices: the service locator through which lower layers reach the user interface and
// the platform without including them.
//
// The model and the framework call these slots; ui/, sdk/ and the platform fill them at
// start-up (game/GameSetup.cpp), and tests fill them with recorders. Every slot has a safe
// default that does nothing, so a headless run or a test that does not care needs no setup.
// Slots are added next to the call that needs them, grouped by who fills them.

#include <cstdint>
#include <functional>
#include <string>

#include "game/framework/ADType.h"

// Haptic pulse kinds the game asks for.
enum class HapticKind { LightImpact, MediumImpact };

struct GameServices {
    // ---- Window manager (ui/)
    // Closes every open window of a window group.
    std::function<void(int group)> closeGroupWindow = [](int) {};
    // Opens a window by its class name ("LoadingWindow", "MainWindow", ...).
    std::function<void(const std::string& windowName)> openWindow = [](const std::string&) {};

    // Opens a window that interrupts play (the rating prompt) once the player has not touched
    // the screen for a moment, so a tap meant for the game never lands on it.
    std::function<void(const std::string& windowName)> openWindowWhenQuiet =
        [](const std::string& windowName) { Get().openWindow(windowName); };

    // Opens the offline window with the capped seconds spent away.
    std::function<void(std::int64_t offlineSeconds)> openOfflineWindow = [](std::int64_t) {};
    // Shows a short message in the message tip ("Get 30 MIN Boost!"), already formatted.
    std::function<void(const std::string& text)> showTip = [](const std::string&) {};
    // Closes a window by its class name ("NewWorldWindow").
    std::function<void(const std::string& windowName)> closeWindow = [](const std::string&) {};
    // How many windows are open now (the factory camera stands still from three).
    std::function<int()> openWindowCount = [] { return 0; };
    // The new-product window for a floor just opened: its product type (1 fish, 2 cow,
    // 3 sheep), product ID and place in its factory (1..10).
    std::function<void(int productType, int productID, int floorPlace)> openNewProductWindow =
        [](int, int, int) {};
    // The bonus window of a tapped flying reward: its kind (0 cash, 1 auto-collect, 2 speed
    // boost) and the cash it offers.
    std::function<void(int rewardType, double reward)> openFlyRewardWindow = [](int, double) {};

    // ---- Ads and analytics (sdk/)
    // A rewarded advertisement is loaded and could be shown now.
    std::function<bool()> isRewardADReady = [] { return true; };
    // Shows a rewarded advertisement for `placement`; `done` runs once the player has earned
    // the reward (never for one closed early or failed). The default pays at once, as a test
    // network that always fills would.
    std::function<void(ADType placement, std::function<void()> done)> showRewardAD =
        [](ADType, std::function<void()> done) {
            if (done) {
                done();
            }
        };
    // Shows an interstitial if the pacing allows one.
    std::function<void()> showInterstitialAD = [] {};
    // The rating prompt's check after a floor of the first factory levels up.
    std::function<void(int floorId, int lv)> showRateWindow = [](int, int) {};
    // The store's rating dialog (the rating prompt's yes button).
    std::function<void()> showRate = [] {};
    // One analytics design event ("FloorUnlock:0003", "minute:minute0007").
    std::function<void(const std::string& eventName)> designEvent = [](const std::string&) {};

    // ---- Platform
    // One haptic pulse (the settings decide whether it is asked for at all).
    std::function<void(HapticKind kind)> hapticPulse = [](HapticKind) {};

    // The process-wide slots.
    static GameServices& Get();
    // Back to the do-nothing defaults (tests).
    static void Reset();
};
