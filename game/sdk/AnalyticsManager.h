#pragma once
// AnalyticsManager: the bundle's game-progress facade over the analytics wrapper. Games
// report starts and ends of play (progression events) and custom events here; the provider
// (AnalyticsServiceProvider) forwards them to the wrapper. This game uses Initialize and
// sends its own design events straight to the wrapper.

#include <functional>
#include <string>
#include <vector>

namespace VornGames::Bundles::Internal {

struct SDKBundleSettings;

class AnalyticsManager {
public:
    static constexpr const char* NO_GAME_LEVEL = "game";

    // Creates the provider, starts the analytics service (consent: always given here) and
    // the social SDK.
    static void Initialize(const SDKBundleSettings& settings, bool consent);
    static void OnApplicationResume();
    static void TrackApplicationLaunch();
    static void TrackGameStarted(const std::string& level);
    static void TrackGameFinished(bool levelComplete, float score, const std::string& level);
    static void TrackCustomEvent(const std::string& eventName);
    static void TrackCustomEvent(const std::string& eventName,
                                 const std::vector<std::string>& values);
    static bool HasGameStarted();

    // Listeners of the facade's events.
    static std::vector<std::function<void()>>& OnApplicationResumeEvent();
    static std::vector<std::function<void()>>& OnApplicationFirstLaunchEvent();
    static std::vector<std::function<void()>>& OnApplicationLaunchEvent();
};

}  // namespace VornGames::Bundles::Internal
