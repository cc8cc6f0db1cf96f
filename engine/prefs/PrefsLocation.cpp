/*
 * Picks the folder for the store's file from the environment, creates it when missing, and returns
 * the file's full path without creating or opening the file itself.
 */
#include "engine/prefs/PrefsLocation.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "harborworks";
constexpr const char* kFileName = "prefs.sqlite3";

// An environment variable's value, empty when unset.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::filesystem::path PrefsLocation::DefaultFile() {
    namespace fs = std::filesystem;
    // The XDG layout says a relative XDG_DATA_HOME is invalid and must be ignored.
    fs::path dataHome = Env("XDG_DATA_HOME");
    if (dataHome.empty() || !dataHome.is_absolute()) {
        const std::string home = Env("HOME");
        if (home.empty()) {
            throw PrefsError(
                "prefs: no folder for the preference store: neither XDG_DATA_HOME nor HOME is "
                "set");
        }
        dataHome = fs::path(home) / ".local" / "share";
    }

    const fs::path folder = dataHome / kAppFolder;
    std::error_code error;
    const bool created = fs::create_directories(folder, error);
    // create_directories also returns false for a folder already there, so only the error code
    // tells a failure; testing it first keeps is_directory from overwriting it before the message
    // is built.
    if (error || !fs::is_directory(folder, error)) {
        throw PrefsError("prefs: cannot create the folder " + folder.string() + ": " +
                         (error ? error.message() : "a file of that name is in the way"));
    }
    // Only a folder made by this call is narrowed to its owner; one that existed keeps its
    // permissions.
    if (created) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    return folder / kFileName;
}

}  // namespace engine
