#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

// key: the preference key as given (bytes compared exactly); kind: PrefKind; value: int as
// INTEGER, float as the INTEGER of its 32-bit pattern, string as TEXT. No rowid: the key is
// the only index the store needs.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kLookup = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Leaves a statement ready for its next use, even when the caller returns early: a lookup left
// on a row would hold a read snapshot open and stall the WAL checkpoints.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* bytes = text.data() != nullptr ? text.data() : "";
    // Static: every statement is stepped and reset before the caller's text goes away.
    return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a statement answering one text row; `out` gets the text, or the error when it fails.
bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out = text != nullptr ? text : "";
        ok = true;
    } else {
        out = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return ok;
}

// 'key', built by appends: g++ 12 at -O2 warns falsely (-Wrestrict) on "'" + std::string.
std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted += '\'';
    quoted += key;
    quoted += '\'';
    return quoted;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file) : SqlitePrefs(std::move(file), Options{}) {}

SqlitePrefs::SqlitePrefs(std::filesystem::path file, Options options) : file_(std::move(file)) {
    try {
        Open(options);
    } catch (...) {
        Close();
        throw;
    }
}

SqlitePrefs::~SqlitePrefs() {
    Close();
}

void SqlitePrefs::Open(const Options& options) {
    const int flags =
        (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        throw PrefsError("prefs: cannot open " + file_.string() + ": " +
                         (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);

    // Catches a file that is not a database or whose pages are damaged before the game reads
    // defaults out of it; the store is small, so reading it once costs little.
    std::string verdict;
    if (!QueryText(db_, "PRAGMA quick_check(1)", verdict) || verdict != "ok") {
        throw PrefsError("prefs: cannot open " + file_.string() +
                         ": the file is damaged or not a database (" + verdict + ")");
    }

    if (!options.readOnly) {
        std::string mode;
        if (!QueryText(db_, "PRAGMA journal_mode = WAL", mode)) {
            throw PrefsError("prefs: cannot open " + file_.string() + ": " + mode);
        }
        if (sqlite3_stricmp(mode.c_str(), "wal") != 0) {
            Log::Warning("prefs: " + file_.string() + " cannot use the WAL journal (" + mode +
                         "); writes stay durable but slower");
        }
        Exec("PRAGMA synchronous = NORMAL");
        Exec(kCreateTable);
    }

    upsert_ = Prepare(kUpsert);
    lookup_ = Prepare(kLookup);
    delete_ = Prepare(kDelete);
    deleteAll_ = Prepare(kDeleteAll);
}

void SqlitePrefs::Close() {
    for (sqlite3_stmt* statement : {upsert_, lookup_, delete_, deleteAll_}) {
        sqlite3_finalize(statement);
    }
    upsert_ = lookup_ = delete_ = deleteAll_ = nullptr;
    // The last connection to close folds the WAL back into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefs::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw PrefsError("prefs: cannot open " + file_.string() + ": " + text);
    }
}

sqlite3_stmt* SqlitePrefs::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        throw PrefsError("prefs: cannot open " + file_.string() + ": not a preference store (" +
                         sqlite3_errmsg(db_) + ")");
    }
    return statement;
}

// ---- writes -------------------------------------------------------------------------------

void SqlitePrefs::BeginSet(std::string_view key, PrefKind kind) {
    CheckBind(BindText(upsert_, 1, key), upsert_, key);
    CheckBind(sqlite3_bind_int(upsert_, 2, static_cast<int>(kind)), upsert_, key);
}

void SqlitePrefs::CheckBind(int rc, sqlite3_stmt* statement, std::string_view key) {
    if (rc == SQLITE_OK) {
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::string text = "prefs: cannot write key " + Quoted(key) + " to " + file_.string() +
                             ": " + sqlite3_errstr(rc);
    Log::Error(text);
    throw PrefsError(text);
}

void SqlitePrefs::RunWrite(sqlite3_stmt* statement, std::string_view key) {
    StatementReset reset(statement);
    if (sqlite3_step(statement) == SQLITE_DONE) {
        return;
    }
    const std::string text = "prefs: cannot write key " + Quoted(key) + " to " + file_.string() +
                             ": " + sqlite3_errmsg(db_);
    Log::Error(text);
    throw PrefsError(text);
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
    BeginSet(key, PrefKind::Int);
    CheckBind(sqlite3_bind_int(upsert_, 3, value), upsert_, key);
    RunWrite(upsert_, key);
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
    // The bit pattern, not a REAL: SQLite turns a NaN into NULL, and the pattern keeps every
    // float (NaN payloads and -0 included) exact.
    BeginSet(key, PrefKind::Float);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    CheckBind(sqlite3_bind_int64(upsert_, 3, bits), upsert_, key);
    RunWrite(upsert_, key);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    BeginSet(key, PrefKind::String);
    CheckBind(BindText(upsert_, 3, value), upsert_, key);
    RunWrite(upsert_, key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    CheckBind(BindText(delete_, 1, key), delete_, key);
    RunWrite(delete_, key);
}

void SqlitePrefs::DeleteAll() {
    StatementReset reset(deleteAll_);
    if (sqlite3_step(deleteAll_) == SQLITE_DONE) {
        return;
    }
    const std::string text =
        "prefs: cannot delete every key of " + file_.string() + ": " + sqlite3_errmsg(db_);
    Log::Error(text);
    throw PrefsError(text);
}

// ---- reads --------------------------------------------------------------------------------

bool SqlitePrefs::Lookup(std::string_view key, PrefKind kind) const {
    if (BindText(lookup_, 1, key) != SQLITE_OK) {
        return false;  // longer than any key the store can hold
    }
    const int rc = sqlite3_step(lookup_);
    if (rc == SQLITE_DONE) {
        return false;
    }
    if (rc != SQLITE_ROW) {
        Log::Error("prefs: cannot read key " + Quoted(key) + " from " + file_.string() + ": " +
                   sqlite3_errmsg(db_) + "; using the default");
        return false;
    }
    // The type first: reading the column as an int may convert it.
    const bool integer = sqlite3_column_type(lookup_, 0) == SQLITE_INTEGER;
    const sqlite3_int64 stored = sqlite3_column_int64(lookup_, 0);
    if (!integer || stored < static_cast<int>(PrefKind::Int) ||
        stored > static_cast<int>(PrefKind::String)) {
        LogDamaged(key, "unknown kind of");
        return false;
    }
    return stored == static_cast<int>(kind);
}

void SqlitePrefs::LogDamaged(std::string_view key, const char* kind) const {
    Log::Error("prefs: key " + Quoted(key) + " in " + file_.string() + " holds a damaged " + kind +
               " value; using the default");
}

std::optional<int> SqlitePrefs::GetInt(std::string_view key) const {
    StatementReset reset(lookup_);
    if (!Lookup(key, PrefKind::Int)) {
        return std::nullopt;
    }
    if (sqlite3_column_type(lookup_, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(lookup_, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    LogDamaged(key, "int");
    return std::nullopt;
}

std::optional<float> SqlitePrefs::GetFloat(std::string_view key) const {
    StatementReset reset(lookup_);
    if (!Lookup(key, PrefKind::Float)) {
        return std::nullopt;
    }
    if (sqlite3_column_type(lookup_, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 bits = sqlite3_column_int64(lookup_, 1);
        if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max()) {
            return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        }
    }
    LogDamaged(key, "float");
    return std::nullopt;
}

std::optional<std::string> SqlitePrefs::GetString(std::string_view key) const {
    StatementReset reset(lookup_);
    if (!Lookup(key, PrefKind::String)) {
        return std::nullopt;
    }
    if (sqlite3_column_type(lookup_, 1) == SQLITE_TEXT) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(lookup_, 1));
        const int size = sqlite3_column_bytes(lookup_, 1);
        return std::string(bytes != nullptr ? bytes : "", static_cast<size_t>(size));
    }
    LogDamaged(key, "string");
    return std::nullopt;
}

bool SqlitePrefs::HasKey(std::string_view key) const {
    StatementReset reset(lookup_);
    if (BindText(lookup_, 1, key) != SQLITE_OK) {
        return false;
    }
    const int rc = sqlite3_step(lookup_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("prefs: cannot read key " + Quoted(key) + " from " + file_.string() + ": " +
                   sqlite3_errmsg(db_));
    }
    return rc == SQLITE_ROW;
}

}  // namespace engine
