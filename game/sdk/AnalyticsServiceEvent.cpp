/*
 * Converts the bundle's queued event objects into the engine's analytics events and hands them to
 * the current service. Each class builds its engine event in ToEvent, and Track sends that result
 * through one shared helper. Keeping the two apart lets the wrapper give the service an event to
 * hold before it has started, without sending it.
 */
#include "game/sdk/AnalyticsServiceEvent.h"

#include <charconv>

#include "engine/platform/AnalyticsService.h"
#include "game/sdk/VornLog.h"

namespace VornGames::Bundles::Internal {

// Tries the variant's types in turn; the final get relies on a string being the one left, and
// would throw for any other type.
std::string EventValueText(const EventValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "True" : "False";
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*whole);
    }
    if (const auto* number = std::get_if<double>(&value)) {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, *number);  // shortest form
        // to_chars writes no terminating zero, so the string is built from the range up to
        // result.ptr. The shortest form of a double fits in 32 characters: 2.5 gives "2.5" and 3.0
        // gives "3".
        return std::string(text, result.ptr);
    }
    return std::get<std::string>(value);
}

namespace {
// With no current service the event is dropped without a message; the wrapper's start sets one
// before it sends its queue.
void Send(const AnalyticsServiceEvent& event) {
    if (engine::AnalyticsService* service = engine::AnalyticsService::Current()) {
        service->Track(event.ToEvent());
    }
}
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enum, so the caller still gets a valid string.
    return "Start";
}

void ProgressEvent::Track() const {
    Send(*this);
}
engine::AnalyticsEvent ProgressEvent::ToEvent() const {
    return engine::AnalyticsEvent::Progression(ProgressionStatusName(status), progress, score);
}

void DesignEvent::Track() const {
    Send(*this);
}
engine::AnalyticsEvent DesignEvent::ToEvent() const {
    return engine::AnalyticsEvent::Design(eventName, eventValue);
}

// Each value adds a colon and its text: "Shop" with [true, 2.5] gives "Shop:True:2.5". With no
// values the name stands alone.
std::string DesignArrayEvent::Identifier() const {
    std::string id = eventName;
    for (const EventValue& value : eventValue) {
        id += ':';
        id += EventValueText(value);
    }
    return id;
}
void DesignArrayEvent::Track() const {
    Send(*this);
    // Logged here because the identifier is joined only in this class; the wrapper's array
    // overload writes no sending message of its own.
    VornLog::Log("VornSDKBundle", "Sending event " + Identifier() + " to the analytics service");
}
engine::AnalyticsEvent DesignArrayEvent::ToEvent() const {
    return engine::AnalyticsEvent::Design(Identifier());
}

void AdEvent::Track() const {
    Send(*this);
}
engine::AnalyticsEvent AdEvent::ToEvent() const {
    return engine::AnalyticsEvent::Ad(action, adType, network, placement);
}

}  // namespace VornGames::Bundles::Internal
