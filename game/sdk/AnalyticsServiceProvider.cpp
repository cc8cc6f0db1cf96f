/*
 * Links the facade's events to the wrapper's tracking calls. Registering adds one listener per
 * event and stores the returned tokens, and that token list also serves as the record of whether
 * the provider is listening. Construction registers, while destruction or a refused start
 * unregisters. The handlers keep no data: they choose the kind of event, convert the score and
 * pass everything on at once.
 */
#include "game/sdk/AnalyticsServiceProvider.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/AnalyticsServiceWrapper.h"

namespace VornGames::Bundles::Internal {
namespace {
// Towards zero; a score beyond an int's range keeps its end, one that is no number is 0.
int ScoreForService(float score) {
    // Only NaN differs from itself. It has to be caught before the clamp, which would let it
    // through to a cast with no defined result.
    if (!(score == score)) {
        return 0;
    }
    // The work is done in double because a float cannot hold INT_MAX exactly: it would round up to
    // 2147483648, and casting that overflows. So 3.9 gives 3, -3.9 gives -3 and 1e12 gives
    // 2147483647.
    const double whole = std::trunc(static_cast<double>(score));
    return static_cast<int>(
        std::clamp(whole, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

AnalyticsServiceProvider::AnalyticsServiceProvider() {
    RegisterEvents();
}

AnalyticsServiceProvider::~AnalyticsServiceProvider() {
    // The listeners capture this, so they must leave the events before the object is gone.
    UnregisterEvents();
}

void AnalyticsServiceProvider::Initialize(bool consent) {
    // False means the service was not started, and the listeners are then removed. The facade
    // registers them again before its next attempt.
    if (!AnalyticsServiceWrapper::Initialize(consent)) {
        UnregisterEvents();
    }
}

void AnalyticsServiceProvider::RegisterEvents() {
    // A second registration would overwrite the tokens, leaving the first listeners impossible to
    // remove and each event reported twice.
    if (registered()) {
        return;
    }
    using M = AnalyticsManager;
    // A braced list is evaluated from left to right, so the tokens land in the order written.
    // UnregisterEvents removes them by index: a new event needs the same position in both places.
    tokens_ = {
        M::OnGameStartedEvent().Add(
            [this](const std::string& level, const EventProperties& properties) {
                OnGameStarted(level, properties);
            }),
        M::OnGameFinishedEvent().Add([this](bool complete, float score, const std::string& level,
                                            const EventProperties& properties) {
            OnGameFinished(complete, score, level, properties);
        }),
        M::OnTrackCustomEvent().Add(
            [this](const std::string& name, const EventProperties& properties,
                   const std::string& type, const AnalyticsProviders& providers) {
                TrackCustomEvent(name, properties, type, providers);
            }),
        M::OnTrackArrayCustomEvent().Add(
            [this](const std::string& name, const EventValues& values) {
                TrackArrayCustomEvent(name, values);
            }),
        M::OnApplicationFirstLaunchEvent().Add(
            [] { AnalyticsServiceWrapper::TrackDesignEvent(FIRST_LAUNCH_EVENT); }),
        M::OnApplicationLaunchEvent().Add(
            [] { AnalyticsServiceWrapper::TrackDesignEvent(LAUNCH_EVENT); }),
        M::OnApplicationResumeEvent().Add(
            [] { AnalyticsServiceWrapper::TrackDesignEvent(RESUME_EVENT); }),
    };
}

void AnalyticsServiceProvider::UnregisterEvents() {
    // The tokens are read by index below, so an empty list must return here. This makes a repeated
    // call harmless, such as the destructor running after a refused start.
    if (!registered()) {
        return;
    }
    using M = AnalyticsManager;
    M::OnGameStartedEvent().Remove(tokens_[0]);
    M::OnGameFinishedEvent().Remove(tokens_[1]);
    M::OnTrackCustomEvent().Remove(tokens_[2]);
    M::OnTrackArrayCustomEvent().Remove(tokens_[3]);
    M::OnApplicationFirstLaunchEvent().Remove(tokens_[4]);
    M::OnApplicationLaunchEvent().Remove(tokens_[5]);
    M::OnApplicationResumeEvent().Remove(tokens_[6]);
    // Emptying the list makes registered() false, which allows a later RegisterEvents.
    tokens_.clear();
}

// The game's properties are not forwarded, here or at the finish: a progression event carries just
// status, level and, at the end, a score.
void AnalyticsServiceProvider::OnGameStarted(const std::string& level,
                                             const EventProperties& /*eventProperties*/) {
    AnalyticsServiceWrapper::TrackProgressEvent(ProgressionStatus::Start, level);
}

void AnalyticsServiceProvider::OnGameFinished(bool levelComplete, float score,
                                              const std::string& level,
                                              const EventProperties& /*eventProperties*/) {
    AnalyticsServiceWrapper::TrackProgressEvent(
        levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail, level,
        ScoreForService(score));
}

void AnalyticsServiceProvider::TrackCustomEvent(const std::string& eventName,
                                                const EventProperties& eventProperties,
                                                const std::string& /*type*/,
                                                const AnalyticsProviders& providers) {
    // The listener hears every custom event, including those meant for other providers, so it
    // filters by the list. The facade has already replaced an empty list with the default.
    if (std::find(providers.begin(), providers.end(), AnalyticsProvider::AnalyticsService) !=
        providers.end()) {
        AnalyticsServiceWrapper::TrackDesignEvent(eventName, eventProperties);
    }
}

void AnalyticsServiceProvider::TrackArrayCustomEvent(const std::string& eventName,
                                                     const EventValues& values) {
    AnalyticsServiceWrapper::TrackDesignEvent(eventName, values);
}

}  // namespace VornGames::Bundles::Internal
