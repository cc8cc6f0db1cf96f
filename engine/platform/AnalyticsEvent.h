#pragma once
// AnalyticsEvent: one event for the analytics service — a design event (an identifier such
// as "FloorUnlock:0003"), a progression event (a status and a progress name, maybe a score)
// or an advertisement event (an action, the ad's kind, the network and a placement).

#include <optional>
#include <string>

namespace engine {

enum class AnalyticsKind { Design, Progression, Ad };

struct AnalyticsEvent {
    AnalyticsKind kind = AnalyticsKind::Design;
    std::string name;          // design: the identifier; progression: the progress; ad: placement
    std::string status;        // progression: Start | Complete | Fail; ad: the action (Loaded, ...)
    std::string adType;        // ad: Interstitial | RewardedVideo | Banner
    std::string network;       // ad: the ad network's short name
    std::optional<int> score;  // progression only

    static AnalyticsEvent Design(std::string id);
    static AnalyticsEvent Progression(std::string status, std::string progress,
                                      std::optional<int> score = {});
    static AnalyticsEvent Ad(std::string action, std::string adType, std::string network,
                             std::string placement);
};

const char* AnalyticsKindName(AnalyticsKind kind);

}  // namespace engine
