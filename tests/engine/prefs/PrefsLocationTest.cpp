// Where the desktop store lives when the player names no file.

#include "engine/prefs/PrefsLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears one environment variable and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before Apply runs, because setenv or unsetenv may
    // invalidate the pointer that getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    // An empty old_ means the variable was not set before, so it is unset again rather than left
    // as an empty string.
    ~ScopedEnv() { Apply(old_); }
    // A copy would restore the same variable a second time, perhaps over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsLocationTest, DataHomeDecidesTheFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;  // relative to the test folder unless absolute
        bool useXdg;                     // else HOME/.local/share
    };
    const std::vector<Case> cases = {
        {"absolute XDG_DATA_HOME", "xdg", true},
        {"empty XDG_DATA_HOME", "", false},
        {"unset XDG_DATA_HOME", std::nullopt, false},
        {"relative XDG_DATA_HOME is ignored", "relative/data", false},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a directory made by an earlier one cannot satisfy the
        // checks. It is declared before the ScopedEnv objects and so removed after they have
        // restored the environment.
        test::TempDir dir;
        std::optional<std::string> xdg = c.xdg;
        // Only the absolute case is joined to the test folder; the empty, unset and relative
        // values go into the environment unchanged.
        if (c.useXdg) {
            xdg = (dir.Path() / *c.xdg).string();
        }
        // Set even when XDG_DATA_HOME should win, so a wrong choice lands in the test folder and
        // not in the real home.
        ScopedEnv home("HOME", (dir.Path() / "home").string());
        ScopedEnv data("XDG_DATA_HOME", xdg);

        const fs::path expectedFolder = c.useXdg ? fs::path(*xdg) / "harborworks"
                                                 : dir.Path() / "home/.local/share/harborworks";
        const fs::path file = PrefsLocation::DefaultFile();
        EXPECT_EQ(file, expectedFolder / "prefs.sqlite3") << c.name;
        EXPECT_TRUE(fs::is_directory(expectedFolder)) << c.name;
        EXPECT_FALSE(fs::exists(file)) << c.name;  // only the folder is made
        // The mask keeps the permission bits together with setuid, setgid and sticky; the result
        // must be exactly 0700, with nothing for group or others.
        EXPECT_EQ(fs::status(expectedFolder).permissions() & fs::perms::all, fs::perms::owner_all)
            << c.name;
        EXPECT_EQ(PrefsLocation::DefaultFile(), file) << c.name;  // an existing folder is fine
    }
}

TEST(PrefsLocationTest, NoPlaceForTheStoreThrowsPrefsError) {
    {
        ScopedEnv home("HOME", std::nullopt);
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        EXPECT_THROW(PrefsLocation::DefaultFile(), PrefsError);
    }
    {
        test::TempDir dir;
        // The temporary stream closes at the end of this statement, leaving a regular file under
        // the name the store's folder needs.
        std::ofstream(dir.Path() / "harborworks") << "a file where the folder should be";
        ScopedEnv data("XDG_DATA_HOME", dir.Path().string());
        // HOME is left alone here: a blocked XDG folder must throw, not fall back to the home
        // directory.
        EXPECT_THROW(PrefsLocation::DefaultFile(), PrefsError);
    }
}

}  // namespace
}  // namespace engine
