#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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
// A write updates the key's row and inserts one only when there is none: most writes change a
// key written before, and a plain UPDATE is the cheapest statement for them (an upsert costs
// SQLite several allocations more per row).
constexpr const char* kUpdate = "UPDATE prefs SET kind = ?2, value = ?3 WHERE key = ?1";
constexpr const char* kInsert = "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kLookup = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kEveryRow = "SELECT key, kind, value FROM prefs ORDER BY key";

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

// Causes of a refused open that may pass while the game runs.
bool IsUnavailable(int extendedRc) {
    switch (extendedRc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

// "file:<path>?immutable=1", the path's '%', '?' and '#' escaped as a URI wants them.
std::string SnapshotUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// FNV-1a, 64 bits: the fingerprint of a store's rows.
void Mix(std::uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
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
    const bool readOnly = options.readOnly || options.snapshot;
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
        SQLITE_OPEN_NOMUTEX | (options.snapshot ? SQLITE_OPEN_URI : 0);
    const std::string name = options.snapshot ? SnapshotUri(file_) : file_.string();
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const int rc = db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
        const std::string text = "prefs: cannot open " + file_.string() + ": " +
                                 (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
        std::error_code ec;
        // A file that exists but cannot be opened now (its folder, the disk) may hold progress.
        if (IsUnavailable(rc) && std::filesystem::is_regular_file(file_, ec)) {
            throw PrefsUnavailable(text);
        }
        throw PrefsError(text);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    // SQLite opens a file it may not write read-only without saying so.
    readOnly_ = readOnly || sqlite3_db_readonly(db_, "main") == 1;

    // Catches a file that is not a database or whose pages are damaged before the game reads
    // defaults out of it; the store is small, so reading it once costs little.
    std::string verdict;
    if (!QueryText(db_, "PRAGMA quick_check(1)", verdict)) {
        const int rc = sqlite3_extended_errcode(db_) & 0xff;
        const bool cannotWrite = readOnly_ || rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN ||
                                 rc == SQLITE_PERM || rc == SQLITE_AUTH;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            throw PrefsUnavailable("prefs: cannot open " + file_.string() +
                                   ": another program holds the store's lock (" + verdict + ")");
        }
        if (rc == SQLITE_FULL || rc == SQLITE_IOERR) {
            throw PrefsUnavailable("prefs: cannot open " + file_.string() +
                                   ": the disk is full or refuses writes (" + verdict + ")");
        }
        if (cannotWrite) {
            throw PrefsUnavailable("prefs: cannot open " + file_.string() +
                                   ": the file is read-only or its folder is (" + verdict + ")");
        }
        throw PrefsError("prefs: cannot open " + file_.string() +
                         ": the file is damaged or not a database (" + verdict + ")");
    }
    if (verdict != "ok") {
        throw PrefsError("prefs: cannot open " + file_.string() +
                         ": the file is damaged or not a database (" + verdict + ")");
    }

    if (options.snapshot) {
        // Whoever opens it so says why.
    } else if (readOnly_) {
        Log::Warning("prefs: " + file_.string() +
                     " is read-only: progress is read from it but cannot be saved");
    } else {
        std::string mode;
        if (!QueryText(db_, "PRAGMA journal_mode = WAL", mode)) {
            const std::string text = "prefs: cannot open " + file_.string() + ": " + mode;
            if (IsUnavailable(sqlite3_extended_errcode(db_))) {
                throw PrefsUnavailable(text);
            }
            throw PrefsError(text);
        }
        if (sqlite3_stricmp(mode.c_str(), "wal") != 0) {
            Log::Warning("prefs: " + file_.string() + " cannot use the WAL journal (" + mode +
                         "); writes stay durable but slower");
        }
        Exec("PRAGMA synchronous = NORMAL");
        std::string tables;
        QueryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables);
        std::string ours;
        QueryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                  ours);
        if (ours == "0" && tables != "0") {
            // Another program's database: not ours to add a table to.
            throw PrefsError("prefs: cannot open " + file_.string() +
                             ": not a preference store (it has tables, but no prefs table)");
        }
        std::string pages;
        QueryText(db_, "PRAGMA page_count", pages);
        if (ours == "0" && pages != "0") {
            // A store whose table was dropped: whatever it held is gone; say so.
            Log::Error("prefs: " + file_.string() +
                       " holds no saved game (its prefs table is missing); a new one is started");
        }
        Exec(kCreateTable);
    }

    update_ = Prepare(kUpdate);
    insert_ = Prepare(kInsert);
    lookup_ = Prepare(kLookup);
    delete_ = Prepare(kDelete);
    deleteAll_ = Prepare(kDeleteAll);
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
}

void SqlitePrefs::Close() {
    for (sqlite3_stmt* statement :
         {update_, insert_, lookup_, delete_, deleteAll_, begin_, commit_, rollback_, digest_}) {
        sqlite3_finalize(statement);
    }
    update_ = insert_ = lookup_ = delete_ = deleteAll_ = begin_ = commit_ = rollback_ = digest_ =
        nullptr;
    // The last connection to close folds the WAL back into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePrefs::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        const std::string line = "prefs: cannot open " + file_.string() + ": " + text;
        if (IsUnavailable(sqlite3_extended_errcode(db_))) {
            throw PrefsUnavailable(line);
        }
        throw PrefsError(line);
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

std::string SqlitePrefs::Reason(int rc) const {
    const std::string detail = sqlite3_errmsg(db_);
    switch (rc & 0xff) {
        case SQLITE_READONLY:
            return "the store is read-only (" + detail + ")";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds the store's lock (" + detail + ")";
        case SQLITE_FULL:
            return "the disk is full (" + detail + ")";
        case SQLITE_IOERR:
            return "the disk refused the write (" + detail + ")";
        default:
            return detail;
    }
}

void SqlitePrefs::Refuse(int rc) {
    // A failed step may have ended the transaction already; otherwise undo what it holds.
    const std::string reason = Reason(rc);
    if (sqlite3_get_autocommit(db_) == 0) {
        StatementReset reset(rollback_);
        sqlite3_step(rollback_);
    }
    throw PrefsError("prefs: cannot save to " + file_.string() + ": " + reason);
}

void SqlitePrefs::Step(sqlite3_stmt* statement) {
    StatementReset reset(statement);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Refuse(rc);
    }
}

void SqlitePrefs::Bind(int rc) {
    if (rc != SQLITE_OK) {
        Refuse(rc);
    }
}

void SqlitePrefs::BindRow(sqlite3_stmt* statement, const std::string& key, const PrefValue& value) {
    Bind(BindText(statement, 1, key));
    if (const int* i = std::get_if<int>(&value)) {
        Bind(sqlite3_bind_int(statement, 2, static_cast<int>(PrefKind::Int)));
        Bind(sqlite3_bind_int(statement, 3, *i));
    } else if (const float* f = std::get_if<float>(&value)) {
        // The bit pattern, not a REAL: SQLite turns a NaN into NULL, and the pattern keeps
        // every float (NaN payloads and -0 included) exact.
        Bind(sqlite3_bind_int(statement, 2, static_cast<int>(PrefKind::Float)));
        Bind(sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*f)));
    } else {
        Bind(sqlite3_bind_int(statement, 2, static_cast<int>(PrefKind::String)));
        Bind(BindText(statement, 3, std::get<std::string>(value)));
    }
}

void SqlitePrefs::WriteRow(const std::string& key, const std::optional<PrefValue>& value) {
    if (!value) {
        Bind(BindText(delete_, 1, key));
        Step(delete_);
        return;
    }
    BindRow(update_, key, *value);
    Step(update_);
    if (sqlite3_changes(db_) == 0) {  // a key never written before
        BindRow(insert_, key, *value);
        Step(insert_);
    }
}

void SqlitePrefs::Commit(const PrefsBatch& batch) {
    if (batch.empty()) {
        return;
    }
    // IMMEDIATE takes the write lock first, so a held lock is found before anything is written
    // (and waited for at most busyTimeoutMs).
    Step(begin_);
    if (batch.deleteAll) {
        Step(deleteAll_);
    }
    for (const auto& [key, value] : batch.writes) {
        WriteRow(key, value);
    }
    Step(commit_);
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
    if (stored != static_cast<int>(kind)) {
        // Another kind of value under the key: written by another build or edited by hand.
        Log::Error("prefs: key " + Quoted(key) + " in " + file_.string() + " holds " +
                   PrefKindName(static_cast<PrefKind>(stored)) + " value where " +
                   PrefKindName(kind) + " is read; using the default");
        return false;
    }
    return true;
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

std::uint64_t SqlitePrefs::Digest(const std::function<bool(std::string_view key)>& include) const {
    if (digest_ == nullptr) {
        sqlite3_prepare_v2(db_, kEveryRow, -1, &digest_, nullptr);
    }
    std::uint64_t hash = 0xcbf29ce484222325ull;
    if (digest_ == nullptr) {
        return hash;
    }
    StatementReset reset(digest_);
    while (sqlite3_step(digest_) == SQLITE_ROW) {
        if (include) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(digest_, 0));
            const int size = sqlite3_column_bytes(digest_, 0);
            if (!include(std::string_view(key != nullptr ? key : "", static_cast<size_t>(size)))) {
                continue;
            }
        }
        for (int column = 0; column < 3; ++column) {
            const int type = sqlite3_column_type(digest_, column);  // before any conversion
            const auto* bytes = sqlite3_column_blob(digest_, column);
            const int size = sqlite3_column_bytes(digest_, column);
            Mix(hash, &type, sizeof type);
            Mix(hash, &size, sizeof size);
            if (bytes != nullptr) {
                Mix(hash, bytes, static_cast<size_t>(size));
            }
        }
    }
    return hash;
}

PrefsBatch SqlitePrefs::ReadAll() const {
    PrefsBatch rows;
    sqlite3_stmt* keys = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind FROM prefs", -1, &keys, nullptr) != SQLITE_OK) {
        return rows;
    }
    std::vector<std::pair<std::string, sqlite3_int64>> found;
    while (sqlite3_step(keys) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(keys, 0));
        const int size = sqlite3_column_bytes(keys, 0);
        found.emplace_back(std::string(key != nullptr ? key : "", static_cast<size_t>(size)),
                           sqlite3_column_int64(keys, 1));
    }
    sqlite3_finalize(keys);
    for (const auto& [key, kind] : found) {
        std::optional<PrefValue> value;
        if (kind == static_cast<int>(PrefKind::Int)) {
            if (auto v = GetInt(key))
                value = *v;
        } else if (kind == static_cast<int>(PrefKind::Float)) {
            if (auto v = GetFloat(key))
                value = *v;
        } else if (auto v = GetString(key)) {
            value = std::move(*v);
        }
        if (value) {
            rows.writes.emplace(key, std::move(value));
        }
    }
    return rows;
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
