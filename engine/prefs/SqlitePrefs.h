#pragma once
// SqlitePrefs: the desktop preference store. One SQLite file (WAL journal) holding one row per
// key; every Set is its own committed transaction, so a killed process keeps every write that
// returned and the file always opens afterwards.

#include <filesystem>

#include "engine/prefs/PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public PrefsBackend {
public:
    struct Options {
        // Opens an existing store without ever writing it; every Set and Delete throws.
        bool readOnly = false;
        // How long a write waits for another process holding the file's write lock, in ms.
        int busyTimeoutMs = 1000;
    };

    // Opens the store, creating the file when missing (unless read-only). Throws PrefsError
    // when the file cannot be opened, is not a database, is damaged, or is not a store.
    explicit SqlitePrefs(std::filesystem::path file);
    SqlitePrefs(std::filesystem::path file, Options options);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // A damaged row (unknown kind, value of the wrong type) or a failed read logs an error and
    // reads as absent, so the caller gets its default.
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    void Open(const Options& options);
    void Close();
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    // Binds the key to ?1 of the upsert and the kind to ?2; the caller binds the value to ?3.
    void BeginSet(std::string_view key, PrefKind kind);
    // Steps a write statement to completion; throws PrefsError when the file refuses it.
    void RunWrite(sqlite3_stmt* statement, std::string_view key);
    void CheckBind(int rc, sqlite3_stmt* statement, std::string_view key);
    // Positions the lookup on the key's row; true when it holds `kind` (columns: kind, value).
    bool Lookup(std::string_view key, PrefKind kind) const;
    void LogDamaged(std::string_view key, const char* kind) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;     // the one statement every Set reuses
    sqlite3_stmt* lookup_ = nullptr;     // SELECT kind, value WHERE key
    sqlite3_stmt* delete_ = nullptr;     // DELETE WHERE key
    sqlite3_stmt* deleteAll_ = nullptr;  // DELETE every row
};

}  // namespace engine
