/*
 * Lets the facade's events through to AnalyticsServiceWrapper while registered_ is true. The flag
 * begins as true, so events sent before Initialize still reach the wrapper and wait in its queue.
 * Initialize then replaces it with the wrapper's answer, and after a false one later events stop
 * here.
 */
#include "game/sdk/AnalyticsServiceProvider.h"

#include "game/sdk/AnalyticsServiceWrapper.h"

namespace VornGames::Bundles::Internal {

AnalyticsServiceProvider& AnalyticsServiceProvider::Instance() {
    static AnalyticsServiceProvider provider;
    return provider;
}

void AnalyticsServiceProvider::Initialize(bool consent) {
    registered_ = AnalyticsServiceWrapper::Initialize(consent);
}

void AnalyticsServiceProvider::OnGameStarted(const std::string& level) {
    if (registered_) {
        AnalyticsServiceWrapper::TrackProgressEvent(ProgressionStatus::Start, level);
    }
}

void AnalyticsServiceProvider::OnGameFinished(bool levelComplete, float score,
                                              const std::string& level) {
    if (registered_) {
        // The cast cuts toward zero, so 99.9 is sent as 99; the score must fit in an int.
        AnalyticsServiceWrapper::TrackProgressEvent(
            levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail, level,
            static_cast<int>(score));
    }
}

void AnalyticsServiceProvider::TrackCustomEvent(const std::string& eventName) {
    if (registered_) {
        AnalyticsServiceWrapper::TrackDesignEvent(eventName);
    }
}

void AnalyticsServiceProvider::TrackArrayCustomEvent(const std::string& eventName,
                                                     const std::vector<std::string>& values) {
    if (registered_) {
        AnalyticsServiceWrapper::TrackDesignEvent(eventName, values);
    }
}

}  // namespace VornGames::Bundles::Internal
