/*
 * Chooses the backend behind engine::Prefs: a SQLite file for normal play, or memory when that is
 * asked for or the file cannot be opened.
 */
#include "app/PrefsSetup.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsLocation.h"
#include "engine/prefs/SqlitePrefs.h"

namespace app {

bool InstallPrefs(const std::string& file) {
    try {
        const std::filesystem::path path =
            file.empty() ? engine::PrefsLocation::DefaultFile() : std::filesystem::path(file);
        // The SqlitePrefs object is built before SetBackend is called, so a throwing constructor
        // leaves the current backend in place until the handler installs memory.
        engine::Prefs::SetBackend(std::make_unique<engine::SqlitePrefs>(path));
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
