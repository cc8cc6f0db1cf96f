#pragma once
// AnalyticsServiceWrapper: the bundle's door to the analytics service. Until the service has
// started, tracked events wait in QueuedEvents (and, when a service is installed, are held
// in its persistent queue at once, so a kill loses none of them); Initialize starts the
// service and sends the waiting events in the order they came. Without consent the wrapper
// is disabled and drops every event.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/sdk/AnalyticsServiceEvent.h"

namespace VornGames::Bundles::Internal {

class AnalyticsServiceWrapper {
public:
    static bool Initialize(bool consent);
    static void TrackProgressEvent(ProgressionStatus status, const std::string& progress,
                                   std::optional<int> score = {});
    static void TrackDesignEvent(const std::string& eventName);
    static void TrackDesignEvent(const std::string& eventName, const EventProperties& eventValue);
    static void TrackDesignEvent(const std::string& eventName, const EventValues& eventValue);
    static void TrackAdEvent(const std::string& action, const std::string& adType,
                             const std::string& network, const std::string& placement);
    // Finds the installed service, or installs the local one (in memory), and starts it.
    static void InstantiateAnalyticsService();
    static void Disable();
    // Names the player on every event of this launch (nothing while disabled).
    static void SetUser(const std::string& userId, int launchCount);

    static bool isInitialized();
    static bool isDisabled();
    static std::size_t pendingCount();
    // Back to the state before any start (tests).
    static void ResetForTests();

private:
    static void Enqueue(std::unique_ptr<AnalyticsServiceEvent> event);
};

}  // namespace VornGames::Bundles::Internal
