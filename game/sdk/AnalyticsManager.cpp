/*
 * Turns a game's calls into stored counters and raised events. Each reporting call first makes
 * sure the provider exists, since an event raised with no listener would be lost to the analytics
 * service; it then updates the counters and raises its event last, so listeners read counts that
 * already include the current launch or game. The provider passes what it hears to the wrapper,
 * which queues it until the service starts. The event objects live in function-local statics, and
 * one shared state holds the provider and the flag for a game in progress.
 */
#include "game/sdk/AnalyticsManager.h"

#include "game/sdk/AnalyticsServiceProvider.h"
#include "game/sdk/AnalyticsStorageHelper.h"
#include "game/sdk/VornLog.h"

namespace VornGames::Bundles::Internal {
namespace {

// Shared by all the static methods. The facade owns the provider; destroying it also takes its
// listeners off the events.
struct State {
    bool hasGameStarted = false;
    std::unique_ptr<AnalyticsServiceProvider> provider;
};

State& S() {
    // Never destroyed: the provider leaves the facade's events in its destructor, and those
    // events (function-local statics made after this state) are gone first at exit.
    static State* state = new State;
    return *state;
}

// The provider listens from the first use of the facade, so what a game tracks before the
// bundle's start waits in the wrapper's queue and goes out, in order, when the service starts.
void EnsureProvider() {
    // The provider's constructor registers its listeners, so creating it is enough to start
    // listening. Later calls find it set and do nothing, which keeps one set of listeners.
    if (!S().provider) {
        S().provider = std::make_unique<AnalyticsServiceProvider>();
    }
}

// Listeners get a non-empty level name: "" becomes "game", "Level3" stays as it is.
std::string LevelOrGame(const std::string& level) {
    return level.empty() ? AnalyticsManager::NO_GAME_LEVEL : level;
}

}  // namespace

// Like the event getters below, this builds its event on the first call and returns the same
// object from then on, so listeners can be added at any time without depending on the order in
// which statics are set up.
BundleEventOf<int, bool>& AnalyticsManager::OnGamePlayed() {
    static BundleEventOf<int, bool> event;
    return event;
}
BundleEventOf<const std::string&, const EventProperties&>& AnalyticsManager::OnGameStartedEvent() {
    static BundleEventOf<const std::string&, const EventProperties&> event;
    return event;
}
BundleEventOf<bool, float, const std::string&, const EventProperties&>&
AnalyticsManager::OnGameFinishedEvent() {
    static BundleEventOf<bool, float, const std::string&, const EventProperties&> event;
    return event;
}
BundleEvent& AnalyticsManager::OnApplicationFirstLaunchEvent() {
    static BundleEvent event;
    return event;
}
BundleEvent& AnalyticsManager::OnApplicationLaunchEvent() {
    static BundleEvent event;
    return event;
}
BundleEvent& AnalyticsManager::OnApplicationResumeEvent() {
    static BundleEvent event;
    return event;
}
BundleEventOf<const std::string&, const EventProperties&, const std::string&,
              const AnalyticsProviders&>&
AnalyticsManager::OnTrackCustomEvent() {
    static BundleEventOf<const std::string&, const EventProperties&, const std::string&,
                         const AnalyticsProviders&>
        event;
    return event;
}
BundleEventOf<const std::string&, const EventValues&>& AnalyticsManager::OnTrackArrayCustomEvent() {
    static BundleEventOf<const std::string&, const EventValues&> event;
    return event;
}
// Stands in for an empty provider list in TrackCustomEvent.
const AnalyticsProviders& AnalyticsManager::DefaultAnalyticsProvider() {
    static const AnalyticsProviders providers{AnalyticsProvider::AnalyticsService};
    return providers;
}

// Registering comes before the start because the provider drops its listeners when the start
// reports failure; with listeners already in place, RegisterEvents does nothing.
void AnalyticsManager::Initialize(const SDKBundleSettings& /*settings*/, bool consent) {
    EnsureProvider();
    S().provider->RegisterEvents();  // listening again when an earlier start had no consent
    S().provider->Initialize(consent);
    // The social SDK starts with its defaults; this build links none, so it is only announced.
    VornLog::Log("VornSDKBundle", "Social SDK started with its defaults");
}

void AnalyticsManager::OnApplicationResume() {
    EnsureProvider();
    OnApplicationResumeEvent().Raise();
}

void AnalyticsManager::TrackApplicationLaunch() {
    EnsureProvider();
    AnalyticsStorageHelper::IncrementAppLaunchCount();
    // The count was raised just above, so the very first launch reads 1 here, not 0. That launch
    // raises both events, the first-launch one before the ordinary one.
    if (AnalyticsStorageHelper::GetAppLaunchCount() == 1) {
        OnApplicationFirstLaunchEvent().Raise();
    }
    OnApplicationLaunchEvent().Raise();
}

void AnalyticsManager::TrackGameStarted(const std::string& level,
                                        const EventProperties& eventProperties) {
    EnsureProvider();
    // Set before the event is raised, so a listener that asks HasGameStarted gets true.
    S().hasGameStarted = true;
    AnalyticsStorageHelper::IncrementGameCount();
    OnGameStartedEvent().Raise(LevelOrGame(level), eventProperties);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, float score, const std::string& level,
                                         const EventProperties& eventProperties) {
    EnsureProvider();
    S().hasGameStarted = false;
    // Storage gets the level as given, so an empty one keeps its meaning there; only the event
    // below carries "game" instead.
    AnalyticsStorageHelper::UpdateLevel(level);
    if (levelComplete) {
        AnalyticsStorageHelper::IncrementSuccessfulGameCount();
    }
    // The best score is kept only for a game that listens for it.
    if (OnGamePlayed().count() > 0) {
        // The count was raised when the game started, so it includes the game now ending.
        // UpdateGameHighestScore both stores the score and tells whether it is a new best, so a
        // score finished with no listener present is not compared later.
        const int games = AnalyticsStorageHelper::GetGameCount();
        OnGamePlayed().Raise(games, AnalyticsStorageHelper::UpdateGameHighestScore(score));
    }
    OnGameFinishedEvent().Raise(levelComplete, score, LevelOrGame(level), eventProperties);
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const EventProperties& eventProperties,
                                        const std::string& type,
                                        const AnalyticsProviders& analyticsProviders) {
    EnsureProvider();
    // The provider looks for its own entry in this list and ignores the event without it, so an
    // empty list has to be replaced before raising.
    OnTrackCustomEvent().Raise(
        eventName, eventProperties, type,
        analyticsProviders.empty() ? DefaultAnalyticsProvider() : analyticsProviders);
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName, const EventValues& objs) {
    EnsureProvider();
    OnTrackArrayCustomEvent().Raise(eventName, objs);
}

bool AnalyticsManager::HasGameStarted() {
    return S().hasGameStarted;
}

AnalyticsServiceProvider* AnalyticsManager::provider() {
    return S().provider.get();
}

void AnalyticsManager::ResetForTests() {
    // The provider goes first, while its tokens still match entries in the events; the Clear calls
    // then drop the listeners others added. The stored counters and the wrapper's queue and flags
    // are not touched here.
    S().provider.reset();
    S().hasGameStarted = false;
    OnGamePlayed().Clear();
    OnGameStartedEvent().Clear();
    OnGameFinishedEvent().Clear();
    OnApplicationFirstLaunchEvent().Clear();
    OnApplicationLaunchEvent().Clear();
    OnApplicationResumeEvent().Clear();
    OnTrackCustomEvent().Clear();
    OnTrackArrayCustomEvent().Clear();
}

}  // namespace VornGames::Bundles::Internal
