#pragma once
// DeferredPrefs: the saved-game store when its file cannot be opened for saving at start-up
// (another program holds its lock, the disk is full, the game may not write its folder).
//
// The game plays on what could be read of the file: a copy in memory, taken without locks
// when need be. Every commit tries the file again (the game's saving retries every few
// seconds and shows "Progress cannot be saved right now" meanwhile); once the file opens, the
// session's writes land there, as long as the file still holds what was read. A file that
// changed meanwhile (another copy of the game played on it), or that could not be read at all,
// is never written this session: the player's progress in it is kept as it is.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "engine/prefs/SqlitePrefs.h"

namespace engine {

class DeferredPrefs final : public PrefsBackend {
public:
    // Reads what it can of `file` (read-only, then as it lies on disk) and logs what the
    // session will do; `reason` is why the store could not be opened.
    DeferredPrefs(std::filesystem::path file, const std::string& reason,
                  SqlitePrefs::Options options = {});

    // The session plays on a copy of the saved game (or on a fresh game where there was none
    // yet), which will be saved once the file can be written.
    bool ReadTheSave() const { return copy_ != nullptr; }
    // True once the file has been opened and takes the session's writes.
    bool Saving() const { return store_ != nullptr; }

    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    // Tries the file again; throws PrefsError while it cannot be written (or must be kept).
    void Commit(const PrefsBatch& batch) override;

private:
    const PrefsBackend* Reader() const;

    std::filesystem::path file_;
    SqlitePrefs::Options options_;
    std::unique_ptr<MemoryPrefs> copy_;   // what was read; null when nothing could be
    std::uint64_t digest_ = 0;            // of the rows read
    std::unique_ptr<SqlitePrefs> store_;  // the file, once it opens
    std::string keptBecause_;             // why the file is never written, when it is not
};

}  // namespace engine
