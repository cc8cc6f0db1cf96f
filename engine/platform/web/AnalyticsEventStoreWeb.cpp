// The browser's events store: the queue lives in memory for the page's lifetime (the browser
// build has no SQLite). Same order, sessions and sequence numbers as the desktop store.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsEventStore.h"

namespace engine {

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::Open(
    const std::filesystem::path& /*file*/) {
    Log::Info("analytics: the browser keeps its events in memory");
    return InMemory();
}

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::InMemory() {
    return std::unique_ptr<AnalyticsEventStore>(new AnalyticsEventStore(nullptr));
}

AnalyticsEventStore::AnalyticsEventStore(sqlite3* db) : db_(db) {}

AnalyticsEventStore::~AnalyticsEventStore() = default;

bool AnalyticsEventStore::Exec(const char* /*sql*/) const {
    return true;
}

std::int64_t AnalyticsEventStore::BeginSession() {
    session_ = ++memorySessions_;
    seq_ = 0;
    return session_;
}

std::int64_t AnalyticsEventStore::Append(const AnalyticsEvent& event, std::int64_t timeMs,
                                         bool sent) {
    if (session_ == 0) {
        BeginSession();
    }
    StoredEvent stored;
    stored.id = memoryNextId_++;
    stored.session = session_;
    stored.seq = ++seq_;
    stored.timeMs = timeMs;
    stored.sent = sent;
    stored.event = event;
    memory_.push_back(std::move(stored));
    return memory_.back().id;
}

void AnalyticsEventStore::MarkAllSent() {
    for (StoredEvent& stored : memory_) {
        stored.sent = true;
    }
}

void AnalyticsEventStore::DropUnsent() {
    std::erase_if(memory_, [](const StoredEvent& stored) { return !stored.sent; });
}

std::vector<StoredEvent> AnalyticsEventStore::ReadAll() const {
    return memory_;
}

int AnalyticsEventStore::Count() const {
    return static_cast<int>(memory_.size());
}

bool AnalyticsEventStore::ClearUpTo(std::int64_t id) {
    std::erase_if(memory_, [id](const StoredEvent& stored) { return stored.id <= id; });
    return true;
}

}  // namespace engine
