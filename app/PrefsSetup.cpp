#include "app/PrefsSetup.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/DeferredPrefs.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsLocation.h"
#include "engine/prefs/SqlitePrefs.h"

namespace app {

bool InstallPrefs(const std::string& file) {
    try {
        const std::filesystem::path path =
            file.empty() ? engine::PrefsLocation::DefaultFile() : std::filesystem::path(file);
        std::error_code ec;
        if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
            // A device or a folder: SQLite would make its journal files beside it.
            throw engine::PrefsError("prefs: " + path.string() + " is not a regular file");
        }
        try {
            engine::Prefs::SetBackend(std::make_unique<engine::SqlitePrefs>(path));
        } catch (const engine::PrefsUnavailable& e) {
            // Locked, full disk, a folder the game cannot write: play on what can be read and
            // save once the store is free (the tip tells the player meanwhile).
            auto deferred = std::make_unique<engine::DeferredPrefs>(path, e.what());
            const bool read = deferred->ReadTheSave();
            engine::Prefs::SetBackend(std::move(deferred));
            return read;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(
            std::string("Saved game store unavailable, progress will not be kept: ") + e.what());
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        return false;
    }
}

void InstallTemporaryPrefs() {
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
}

}  // namespace app
