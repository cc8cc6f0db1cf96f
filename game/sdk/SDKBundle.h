#pragma once
// SDKBundle: the bundle's static front — its settings and the game-facing calls (progress,
// custom events, the ad settings). The settings load on first use and again whenever none
// is held.
//
// The application may change the test ad network's settings before the bundle starts
// (command line: --ad KEY=VALUE; headless runs use timer delivery): SetTestNetworkOverrides.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/TestAdConfig.h"
#include "game/sdk/AnalyticsTypes.h"
#include "game/sdk/SDKBundleSettings.h"

class SDKBundle {
public:
    static constexpr std::string_view Version = "1.0.7";
    static constexpr int maxEventCount = 4;

    // The settings (null when the resource is missing or broken).
    static VornGames::Bundles::Internal::SDKBundleSettings* SDKSettings();

    using AnalyticsProvider = VornGames::Bundles::Internal::AnalyticsProvider;
    using EventProperties = VornGames::Bundles::Internal::EventProperties;
    using EventValues = VornGames::Bundles::Internal::EventValues;

    // ---- game progress (AnalyticsManager)
    static void OnGameStarted(const std::string& levelNumber,
                              const EventProperties& eventProperties = {});
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               const EventProperties& eventProperties = {});
    static void GameSuccess(const std::string& level) { OnGameFinished(true, 0, level); }
    static void GameFailed(const std::string& level) { OnGameFinished(false, 0, level); }
    static void GameFinished(bool success, const std::string& level) {
        OnGameFinished(success, 0, level);
    }
    // A design event with its properties, to the analytics service.
    static void TrackCustomEvent(const std::string& eventName,
                                 const EventProperties& eventProperties = {});
    // Values joined to the identifier (Level, {3, "win"} -> Level:3:win); more than
    // maxEventCount values is an error line, and the event is tracked all the same.
    static void TrackCustomEvent(const std::string& eventName, const EventValues& objs);

    static float GetInterIntervalTime();
    static bool IsEnableAds();
    static bool IsEnableTestMode();
    static std::string GetRewardUnitID();
    static std::string GetInterUnitID();
    static std::string GetBannerUnitID();

    // The test network's settings: those of the resource with the overrides applied.
    static engine::TestAdConfig TestNetworkConfig();
    static void SetTestNetworkOverrides(std::function<void(engine::TestAdConfig&)> overrides);
    // Runs without a window (the driver, the simulator) take the test network's callbacks
    // from its main-thread timer, so they repeat exactly.
    static void SetForceTimerDelivery(bool force);
    // After a World is gone: the bundle, its ad network and its analytics queue start afresh
    // in the next one (the installed analytics service stays).
    static void ShutdownForNextRun();
    // Forgets the loaded settings (tests).
    static void ResetForTests();
};
