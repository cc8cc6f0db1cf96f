#pragma once
// PrefsSetup: opens the saved-game store the game writes through.

#include <string>

namespace app {

// Installs the SQLite store at `file` (empty: the user's data directory). A store that cannot
// be opened (damaged, not a database, no permission) is left untouched on disk — it may still
// hold the player's progress — and the game runs on an in-memory store instead, saying so.
// Returns false in that case.
bool InstallPrefs(const std::string& file);

// Installs a fresh, empty store in memory: nothing read from disk, nothing written back.
void InstallTemporaryPrefs();

}  // namespace app
