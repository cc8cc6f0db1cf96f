#pragma once
// PrefsSetup: opens the saved-game store the game writes through.

#include <string>

namespace app {

// Installs the SQLite store at `file` (empty: the user's data directory). A store that cannot
// be opened for now (locked by another program, a full disk, a folder the game cannot write)
// is read as far as it can be and saved to once it is free again (engine::DeferredPrefs). A
// store that cannot be opened at all (damaged, not a database) is left untouched on disk — it
// may still hold the player's progress — and the game runs on an in-memory store instead,
// saying so. Returns false when the session does not play on the saved game.
bool InstallPrefs(const std::string& file);

// Installs a fresh, empty store in memory: nothing read from disk, nothing written back.
void InstallTemporaryPrefs();

}  // namespace app
