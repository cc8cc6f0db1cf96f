/*
 * Keeps analytics events as rows of an SQLite table until an export removes them. BeginSession
 * takes the next session number and resets the state that Append stamps on each row: session,
 * sequence number, player and launch count. SetSessionUser sets the last two and also fills them
 * in on rows already stored. MarkAllSent or DropUnsent settles the rows held before the service
 * started; an exporter reads with ReadAll, then passes the last id it handled to ClearUpTo.
 * Opening throws on failure, while later failed writes are logged.
 */
#include "engine/platform/AnalyticsEventStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Run at every opening, so both tables are created only if absent; a table that exists keeps its
// old columns, which AddMissingColumns then completes. AUTOINCREMENT never reuses the id of a
// deleted row, so ids keep rising after a clear. The session counter sits in meta and therefore
// survives the deletion of events.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, session INTEGER NOT NULL, seq INTEGER NOT NULL,"
    " time INTEGER NOT NULL, sent INTEGER NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL,"
    " status TEXT NOT NULL, adtype TEXT NOT NULL, network TEXT NOT NULL, score INTEGER,"
    " user TEXT NOT NULL DEFAULT '', launch INTEGER NOT NULL DEFAULT 0,"
    " fields TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

// Text that names no known kind reads as Design, whereas FromJsonLine rejects it.
AnalyticsKind KindFrom(std::string_view text) {
    if (text == "progression") {
        return AnalyticsKind::Progression;
    }
    return text == "ad" ? AnalyticsKind::Ad : AnalyticsKind::Design;
}

// Copies the text at once, because SQLite's pointer is valid only until the next step or finalize.
// NULL becomes an empty string.
std::string Column(sqlite3_stmt* statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text ? text : "";
}

// Binds text that outlives the step (SQLITE_TRANSIENT copies it).
void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    // The copy matters for temporaries such as the kind's name and the fields' JSON, which are
    // gone before the statement is stepped.
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Files written before events named their player or carried fields get the columns (empty).
bool AddMissingColumns(sqlite3* db) {
    bool user = false, launch = false, fields = false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(events)", -1, &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Column 1 of a table_info row is the column's name.
        const std::string column = Column(statement, 1);
        user = user || column == "user";
        launch = launch || column == "launch";
        fields = fields || column == "fields";
    }
    sqlite3_finalize(statement);
    auto add = [db](const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // Each ALTER runs only when its column was not found, so a new file needs none. The chain
    // stops at the first failure; columns added before it stay and are found at the next opening.
    // SQLite needs the non-null defaults to add NOT NULL columns.
    return (user || add("ALTER TABLE events ADD COLUMN user TEXT NOT NULL DEFAULT ''")) &&
           (launch || add("ALTER TABLE events ADD COLUMN launch INTEGER NOT NULL DEFAULT 0")) &&
           (fields || add("ALTER TABLE events ADD COLUMN fields TEXT NOT NULL DEFAULT ''"));
}

}  // namespace

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    const std::string name = file.string();
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is copied first because closing frees it.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("cannot open the events file " + name + ": " + message);
    }
    sqlite3_busy_timeout(db, 2000);  // an export running beside the game waits briefly
    // From here the store owns the connection, so the throw below closes it through the
    // destructor.
    std::unique_ptr<AnalyticsEventStore> store(new AnalyticsEventStore(db));
    // The order matters: AddMissingColumns needs the events table that the schema creates.
    if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=FULL") ||
        !store->Exec(kSchema) || !AddMissingColumns(db)) {
        throw std::runtime_error("cannot prepare the events file " + name);
    }
    return store;
}

// The database is always new, so it has the full schema and needs no column check, and the journal
// settings for a file are left out.
std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::InMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open an in-memory events store");
    }
    std::unique_ptr<AnalyticsEventStore> store(new AnalyticsEventStore(db));
    store->Exec(kSchema);
    return store;
}

AnalyticsEventStore::AnalyticsEventStore(sqlite3* db) : db_(db) {}

AnalyticsEventStore::~AnalyticsEventStore() {
    // SQLite refuses to close a connection with unfinalized statements, so each method here must
    // finalize what it prepared.
    sqlite3_close(db_);
}

bool AnalyticsEventStore::Exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error(std::string("analytics: events store: ") + (error ? error : "error"));
        // SQLite allocated the message, so its own free function must release it; null is
        // accepted.
        sqlite3_free(error);
        return false;
    }
    return true;
}

std::int64_t AnalyticsEventStore::BeginSession() {
    // The first call on a store inserts 1 and later calls add one, so the third launch on the same
    // file gets session 3.
    Exec(
        "INSERT INTO meta (key, value) VALUES ('session', 1) "
        "ON CONFLICT (key) DO UPDATE SET value = value + 1");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM meta WHERE key = 'session'", -1, &statement,
                       nullptr);
    // If the counter cannot be read, the number still moves on from the one in memory. It must not
    // stay 0, which Append and SetSessionUser take to mean that no session has begun.
    session_ =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : session_ + 1;
    sqlite3_finalize(statement);
    seq_ = 0;
    user_.clear();  // the new launch names its player again
    launch_ = 0;
    return session_;
}

std::int64_t AnalyticsEventStore::Append(const AnalyticsEvent& event, std::int64_t timeMs,
                                         bool sent) {
    // An event tracked before BeginSession starts a session itself, so no row is stored under
    // session 0.
    if (session_ == 0) {
        BeginSession();
    }
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(
        db_,
        "INSERT INTO events (session, seq, time, sent, kind, name, status, adtype, network, "
        "score, user, launch, fields) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
        "?13)",
        -1, &statement, nullptr);
    std::int64_t id = 0;
    if (prepared == SQLITE_OK) {
        sqlite3_bind_int64(statement, 1, session_);
        // The counter advances only after the insert succeeds, so a failed write leaves no gap:
        // with seq_ at 2, a failed event 3 is followed by another attempt at 3.
        sqlite3_bind_int64(statement, 2, seq_ + 1);
        sqlite3_bind_int64(statement, 3, timeMs);
        sqlite3_bind_int(statement, 4, sent ? 1 : 0);
        Bind(statement, 5, AnalyticsKindName(event.kind));
        Bind(statement, 6, event.name);
        Bind(statement, 7, event.status);
        Bind(statement, 8, event.adType);
        Bind(statement, 9, event.network);
        if (event.score) {
            sqlite3_bind_int(statement, 10, *event.score);
        } else {
            // NULL keeps "no score" apart from a score of 0; ReadAll checks the column type for
            // this.
            sqlite3_bind_null(statement, 10);
        }
        Bind(statement, 11, user_);
        sqlite3_bind_int64(statement, 12, launch_);
        // Without fields the column holds an empty text, the same as its default, so rows from
        // before the column existed read alike.
        Bind(statement, 13, event.fields.empty() ? std::string() : FieldsToJson(event.fields));
        if (sqlite3_step(statement) == SQLITE_DONE) {
            id = sqlite3_last_insert_rowid(db_);
            ++seq_;
        }
    }
    // Row ids start at 1 here, so 0 can stand for failure of either the prepare or the step.
    if (id == 0) {
        Log::Error(std::string("analytics: event not stored: ") + sqlite3_errmsg(db_));
    }
    sqlite3_finalize(statement);
    return id;
}

void AnalyticsEventStore::SetSessionUser(const std::string& user, std::int64_t launch) {
    // Must come before the assignments below, because BeginSession clears the player and launch.
    if (session_ == 0) {
        BeginSession();
    }
    user_ = user;
    launch_ = launch;
    sqlite3_stmt* statement = nullptr;
    // Only rows of this session without a player are changed. With three events stored, naming the
    // player updates those three, and Append stamps the fourth from user_ and launch_.
    bool ok = sqlite3_prepare_v2(
                  db_, "UPDATE events SET user = ?1, launch = ?2 WHERE session = ?3 AND user = ''",
                  -1, &statement, nullptr) == SQLITE_OK;
    if (ok) {
        Bind(statement, 1, user_);
        sqlite3_bind_int64(statement, 2, launch_);
        sqlite3_bind_int64(statement, 3, session_);
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    if (!ok) {
        Log::Error(std::string("analytics: the session's player not stored: ") +
                   sqlite3_errmsg(db_));
    }
}

// Covers unsent rows of every session, so events left by an earlier launch are included. Ids are
// untouched, which keeps their order.
void AnalyticsEventStore::MarkAllSent() {
    Exec("UPDATE events SET sent = 1 WHERE sent = 0");
}

// Also reaches across sessions. The sequence counter is not wound back, so the current session's
// numbers may skip the dropped events.
void AnalyticsEventStore::DropUnsent() {
    Exec("DELETE FROM events WHERE sent = 0");
}

std::vector<StoredEvent> AnalyticsEventStore::ReadAll(bool* readable) const {
    std::vector<StoredEvent> out;
    if (readable != nullptr) {
        *readable = true;
    }
    sqlite3_stmt* statement = nullptr;
    // The column numbers read below follow this list, counted from 0, so the two must change
    // together. The prepare fails if the table lacks one of these columns.
    if (sqlite3_prepare_v2(db_,
                           "SELECT id, session, seq, time, sent, kind, name, status, adtype, "
                           "network, score, user, launch, fields FROM events ORDER BY id",
                           -1, &statement, nullptr) != SQLITE_OK) {
        Log::Error(std::string("analytics: events not readable: ") + sqlite3_errmsg(db_));
        if (readable != nullptr) {
            *readable = false;
        }
        return out;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        StoredEvent stored;
        stored.id = sqlite3_column_int64(statement, 0);
        stored.session = sqlite3_column_int64(statement, 1);
        stored.seq = sqlite3_column_int64(statement, 2);
        stored.timeMs = sqlite3_column_int64(statement, 3);
        stored.sent = sqlite3_column_int(statement, 4) != 0;
        stored.event.kind = KindFrom(Column(statement, 5));
        stored.event.name = Column(statement, 6);
        stored.event.status = Column(statement, 7);
        stored.event.adType = Column(statement, 8);
        stored.event.network = Column(statement, 9);
        // Reading NULL as an integer would give 0, so the type is checked first to leave the score
        // unset.
        if (sqlite3_column_type(statement, 10) != SQLITE_NULL) {
            stored.event.score = sqlite3_column_int(statement, 10);
        }
        stored.user = Column(statement, 11);
        stored.launch = sqlite3_column_int64(statement, 12);
        if (const std::string fields = Column(statement, 13); !fields.empty()) {
            stored.event.fields = FieldsFromJson(fields);
        }
        out.push_back(std::move(stored));
    }
    sqlite3_finalize(statement);
    return out;
}

// Gives 0 both for an empty store and when the query fails.
int AnalyticsEventStore::Count() const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM events", -1, &statement, nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return count;
}

// Events appended while an export runs have higher ids and survive: after exporting up to 40,
// ClearUpTo(40) leaves 41. Matching no rows still counts as success.
bool AnalyticsEventStore::ClearUpTo(std::int64_t id) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "DELETE FROM events WHERE id <= ?1", -1, &statement,
                                 nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int64(statement, 1, id);
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    if (!ok) {
        Log::Error(std::string("analytics: events not cleared: ") + sqlite3_errmsg(db_));
    }
    return ok;
}

}  // namespace engine
