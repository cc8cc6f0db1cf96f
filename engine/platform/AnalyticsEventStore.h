#pragma once
// AnalyticsEventStore: the analytics service's persistent queue, an SQLite file beside the
// saved game ("prefs.sqlite3" -> "prefs.events.sqlite3"). Every event is committed before
// Append returns (WAL, synchronous FULL), so a crash or a killed process loses nothing that
// was tracked; events leave only through an export (ClearUpTo after the export succeeded).
//
// Each launch of the game is a session (BeginSession); an event carries its session, its
// sequence number within the session (1, 2, ...), the game clock's time (Unix ms), and the
// player it belongs to: the user identifier and the game's count of launches, which the game
// names once per session (SetSessionUser; events of the session stored before that get them
// then, so every event of a session carries the same ones).
// A separate file keeps the event writes out of the saved game's per-frame transaction.
//
// In the browser the queue is kept in the page's localStorage instead (Open's file name is
// the storage key; web/AnalyticsEventStoreWeb.cpp): one value per event, written before
// Append returns, so a reload or a closed tab loses nothing. It holds at most kBrowserLimit
// events: once it is full (or the browser refuses to store more) the events already queued
// are kept and new ones are dropped, logged once, until an export clears the queue. The
// saved game shares that storage and must always find room.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"

struct sqlite3;

namespace engine {

struct StoredEvent {
    std::int64_t id = 0;  // order of arrival in this store
    std::int64_t session = 0;
    std::int64_t seq = 0;
    std::int64_t timeMs = 0;
    bool sent = false;        // handed to the service (false: tracked before the service started)
    std::string user;         // the player's identifier ("" when the game named none)
    std::int64_t launch = 0;  // the game's launch count in that session (0: not named)
    AnalyticsEvent event;
};

class AnalyticsEventStore {
public:
    // The most events the browser's queue keeps before it drops new ones.
    static constexpr int kBrowserLimit = 2000;

    // Opens (creating) the file; throws std::runtime_error when it cannot be opened.
    static std::unique_ptr<AnalyticsEventStore> Open(const std::filesystem::path& file);
    // A store that lives in memory only (tests, runs without a saved game).
    static std::unique_ptr<AnalyticsEventStore> InMemory();
    // The events file kept beside a saved-game file.
    static std::filesystem::path FileBeside(const std::filesystem::path& prefsFile);

    ~AnalyticsEventStore();
    AnalyticsEventStore(const AnalyticsEventStore&) = delete;
    AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

    // Starts a new session (one per launch) and returns its id (1, 2, ... per store).
    std::int64_t BeginSession();
    std::int64_t session() const { return session_; }
    // Names the player of the current session: its events stored so far that name none, and
    // every later one, carry this identifier and launch count.
    void SetSessionUser(const std::string& user, std::int64_t launch);

    // Stores an event of the current session; returns its id (0 when the write failed,
    // logged). Committed before it returns.
    std::int64_t Append(const AnalyticsEvent& event, std::int64_t timeMs, bool sent);
    // Marks every event not yet handed to the service as handed over (the service started).
    void MarkAllSent();
    // Deletes the events not handed over (the player refused analytics).
    void DropUnsent();

    // Every stored event, oldest first. `readable`, when given, is set false when the file's
    // events cannot be read (a file of another version's layout; logged).
    std::vector<StoredEvent> ReadAll(bool* readable = nullptr) const;
    int Count() const;
    // Deletes the events up to and including `id` (after they were exported).
    bool ClearUpTo(std::int64_t id);

    // One event as a JSON line (no newline):
    // {"session":1,"seq":3,"time":1766448000000,"user":"0f8e...","launch":2,"kind":"design",
    //  "id":"FloorUnlock:0001"}
    // A design event with properties adds "fields":{"name":value,...}.
    static std::string ToJsonLine(const StoredEvent& stored);
    // Reads such a line back (the id is not part of it); none when it is not one.
    static std::optional<StoredEvent> FromJsonLine(std::string_view line);
    // An event's fields as a JSON object and back (a bad text reads as no fields).
    static std::string FieldsToJson(const AnalyticsFields& fields);
    static AnalyticsFields FieldsFromJson(std::string_view text);

private:
    explicit AnalyticsEventStore(sqlite3* db);
    bool Exec(const char* sql) const;
    // The browser's store: its bookkeeping value, the queue read back at the start, one
    // event's value, and the log line of a full queue.
    bool SaveMeta() const;
    void LoadStorage();
    bool SaveEvent(const StoredEvent& stored) const;
    void DropForLackOfRoom(const char* why);

    sqlite3* db_ = nullptr;
    // The browser build keeps its events here, mirrored into localStorage under storageKey_
    // when that is set (otherwise they live in memory only).
    std::vector<StoredEvent> memory_;
    std::string storageKey_;
    std::int64_t headId_ = 1;  // the oldest id that may still be in storage
    std::int64_t nextId_ = 1;
    std::int64_t sessions_ = 0;
    bool fullLogged_ = false;  // the full queue was logged (once until it empties)
    std::int64_t session_ = 0;
    std::int64_t seq_ = 0;
    std::string user_;  // the current session's player (SetSessionUser)
    std::int64_t launch_ = 0;
};

}  // namespace engine
