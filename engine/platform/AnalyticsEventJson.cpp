// The parts of the events store that every build shares: the file beside the saved game and
// the JSON line of an event. The store itself is SQLite on the desktop (AnalyticsEventStore.cpp)
// and a list in memory in the browser (web/AnalyticsEventStoreWeb.cpp).
#include <nlohmann/json.hpp>

#include "engine/platform/AnalyticsEventStore.h"

namespace engine {

std::filesystem::path AnalyticsEventStore::FileBeside(const std::filesystem::path& prefsFile) {
    std::filesystem::path file = prefsFile;
    file.replace_filename(prefsFile.stem().string() + ".events" + prefsFile.extension().string());
    return file;
}

std::string AnalyticsEventStore::ToJsonLine(const StoredEvent& stored) {
    nlohmann::ordered_json line;
    line["session"] = stored.session;
    line["seq"] = stored.seq;
    line["time"] = stored.timeMs;
    line["kind"] = AnalyticsKindName(stored.event.kind);
    const AnalyticsEvent& event = stored.event;
    switch (event.kind) {
        case AnalyticsKind::Design:
            line["id"] = event.name;
            break;
        case AnalyticsKind::Progression:
            line["status"] = event.status;
            line["progress"] = event.name;
            if (event.score) {
                line["score"] = *event.score;
            }
            break;
        case AnalyticsKind::Ad:
            line["action"] = event.status;
            line["adType"] = event.adType;
            line["network"] = event.network;
            line["placement"] = event.name;
            break;
    }
    if (!stored.sent) {
        line["queued"] = true;  // tracked before the service started, never handed over
    }
    return line.dump();
}

}  // namespace engine
