#pragma once
// AnalyticsManager: the bundle's game-progress facade (observer). A game reports starts and
// ends of play, custom events with property maps and array events here; the facade keeps the
// counters (AnalyticsStorageHelper) and raises its events, which the provider
// (AnalyticsServiceProvider) turns into the analytics service's events. The bundle's start-up
// reports the app's launch (and first launch), and a return to the app is a resume.
//
// This game sends its own design events straight to the wrapper; the facade is what a game
// built on the bundle calls.

#include <memory>
#include <string>

#include "game/sdk/AnalyticsTypes.h"
#include "game/sdk/BundleEvent.h"

namespace VornGames::Bundles::Internal {

struct SDKBundleSettings;
class AnalyticsServiceProvider;

class AnalyticsManager {
public:
    static constexpr const char* NO_GAME_LEVEL = "game";

    // ---- events
    // (games started so far, a new high score)
    static BundleEventOf<int, bool>& OnGamePlayed();
    // (level, properties)
    static BundleEventOf<const std::string&, const EventProperties&>& OnGameStartedEvent();
    // (level complete, score, level, properties)
    static BundleEventOf<bool, float, const std::string&, const EventProperties&>&
    OnGameFinishedEvent();
    static BundleEvent& OnApplicationFirstLaunchEvent();
    static BundleEvent& OnApplicationLaunchEvent();
    static BundleEvent& OnApplicationResumeEvent();
    // (name, properties, type, providers)
    static BundleEventOf<const std::string&, const EventProperties&, const std::string&,
                         const AnalyticsProviders&>&
    OnTrackCustomEvent();
    // (name, values)
    static BundleEventOf<const std::string&, const EventValues&>& OnTrackArrayCustomEvent();
    // A custom event without providers goes to the analytics service alone.
    static const AnalyticsProviders& DefaultAnalyticsProvider();

    // ---- calls
    // Starts the analytics service (consent: always given by this game) behind the provider,
    // which listens to the events above from the facade's first use, and the social SDK.
    static void Initialize(const SDKBundleSettings& settings, bool consent);
    // The app came back to the front (a phone's app switcher, a window regaining focus, a
    // browser tab shown again).
    static void OnApplicationResume();
    // Counts the launch; the first one also raises OnApplicationFirstLaunchEvent.
    static void TrackApplicationLaunch();
    // Counts a game and raises OnGameStartedEvent (an empty level reads "game").
    static void TrackGameStarted(const std::string& level, const EventProperties& eventProperties);
    // Keeps the level (an empty one deletes it), counts a win, reports the high score to
    // OnGamePlayed's listeners and raises OnGameFinishedEvent.
    static void TrackGameFinished(bool levelComplete, float score, const std::string& level,
                                  const EventProperties& eventProperties);
    static void TrackCustomEvent(const std::string& eventName,
                                 const EventProperties& eventProperties, const std::string& type,
                                 const AnalyticsProviders& analyticsProviders);
    static void TrackCustomEvent(const std::string& eventName, const EventValues& objs);
    static bool HasGameStarted();

    // The provider (null before the facade's first use).
    static AnalyticsServiceProvider* provider();
    // Forgets the provider, every listener and the started flag (tests, the next run).
    static void ResetForTests();
};

}  // namespace VornGames::Bundles::Internal
