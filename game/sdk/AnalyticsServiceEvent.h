#pragma once
// AnalyticsServiceEvent: an event waiting in the analytics wrapper's queue until the service
// has started. Track() hands it to the service.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"
#include "game/sdk/AnalyticsTypes.h"

namespace VornGames::Bundles::Internal {

// The service's progression statuses.
enum class ProgressionStatus { Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsServiceEvent {
public:
    virtual ~AnalyticsServiceEvent() = default;
    virtual void Track() const = 0;
    // The event as the service records it.
    virtual engine::AnalyticsEvent ToEvent() const = 0;
};

class ProgressEvent final : public AnalyticsServiceEvent {
public:
    ProgressEvent(ProgressionStatus s, std::string p, std::optional<int> sc)
        : status(s), progress(std::move(p)), score(sc) {}
    void Track() const override;
    engine::AnalyticsEvent ToEvent() const override;

    ProgressionStatus status;
    std::string progress;
    std::optional<int> score;
};

// A design event with a map of values (often none), which the service keeps as its fields.
class DesignEvent final : public AnalyticsServiceEvent {
public:
    explicit DesignEvent(std::string name, EventProperties values = {})
        : eventName(std::move(name)), eventValue(std::move(values)) {}
    void Track() const override;
    engine::AnalyticsEvent ToEvent() const override;

    std::string eventName;
    EventProperties eventValue;
};

// A design event whose values are joined to the identifier: Level + [3, "win"] = Level:3:win.
class DesignArrayEvent final : public AnalyticsServiceEvent {
public:
    DesignArrayEvent(std::string name, EventValues values)
        : eventName(std::move(name)), eventValue(std::move(values)) {}
    void Track() const override;
    engine::AnalyticsEvent ToEvent() const override;
    std::string Identifier() const;

    std::string eventName;
    EventValues eventValue;
};

// An advertisement event: the action, the ad's kind, the network and the placement.
class AdEvent final : public AnalyticsServiceEvent {
public:
    AdEvent(std::string a, std::string k, std::string n, std::string p)
        : action(std::move(a)),
          adType(std::move(k)),
          network(std::move(n)),
          placement(std::move(p)) {}
    void Track() const override;
    engine::AnalyticsEvent ToEvent() const override;

    std::string action, adType, network, placement;
};

}  // namespace VornGames::Bundles::Internal
