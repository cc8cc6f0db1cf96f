#pragma once
// AnalyticsService: what the game needs of an analytics service — start it, and track
// design, progression and advertisement events. A real service would send them to its
// collector; the repository's LocalAnalyticsService keeps them in the persistent queue of an
// AnalyticsEventStore until they are exported (`harborworks events`).
//
// The SDK bundle queues what is tracked before Start; Hold makes such an event safe at once
// (a kill before the start loses nothing) and Start hands the held events over, in order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/AnalyticsEvent.h"

namespace engine {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual std::string_view Name() const = 0;
    // Starts the service; held events (of this launch and any left by an earlier one) are
    // handed over in the order they came. True when it runs.
    virtual bool Start() = 0;
    virtual bool started() const = 0;
    // The event is in the service's queue when this returns.
    virtual void Track(const AnalyticsEvent& event) = 0;
    // Keeps an event tracked before Start safe until Start (or Discard) decides its fate.
    virtual void Hold(const AnalyticsEvent& event) = 0;
    // Drops the held events (no consent).
    virtual void DiscardHeld() = 0;
    // Names the player of this launch: their identifier and how many launches the game has
    // counted. Every event of the launch carries them, those tracked before this call too.
    virtual void SetUser(const std::string& userId, std::int64_t launchCount) = 0;

    // The service the game uses; null until one is installed.
    static AnalyticsService* Current();
    static void SetCurrent(std::shared_ptr<AnalyticsService> service);
};

}  // namespace engine
