// The browser's events store: the queue in the page's localStorage, mirrored in memory.
//
//   "<key>"        the bookkeeping: {"version":1,"head":H,"next":N,"session":S} -- the events
//                  have the ids H..N-1 (gaps where events were dropped), S launches so far
//   "<key>.<id>"   one event, as the line the export prints
//
// An event is written before its bookkeeping: a page killed between the two leaves an event
// past "next", which the next launch finds and keeps. localStorage writes are synchronous and
// kept across reloads and closed tabs. Same order, sessions and sequence numbers as the
// desktop store; InMemory() keeps the events in memory only.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsEventStore.h"
#include "engine/platform/web/LocalStorage.h"

namespace engine {
namespace {

constexpr int kFormatVersion = 1;

std::string EventKey(const std::string& storageKey, std::int64_t id) {
    return storageKey + "." + std::to_string(id);
}

}  // namespace

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::Open(const std::filesystem::path& file) {
    const std::string key = file.filename().string();
    bool available = false;
    LocalStorage::Get(key, &available);
    if (!available) {
        throw std::runtime_error("the browser offers no localStorage for the events (" + key + ")");
    }
    std::unique_ptr<AnalyticsEventStore> store(new AnalyticsEventStore(nullptr));
    store->storageKey_ = key;
    store->LoadStorage();
    return store;
}

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::InMemory() {
    return std::unique_ptr<AnalyticsEventStore>(new AnalyticsEventStore(nullptr));
}

AnalyticsEventStore::AnalyticsEventStore(sqlite3* db) : db_(db) {}

AnalyticsEventStore::~AnalyticsEventStore() = default;

bool AnalyticsEventStore::Exec(const char* /*sql*/) const {
    return true;
}

void AnalyticsEventStore::LoadStorage() {
    if (const std::optional<std::string> text = LocalStorage::Get(storageKey_)) {
        const nlohmann::json meta = nlohmann::json::parse(*text, nullptr, false);
        auto number = [&meta](const char* key) {
            return meta.is_object() && meta.contains(key) && meta[key].is_number_integer();
        };
        if (number("head") && number("next") && number("session")) {
            headId_ = std::max<std::int64_t>(1, meta["head"].get<std::int64_t>());
            nextId_ = std::max(headId_, meta["next"].get<std::int64_t>());
            sessions_ = std::max<std::int64_t>(0, meta["session"].get<std::int64_t>());
        } else {
            const std::string aside = storageKey_ + ".unreadable";
            Log::Error(
                "analytics: the events' bookkeeping in browser storage is unreadable; kept "
                "aside as \"" +
                aside + "\", the queue starts again");
            LocalStorage::Set(aside, *text);
        }
    }
    int unreadable = 0;
    auto take = [&](std::int64_t id, const std::string& line) {
        if (std::optional<StoredEvent> stored = FromJsonLine(line)) {
            stored->id = id;
            memory_.push_back(std::move(*stored));
        } else {
            ++unreadable;  // kept in storage, and removed with the events around it
        }
    };
    for (std::int64_t id = headId_; id < nextId_; ++id) {
        if (const std::optional<std::string> line = LocalStorage::Get(EventKey(storageKey_, id))) {
            take(id, *line);
        }
    }
    // Events written by a page that closed before it could note them.
    while (const std::optional<std::string> line =
               LocalStorage::Get(EventKey(storageKey_, nextId_))) {
        take(nextId_++, *line);
    }
    if (unreadable > 0) {
        Log::Warning("analytics: " + std::to_string(unreadable) +
                     " queued events in browser storage are unreadable and were skipped");
    }
}

bool AnalyticsEventStore::SaveMeta() const {
    if (storageKey_.empty()) {
        return true;
    }
    const nlohmann::json meta = {
        {"version", kFormatVersion}, {"head", headId_}, {"next", nextId_}, {"session", sessions_}};
    return LocalStorage::Set(storageKey_, meta.dump());
}

bool AnalyticsEventStore::SaveEvent(const StoredEvent& stored) const {
    if (storageKey_.empty()) {
        return true;
    }
    return LocalStorage::Set(EventKey(storageKey_, stored.id), ToJsonLine(stored));
}

void AnalyticsEventStore::DropForLackOfRoom(const char* why) {
    if (!fullLogged_) {
        fullLogged_ = true;
        Log::Warning(std::string("analytics: ") + why + "; the " + std::to_string(memory_.size()) +
                     " queued events are kept and new ones are dropped until they are exported");
    }
}

std::int64_t AnalyticsEventStore::BeginSession() {
    session_ = ++sessions_;
    seq_ = 0;
    user_.clear();  // the new launch names its player again
    launch_ = 0;
    SaveMeta();
    return session_;
}

std::int64_t AnalyticsEventStore::Append(const AnalyticsEvent& event, std::int64_t timeMs,
                                         bool sent) {
    if (session_ == 0) {
        BeginSession();
    }
    if (!storageKey_.empty() && memory_.size() >= static_cast<std::size_t>(kBrowserLimit)) {
        DropForLackOfRoom("the events queue is full");
        return 0;
    }
    StoredEvent stored;
    stored.id = nextId_;
    stored.session = session_;
    stored.seq = seq_ + 1;
    stored.timeMs = timeMs;
    stored.sent = sent;
    stored.user = user_;
    stored.launch = launch_;
    stored.event = event;
    if (!SaveEvent(stored)) {
        DropForLackOfRoom("the browser's storage is full");
        return 0;
    }
    ++nextId_;
    ++seq_;
    memory_.push_back(std::move(stored));
    SaveMeta();  // when refused, the next launch still finds the event past "next"
    return memory_.back().id;
}

void AnalyticsEventStore::SetSessionUser(const std::string& user, std::int64_t launch) {
    if (session_ == 0) {
        BeginSession();
    }
    user_ = user;
    launch_ = launch;
    for (StoredEvent& stored : memory_) {
        if (stored.session == session_ && stored.user.empty()) {
            stored.user = user;
            stored.launch = launch;
            SaveEvent(stored);  // when refused, the stored line keeps the old names
        }
    }
}

void AnalyticsEventStore::MarkAllSent() {
    for (StoredEvent& stored : memory_) {
        if (!stored.sent) {
            stored.sent = true;
            SaveEvent(stored);  // a shorter value; when refused it is still kept as queued
        }
    }
}

void AnalyticsEventStore::DropUnsent() {
    std::erase_if(memory_, [this](const StoredEvent& stored) {
        if (stored.sent) {
            return false;
        }
        if (!storageKey_.empty()) {
            LocalStorage::Remove(EventKey(storageKey_, stored.id));
        }
        return true;
    });
    SaveMeta();
}

std::vector<StoredEvent> AnalyticsEventStore::ReadAll(bool* readable) const {
    if (readable != nullptr) {
        *readable = true;  // unreadable values were skipped (and said) when the queue loaded
    }
    return memory_;
}

int AnalyticsEventStore::Count() const {
    return static_cast<int>(memory_.size());
}

bool AnalyticsEventStore::ClearUpTo(std::int64_t id) {
    std::erase_if(memory_, [id](const StoredEvent& stored) { return stored.id <= id; });
    if (!storageKey_.empty()) {
        // Every value up to `id` goes, unreadable ones skipped at the start among them.
        const std::int64_t last = std::min(id, nextId_ - 1);
        for (std::int64_t k = headId_; k <= last; ++k) {
            LocalStorage::Remove(EventKey(storageKey_, k));
        }
    }
    headId_ = std::max(headId_, std::min(id, nextId_ - 1) + 1);
    fullLogged_ = false;  // there is room again
    return SaveMeta();
}

}  // namespace engine
