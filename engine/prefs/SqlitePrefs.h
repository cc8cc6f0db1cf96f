#pragma once
// SqlitePrefs: the desktop preference store. One SQLite file (WAL journal) holding one row per
// key; every batch is one committed transaction, so a killed process finds the file as it was
// after some whole batch, and the file always opens afterwards.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/prefs/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public PrefsBackend {
public:
    struct Options {
        // Opens an existing store without ever writing it; every Commit is refused.
        bool readOnly = false;
        // How long a commit waits for another program holding the file's write lock, in ms.
        // Short: the game retries later rather than stall its frames.
        int busyTimeoutMs = 100;
        // Reads the main file as it lies on disk, taking no lock and touching no journal or
        // shared-memory file (implies readOnly): the last way to read a store another program
        // holds or whose folder the game cannot write. What the journal holds is not seen.
        bool snapshot = false;
    };

    // Opens the store, creating the file when missing (unless read-only). Throws PrefsError
    // when the file cannot be opened, is not a database, is damaged, or is not a store, and
    // PrefsUnavailable (a PrefsError) when it cannot be used for now: locked by another
    // program, a full disk, a folder the game may not write. A file the process may not write
    // opens read-only (reads work, commits are refused).
    explicit SqlitePrefs(std::filesystem::path file);
    SqlitePrefs(std::filesystem::path file, Options options);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // True when the store was opened read-only (asked for, or the file is write-protected).
    bool IsReadOnly() const { return readOnly_; }

    // A damaged row (unknown kind, value of the wrong type) or a failed read logs an error and
    // reads as absent, so the caller gets its default.
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    // One transaction (BEGIN IMMEDIATE ... COMMIT); a refusal rolls it back and throws
    // PrefsError naming the cause: read-only, lock held, disk full, I/O error.
    void Commit(const PrefsBatch& batch) override;

    // A fingerprint of the rows (key, kind, value) in key order, of every key or of those
    // `include` accepts: two stores with the same contents give the same number. The crash
    // tests compare stores with it.
    std::uint64_t Digest(const std::function<bool(std::string_view key)>& include = {}) const;

    // Every readable row as writes of a batch (damaged rows are left out, with their line).
    PrefsBatch ReadAll() const;

private:
    void Open(const Options& options);
    void Close();
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    // Runs a write statement to its end; a failure rolls back and throws (Refuse).
    void Step(sqlite3_stmt* statement);
    void Bind(int rc);
    void BindRow(sqlite3_stmt* statement, const std::string& key, const PrefValue& value);
    void WriteRow(const std::string& key, const std::optional<PrefValue>& value);
    [[noreturn]] void Refuse(int rc);
    std::string Reason(int rc) const;
    // Positions the lookup on the key's row; true when it holds `kind` (columns: kind, value).
    bool Lookup(std::string_view key, PrefKind kind) const;
    void LogDamaged(std::string_view key, const char* kind) const;

    std::filesystem::path file_;
    bool readOnly_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* update_ = nullptr;     // a key's new kind and value
    sqlite3_stmt* insert_ = nullptr;     // a key's first row
    sqlite3_stmt* lookup_ = nullptr;     // SELECT kind, value WHERE key
    sqlite3_stmt* delete_ = nullptr;     // DELETE WHERE key
    sqlite3_stmt* deleteAll_ = nullptr;  // DELETE every row
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    mutable sqlite3_stmt* digest_ = nullptr;  // every row, prepared on first use
};

}  // namespace engine
