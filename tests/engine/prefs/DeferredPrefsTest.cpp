// A saved-game store that cannot be opened for saving at start-up: locked by another process,
// on a full disk, in a folder the game may not write. The game plays on the progress read from
// the file, tells the player progress cannot be saved, and once the store is free again the
// session's progress lands in it. A file that could not be read, or that changed meanwhile, is
// never written.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DeferredPrefs.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

SqlitePrefs::Options Quick() {
    SqlitePrefs::Options options;
    options.busyTimeoutMs = 20;
    return options;
}

// What a launch on an unavailable store goes through, as the game's start-up and frames do.
// The codes say where it went wrong (0: everything as it should be).
enum Step : int {
    kFine = 0,
    kOpenNotRefusedForNow = 10,
    kProgressNotRead = 11,
    kSaveNotRefused = 12,
    kNoTip = 13,
    kNotSavedOnceFree = 14,
    kFileNotHoldingTheSession = 15,
};

int PlayOnAnUnavailableStore(const fs::path& file, const std::function<void()>& free) {
    try {
        SqlitePrefs store(file, Quick());
        return kOpenNotRefusedForNow;
    } catch (const PrefsUnavailable&) {
    } catch (const PrefsError&) {
        return kOpenNotRefusedForNow;
    }
    auto deferred = std::make_unique<DeferredPrefs>(file, "test", Quick());
    if (!deferred->ReadTheSave() || deferred->GetInt("Gold") != 100) {
        return kProgressNotRead;
    }
    auto previous = Prefs::SetBackend(std::move(deferred));
    bool tip = false;
    Prefs::SetStatusListener([&tip](bool failing, const std::string&) { tip = tip || failing; });
    int result = kFine;
    Prefs::SetInt("Gold", Prefs::GetInt("Gold") + 150);  // the session's progress
    if (Prefs::Commit()) {
        result = kSaveNotRefused;
    } else if (!tip) {
        result = kNoTip;
    } else {
        free();
        if (!Prefs::Commit()) {
            result = kNotSavedOnceFree;
        }
    }
    Prefs::SetStatusListener({});
    Prefs::SetBackend(std::move(previous));
    if (result == kFine && SqlitePrefs(file).GetInt("Gold") != 250) {
        result = kFileNotHoldingTheSession;
    }
    return result;
}

// Runs `body` in a child process (a file-size limit or another user stays there); its exit
// code.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        int code = 1;
        {
            LogCapture quiet;
            code = body();
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

class DeferredPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { SqlitePrefs(File()).SetInt("Gold", 100); }
    fs::path File() const { return dir_.Path() / "save.sqlite3"; }
    test::TempDir dir_;
    LogCapture log_;
};

TEST_F(DeferredPrefsTest, ALockHeldByAnotherProcessAtStartUp) {
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        // Another program holds the file in exclusive locking mode until told to let go.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        const int rc = sqlite3_exec(db,
                                    "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                    "UPDATE prefs SET value = value WHERE key = 'Gold'; COMMIT;",
                                    nullptr, nullptr, nullptr);
        const char locked = rc == SQLITE_OK ? 'L' : 'E';
        (void)!write(toParent[1], &locked, 1);
        char go = 0;
        (void)!read(toChild[0], &go, 1);
        sqlite3_close(db);
        _exit(0);
    }
    char locked = 0;
    ASSERT_EQ(read(toParent[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'L');
    const auto release = [&] {
        const char go = 'G';
        (void)!write(toChild[1], &go, 1);
        int status = 0;
        waitpid(holder, &status, 0);
    };
    const int step = PlayOnAnUnavailableStore(File(), release);
    EXPECT_EQ(step, kFine);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "playing on the progress read from it"));
}

TEST_F(DeferredPrefsTest, AFullDiskAtStartUp) {
    const int step = InChild([this] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{1, limit.rlim_max};  // no file may grow: the journal cannot start
        setrlimit(RLIMIT_FSIZE, &full);
        return PlayOnAnUnavailableStore(File(), [limit] { setrlimit(RLIMIT_FSIZE, &limit); });
    });
    EXPECT_EQ(step, kFine);
}

TEST_F(DeferredPrefsTest, AFolderTheGameMayNotWriteAtStartUp) {
    // The folder is closed to writes, the file itself is not: the journal cannot be made
    // beside it. Root may write anywhere, so root plays as another user (and gets the folder
    // back by becoming root again); anyone else closes the folder's permissions.
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::permissions(File(), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                               fs::perms::others_exec));
    const bool root = geteuid() == 0;
    const int step = InChild([this, root] {
        if (root) {
            if (seteuid(65534) != 0) {
                return 90;
            }
        } else {
            fs::permissions(dir_.Path(), fs::perms::owner_write, fs::perm_options::remove);
        }
        return PlayOnAnUnavailableStore(File(), [this, root] {
            if (root) {
                (void)!seteuid(0);
            } else {
                fs::permissions(dir_.Path(), fs::perms::owner_write, fs::perm_options::add);
            }
        });
    });
    fs::permissions(dir_.Path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(step, kFine);
}

TEST_F(DeferredPrefsTest, AStoreThatChangedMeanwhileIsLeftAsItIs) {
    SqlitePrefs::Options options = Quick();
    DeferredPrefs deferred(File(), "test", options);  // as if read while locked
    ASSERT_TRUE(deferred.ReadTheSave());
    SqlitePrefs(File()).SetInt("Gold", 5000);  // another copy of the game saved meanwhile
    PrefsBatch batch;
    batch.writes.emplace("Gold", PrefValue(250));
    EXPECT_THROW(deferred.Commit(batch), PrefsError);
    EXPECT_THROW(deferred.Commit(batch), PrefsError);
    EXPECT_EQ(SqlitePrefs(File()).GetInt("Gold"), 5000);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "changed since it was read"));
}

TEST_F(DeferredPrefsTest, AStoreThatCannotBeReadIsNeverWritten) {
    const fs::path file = dir_.Path() / "unreadable.sqlite3";
    { std::ofstream(file) << "not yet a store"; }
    DeferredPrefs deferred(file, "test", Quick());
    EXPECT_FALSE(deferred.ReadTheSave());
    PrefsBatch batch;
    batch.writes.emplace("Gold", PrefValue(250));
    EXPECT_THROW(deferred.Commit(batch), PrefsError);
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not yet a store");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "the file is left untouched"));
}

}  // namespace
}  // namespace engine
