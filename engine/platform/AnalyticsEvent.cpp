/*
 * Builds event records through three factories that move their arguments into one shared struct,
 * so what a field means depends on kind: name holds the design id, the progress or the placement,
 * and status holds the progression status or the ad action.
 */
#include "engine/platform/AnalyticsEvent.h"

#include <utility>

namespace engine {

AnalyticsEvent AnalyticsEvent::Design(std::string id, AnalyticsFields fields) {
    AnalyticsEvent event;
    event.kind = AnalyticsKind::Design;
    event.name = std::move(id);
    event.fields = std::move(fields);
    return event;
}

AnalyticsEvent AnalyticsEvent::Progression(std::string status, std::string progress,
                                           std::optional<int> score) {
    AnalyticsEvent event;
    event.kind = AnalyticsKind::Progression;
    event.status = std::move(status);
    event.name = std::move(progress);
    event.score = score;
    return event;
}

AnalyticsEvent AnalyticsEvent::Ad(std::string action, std::string adType, std::string network,
                                  std::string placement) {
    AnalyticsEvent event;
    event.kind = AnalyticsKind::Ad;
    event.status = std::move(action);
    event.adType = std::move(adType);
    event.network = std::move(network);
    event.name = std::move(placement);
    return event;
}

const char* AnalyticsKindName(AnalyticsKind kind) {
    switch (kind) {
        case AnalyticsKind::Design:
            return "design";
        case AnalyticsKind::Progression:
            return "progression";
        case AnalyticsKind::Ad:
            return "ad";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; it reads as design,
    // so the result is never null.
    return "design";
}

}  // namespace engine
