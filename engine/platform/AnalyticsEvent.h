#pragma once
// AnalyticsEvent: one event for the analytics service — a design event (an identifier such
// as "FloorUnlock:0003"), a progression event (a status and a progress name, maybe a score)
// or an advertisement event (an action, the ad's kind, the network and a placement). A design
// event may carry named values (fields), as a game's custom event with properties does.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

enum class AnalyticsKind { Design, Progression, Ad };

// One named value of an event: a flag, a whole number, a number or a text.
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
using AnalyticsFields = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    AnalyticsKind kind = AnalyticsKind::Design;
    std::string name;          // design: the identifier; progression: the progress; ad: placement
    std::string status;        // progression: Start | Complete | Fail; ad: the action (Loaded, ...)
    std::string adType;        // ad: Interstitial | RewardedVideo | Banner
    std::string network;       // ad: the ad network's short name
    std::optional<int> score;  // progression only
    AnalyticsFields fields;    // design only: the custom event's properties (often none)

    static AnalyticsEvent Design(std::string id, AnalyticsFields fields = {});
    static AnalyticsEvent Progression(std::string status, std::string progress,
                                      std::optional<int> score = {});
    static AnalyticsEvent Ad(std::string action, std::string adType, std::string network,
                             std::string placement);
};

const char* AnalyticsKindName(AnalyticsKind kind);

}  // namespace engine
