// The parts of the events store that every build shares: the file beside the saved game and
// the JSON line of an event (which the browser's store also keeps its events as). The store itself
// is SQLite on the desktop (AnalyticsEventStore.cpp) and a list in memory in the browser
// (web/AnalyticsEventStoreWeb.cpp).
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/platform/AnalyticsEventStore.h"

namespace engine {

// Only the last path component changes, and the stem ends at the last dot: "save/my.prefs.db"
// becomes "save/my.prefs.events.db", and a bare "prefs" becomes "prefs.events".
std::filesystem::path AnalyticsEventStore::FileBeside(const std::filesystem::path& prefsFile) {
    std::filesystem::path file = prefsFile;
    file.replace_filename(prefsFile.stem().string() + ".events" + prefsFile.extension().string());
    return file;
}

namespace {

// Starts from an explicit empty object, because a default-constructed value is null and an empty
// map would then dump as "null" instead of "{}". Keys come out in the map's sorted order.
nlohmann::ordered_json FieldsObject(const AnalyticsFields& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& field : fields) {
        // (the browser's compiler cannot capture a structured binding)
        const std::string& name = field.first;
        // The visitor assigns the alternative actually held, so a flag stays true or false and a
        // whole number stays whole in the JSON.
        std::visit([&object, &name](const auto& v) { object[name] = v; }, field.second);
    }
    return object;
}

// The inverse of FieldsObject. Anything but an object, including the discarded value of a failed
// parse, gives an empty map.
AnalyticsFields FieldsOf(const nlohmann::json& object) {
    AnalyticsFields fields;
    if (!object.is_object()) {
        return fields;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        const nlohmann::json& value = it.value();
        if (value.is_boolean()) {
            fields[it.key()] = value.get<bool>();
        } else if (value.is_number_integer()) {
            fields[it.key()] = value.get<std::int64_t>();
        } else if (value.is_number()) {
            fields[it.key()] = value.get<double>();
        } else if (value.is_string()) {
            fields[it.key()] = value.get<std::string>();
        }  // other kinds are not event values: skipped
    }
    return fields;
}

}  // namespace

std::string AnalyticsEventStore::FieldsToJson(const AnalyticsFields& fields) {
    return FieldsObject(fields).dump();
}

AnalyticsFields AnalyticsEventStore::FieldsFromJson(std::string_view text) {
    // With exceptions turned off, malformed text parses to a discarded value, which FieldsOf turns
    // into no fields.
    return FieldsOf(nlohmann::json::parse(text, nullptr, false));
}

// The keys appear in the order they are assigned here, since ordered_json keeps insertion order.
// Line breaks inside texts are escaped by dump, so the result stays on one line.
std::string AnalyticsEventStore::ToJsonLine(const StoredEvent& stored) {
    nlohmann::ordered_json line;
    line["session"] = stored.session;
    line["seq"] = stored.seq;
    line["time"] = stored.timeMs;
    line["user"] = stored.user;
    line["launch"] = stored.launch;
    line["kind"] = AnalyticsKindName(stored.event.kind);
    const AnalyticsEvent& event = stored.event;
    // The event's name goes under a different key for each kind ("id", "progress" or "placement"),
    // and FromJsonLine looks for it under the same key.
    switch (event.kind) {
        case AnalyticsKind::Design:
            line["id"] = event.name;
            if (!event.fields.empty()) {
                line["fields"] = FieldsObject(event.fields);
            }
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
    // Written only for unsent events, so a line without the key reads back as sent.
    if (!stored.sent) {
        line["queued"] = true;  // tracked before the service started, never handed over
    }
    return line.dump();
}

// Session, seq, time, kind and the kind's name are required, and a line lacking one gives nullopt.
// The other keys fall back to defaults, and the result's id stays 0.
std::optional<StoredEvent> AnalyticsEventStore::FromJsonLine(std::string_view text) {
    const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
        return std::nullopt;
    }
    // A value of the wrong type counts as missing, so "seq":"3" or "seq":3.0 makes the line
    // unreadable.
    auto integer = [&line](const char* key) -> std::optional<std::int64_t> {
        const auto it = line.find(key);
        if (it == line.end() || !it->is_number_integer()) {
            return std::nullopt;
        }
        return it->get<std::int64_t>();
    };
    auto text_of = [&line](const char* key) -> std::optional<std::string> {
        const auto it = line.find(key);
        if (it == line.end() || !it->is_string()) {
            return std::nullopt;
        }
        return it->get<std::string>();
    };
    const auto session = integer("session");
    const auto seq = integer("seq");
    const auto time = integer("time");
    const auto kind = text_of("kind");
    if (!session || !seq || !time || !kind) {
        return std::nullopt;
    }
    StoredEvent stored;
    stored.session = *session;
    stored.seq = *seq;
    stored.timeMs = *time;
    stored.sent = !line.value("queued", false);
    // Lines kept by an older build name no player.
    stored.user = text_of("user").value_or("");
    stored.launch = integer("launch").value_or(0);
    AnalyticsEvent& event = stored.event;
    // Stays unset when no branch matches the kind, so the single check after the branches covers
    // both an unknown kind and a missing name.
    std::optional<std::string> name;
    if (*kind == "design") {
        event.kind = AnalyticsKind::Design;
        name = text_of("id");
        // Fields of a wrong shape do not reject the line; the event is kept without them.
        if (const auto it = line.find("fields"); it != line.end()) {
            event.fields = FieldsOf(*it);
        }
    } else if (*kind == "progression") {
        event.kind = AnalyticsKind::Progression;
        name = text_of("progress");
        event.status = text_of("status").value_or("");
        if (const auto score = integer("score")) {
            event.score = static_cast<int>(*score);
        }
    } else if (*kind == "ad") {
        event.kind = AnalyticsKind::Ad;
        name = text_of("placement");
        event.status = text_of("action").value_or("");
        event.adType = text_of("adType").value_or("");
        event.network = text_of("network").value_or("");
    }
    if (!name) {
        return std::nullopt;  // an unknown kind, or an event without its name
    }
    event.name = std::move(*name);
    return stored;
}

}  // namespace engine
