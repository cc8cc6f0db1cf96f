#pragma once
// PrefsLocation: where the desktop keeps the preference store when the player names no file
// (the app's --prefs FILE overrides it).

#include <filesystem>

namespace engine {

class PrefsLocation {
public:
    // $XDG_DATA_HOME/harborworks/prefs.sqlite3 when XDG_DATA_HOME is set to an absolute path,
    // else $HOME/.local/share/harborworks/prefs.sqlite3. Creates the folder when missing
    // (owner-only, as the XDG layout asks). Throws PrefsError when neither variable gives a
    // place or the folder cannot be created.
    static std::filesystem::path DefaultFile();
};

}  // namespace engine
