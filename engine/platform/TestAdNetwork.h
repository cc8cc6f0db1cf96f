#pragma once
// TestAdNetwork: an ad network that behaves like a real network's test mode, for every build
// of this repository (no outside network is reachable from here).
//
// - Loads answer after `latencySeconds`; they fill at `fillRate` (drawn from its own seeded
//   generator, so the game's random numbers are untouched) and otherwise fail with the codes
//   a network reports: no fill, network error, internal error (forced with `failLoads`).
// - Callbacks come from the DelayedCourier: a worker thread (Thread delivery) or a main-thread
//   timer (Timer delivery, the only form without threads). Receivers marshal them.
// - Show opens the full-screen test creative: a "Test ad" label and a countdown of
//   `creativeSeconds`. An interstitial's close button appears after `interstitialCloseSeconds`;
//   a rewarded ad's only when the countdown ends, and only then is the reward earned. The back
//   key (CloseFullScreen) leaves at any time: early, a rewarded ad pays nothing. The game's
//   audio is paused while a full-screen ad is on screen.
// - A shown banner is a strip at the bottom of the screen; tapping it counts as a click.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/AdNetwork.h"
#include "engine/platform/DelayedCourier.h"
#include "engine/platform/TestAdConfig.h"
#include "engine/platform/TestAdView.h"

namespace engine {

class TestAdNetwork final : public AdNetwork {
public:
    explicit TestAdNetwork(TestAdConfig config = {});
    ~TestAdNetwork() override;

    std::string_view Name() const override { return "TestAds"; }
    void Initialize(std::function<void()> done) override;
    std::unique_ptr<AdUnit> CreateAd(AdFormat format, const std::string& unitId) override;
    std::string TestUnitId(AdFormat format) const override;
    void OpenMediationTestSuite() override;
    void Update(float unscaledSeconds) override;
    bool IsShowingFullScreen() const override { return screen_.has_value(); }
    void OnBackKey() override { CloseFullScreen(); }

    // Live settings (main thread): the driver changes them between frames. A change of
    // delivery takes effect for the next network made.
    TestAdConfig& config() { return config_; }
    const TestAdConfig& config() const { return config_; }
    void SetView(std::unique_ptr<TestAdView> view);

    // The full-screen ad on screen, or null.
    const TestAdScreen* screen() const { return screen_ ? &*screen_ : nullptr; }
    // The close button: closes only while it is visible. True when it closed the ad.
    bool PressClose();
    // The back key: closes the ad on screen at once (early: no reward). True when one was open.
    bool CloseFullScreen();
    bool bannerVisible() const { return bannerShown_ != nullptr; }
    // A tap on the banner strip.
    void ClickBanner();

    // Counts for tests and the dump.
    struct Stats {
        int loads = 0, fills = 0, failures = 0, shows = 0, rewards = 0, closedEarly = 0;
    };
    const Stats& stats() const { return stats_; }
    DelayedCourier::Form delivery() const { return courier_.form(); }
    // Callbacks still on their way.
    std::size_t pendingCallbacks() const { return courier_.pending(); }

    // The installed network when it is this test network (driver, dump), else null.
    static TestAdNetwork* Active();

    struct UnitCore;  // one ad object's state, shared with callbacks in flight

private:
    class Unit;
    void LoadUnit(const std::shared_ptr<UnitCore>& core);
    void ShowUnit(const std::shared_ptr<UnitCore>& core);
    void HideUnit(const std::shared_ptr<UnitCore>& core);
    void FinishFullScreen(bool early);

    TestAdConfig config_;
    DelayedCourier courier_;
    std::mt19937 fills_;
    std::unique_ptr<TestAdView> view_;
    std::optional<TestAdScreen> screen_;
    std::shared_ptr<UnitCore> showing_;      // the unit of the full-screen ad on screen
    std::shared_ptr<UnitCore> bannerShown_;  // the banner unit on screen
    Stats stats_;
};

}  // namespace engine
