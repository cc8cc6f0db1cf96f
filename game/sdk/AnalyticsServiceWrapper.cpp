/*
 * Stands between the bundle and the analytics service, so that events can be tracked before the
 * service runs. Until the start, each event goes into a queue and, if a service object already
 * exists, into that service's own held events as well. Initialize starts the service, sends the
 * queued events it does not already hold and then switches to direct sending. Without consent both
 * stores are emptied, and the tracking calls return early from then on.
 */
#include "game/sdk/AnalyticsServiceWrapper.h"

#include "engine/platform/AnalyticsEventStore.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "game/sdk/VornLog.h"

namespace VornGames::Bundles::Internal {
namespace {

constexpr std::string_view kTag = "VornSDKBundle";

// The event stays here even when the service holds a copy, so pendingCount and the start's log
// message cover both kinds.
struct Queued {
    std::unique_ptr<AnalyticsServiceEvent> event;
    bool held;  // already in the service's persistent queue
};

struct State {
    bool initialized = false;
    bool disabled = false;
    std::deque<Queued> QueuedEvents;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool AnalyticsServiceWrapper::isInitialized() {
    return S().initialized;
}
bool AnalyticsServiceWrapper::isDisabled() {
    return S().disabled;
}
std::size_t AnalyticsServiceWrapper::pendingCount() {
    return S().QueuedEvents.size();
}
void AnalyticsServiceWrapper::ResetForTests() {
    // Replaces the flags and the queue together; the engine's current service stays as it is.
    S() = State();
}

bool AnalyticsServiceWrapper::Initialize(bool consent) {
    // Nothing is started without consent, so the result is false unless an earlier call had
    // already started the service.
    if (!consent) {
        Disable();
        return S().initialized;
    }
    // Has to come before the loop: Track sends to the current service, and an event sent with none
    // set would be lost.
    InstantiateAnalyticsService();
    VornLog::Log(kTag,
                 "Analytics service pending events: " + std::to_string(S().QueuedEvents.size()));
    while (!S().QueuedEvents.empty()) {
        // The entry is moved out and removed before it is sent, so events leave from the front in
        // the order they came.
        Queued next = std::move(S().QueuedEvents.front());
        S().QueuedEvents.pop_front();
        if (!next.held) {
            next.event->Track();  // held ones were handed over when the service started
        }
    }
    // Set once the queue is empty; from here Enqueue sends directly, so new events cannot overtake
    // waiting ones.
    S().initialized = true;
    return true;
}

void AnalyticsServiceWrapper::InstantiateAnalyticsService() {
    // A service set beforehand is kept. Otherwise a local one with an in-memory store is
    // installed, so Current() can be used below without a check.
    if (!engine::AnalyticsService::Current()) {
        engine::AnalyticsService::SetCurrent(std::make_shared<engine::LocalAnalyticsService>(
            engine::AnalyticsEventStore::InMemory()));
    }
    engine::AnalyticsService::Current()->Start();
    VornLog::Log(kTag, "Analytics service started: " +
                           std::string(engine::AnalyticsService::Current()->Name()));
}

void AnalyticsServiceWrapper::Disable() {
    VornLog::Log("AnalyticsServiceWrapper", "The analytics service is disabled: no user consent");
    S().disabled = true;
    // Waiting events may exist twice, here and among the service's held ones, so both have to be
    // dropped.
    S().QueuedEvents.clear();
    if (engine::AnalyticsService* service = engine::AnalyticsService::Current()) {
        service->DiscardHeld();
    }
}

// Unlike events, this is not queued: a call made before a current service exists has no effect.
void AnalyticsServiceWrapper::SetUser(const std::string& userId, int launchCount) {
    if (S().disabled) {
        return;
    }
    if (engine::AnalyticsService* service = engine::AnalyticsService::Current()) {
        service->SetUser(userId, launchCount);
    }
}

void AnalyticsServiceWrapper::Enqueue(std::unique_ptr<AnalyticsServiceEvent> event) {
    if (S().initialized) {
        event->Track();
        return;
    }
    VornLog::Log(kTag, "The analytics service has not started: event queued");
    bool held = false;
    if (engine::AnalyticsService* service = engine::AnalyticsService::Current()) {
        // The engine event is built before the pointer moves into the queue. If no service is set
        // yet, held stays false and the start sends the event from the queue.
        service->Hold(event->ToEvent());
        held = true;
    }
    S().QueuedEvents.push_back({std::move(event), held});
}

void AnalyticsServiceWrapper::TrackProgressEvent(ProgressionStatus status,
                                                 const std::string& progress,
                                                 std::optional<int> score) {
    if (S().disabled) {
        return;
    }
    // Before the start no sending is logged, as Enqueue then reports the event as queued.
    if (S().initialized) {
        VornLog::Log(kTag, std::string("Sending event ") + ProgressionStatusName(status) + ": " +
                               progress + " to the analytics service");
    }
    Enqueue(std::make_unique<ProgressEvent>(status, progress, score));
}

void AnalyticsServiceWrapper::TrackDesignEvent(const std::string& eventName) {
    // The explicit type selects the map overload, not the one for a list of values.
    TrackDesignEvent(eventName, EventProperties{});
}

void AnalyticsServiceWrapper::TrackDesignEvent(const std::string& eventName,
                                               const EventProperties& eventValue) {
    if (S().disabled) {
        return;
    }
    if (S().initialized) {
        VornLog::Log(kTag, "Sending event " + eventName + " to the analytics service");
    }
    Enqueue(std::make_unique<DesignEvent>(eventName, eventValue));
}

void AnalyticsServiceWrapper::TrackDesignEvent(const std::string& eventName,
                                               const EventValues& eventValue) {
    if (S().disabled) {
        return;
    }
    // No message here: the event logs itself when tracked, with its full identifier.
    Enqueue(std::make_unique<DesignArrayEvent>(eventName, eventValue));
}

void AnalyticsServiceWrapper::TrackAdEvent(const std::string& action, const std::string& adType,
                                           const std::string& network,
                                           const std::string& placement) {
    if (S().disabled) {
        return;
    }
    Enqueue(std::make_unique<AdEvent>(action, adType, network, placement));
}

}  // namespace VornGames::Bundles::Internal
