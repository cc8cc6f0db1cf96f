// The SQLite store's own promises: it persists, it refuses writes loudly, it opens only
// sound files, and it survives damaged rows.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/NumberedKey.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::Numbered;

namespace fs = std::filesystem;

// A second, raw connection to the store's file, to look at or tamper with what is on disk.
class RawDb {
public:
    // sqlite3_open creates the file when it is missing, which lets tests build another program's
    // database from nothing. A failed open only records a test failure, since a constructor cannot
    // use the ASSERT macros.
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file;
        }
        // Waits up to two seconds for a lock the store may hold instead of failing at once with a
        // busy error.
        sqlite3_busy_timeout(db_, 2000);
    }
    // Closing also ends any open transaction. A temporary such as RawDb(File()).Exec(...) is
    // therefore gone, locks included, before the next statement runs.
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs every statement in the string. A failure is reported as a test failure with SQLite's
    // own message, and the test goes on.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message != nullptr ? message : "?");
        }
        sqlite3_free(message);
    }
    // The first column of the first row as text ("" when there is no row).
    std::string Text(const std::string& sql) {
        // SQL that does not compile and a NULL column also give "", so an expected value of ""
        // cannot tell these cases from a missing row.
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite converts the column to text, so a count of 2 reads as "2". The bytes belong
            // to the statement and must be copied before it is finalized.
            const auto* bytes = sqlite3_column_text(statement, 0);
            text = bytes != nullptr ? reinterpret_cast<const char*>(bytes) : "";
        }
        // Runs on every path, because sqlite3_close refuses to close a connection that still has a
        // live statement. Finalizing null does nothing.
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePrefsTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_.Path() / "prefs.sqlite3"; }

    // GoogleTest builds a new fixture for each test, so each starts in an empty folder. As a
    // member it outlives the test body's locals, so stores are closed before the folder is
    // removed.
    test::TempDir dir_;
};

TEST_F(SqlitePrefsTest, EveryChangePersistsAcrossReopen) {
    {
        // The inner scope closes this store, so the values checked below come from the file and
        // not from this object's memory.
        SqlitePrefs prefs(File());
        prefs.SetInt("CurFactoryID", 4);
        // The bit pattern of the float nearest 0.1, which has no exact binary form. Comparing bits
        // after the reopen shows even a last-digit rounding that a comparison with tolerance would
        // hide.
        prefs.SetFloat("Volume", std::bit_cast<float>(0x3DCCCCCDu));
        prefs.SetString("Gold", "123456789012345");
        prefs.SetString("OfflineDate", "1767225600");
        prefs.SetInt("Grade", 2);
        prefs.SetString("Grade", "two");  // kind replaced
        prefs.SetInt("HireCEOCount", 1);
        prefs.DeleteKey("HireCEOCount");
    }
    SqlitePrefs prefs(File());
    EXPECT_EQ(prefs.GetInt("CurFactoryID"), 4);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("Volume").value_or(0)), 0x3DCCCCCDu);
    EXPECT_EQ(prefs.GetString("Gold"), "123456789012345");
    EXPECT_EQ(prefs.GetString("OfflineDate"), "1767225600");
    EXPECT_EQ(prefs.GetString("Grade"), "two");
    // A key holds one kind at a time: the string written last replaced the int 2, so asking for an
    // int gives nothing.
    EXPECT_FALSE(prefs.GetInt("Grade").has_value());
    EXPECT_FALSE(prefs.HasKey("HireCEOCount"));

    prefs.DeleteAll();
    // Opened while the first store is still open, so the deletion must already be in the database
    // and not wait for the first store to close.
    SqlitePrefs reopened(File());
    EXPECT_FALSE(reopened.HasKey("CurFactoryID"));
}

TEST_F(SqlitePrefsTest, FileUsesTheWalJournalAndHoldsOneRowPerKey) {
    SqlitePrefs prefs(File());
    prefs.SetInt("Grade", 1);
    prefs.SetFloat("Grade", 2.0f);
    prefs.SetString("Grade", "3");
    prefs.SetString("Gold", "0");

    RawDb raw(File());
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // Three writes to Grade and one to Gold leave two rows, because a write of another kind
    // replaces the key's row instead of adding one.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "2");
    // The kind column holds 1 for an int, 2 for a float and 3 for a string, so the last write
    // decides it.
    EXPECT_EQ(raw.Text("SELECT kind FROM prefs WHERE key = 'Grade'"), "3");
}

// ---- refused writes -----------------------------------------------------------------------

// Every write operation, each on a key that already holds an int 1.
const std::vector<std::pair<const char*, std::function<void(PrefsBackend&)>>> kWrites = {
    {"SetInt", [](PrefsBackend& p) { p.SetInt("Gold", 2); }},
    {"SetFloat", [](PrefsBackend& p) { p.SetFloat("Gold", 2.0f); }},
    {"SetString", [](PrefsBackend& p) { p.SetString("Gold", "2"); }},
    {"DeleteKey", [](PrefsBackend& p) { p.DeleteKey("Gold"); }},
    {"DeleteAll", [](PrefsBackend& p) { p.DeleteAll(); }},
};

TEST_F(SqlitePrefsTest, ReadOnlyStoreRefusesEveryWriteWithPrefsError) {
    // The file has to exist first, since opening a missing file read-only is refused. The
    // temporary store closes at the end of this statement.
    SqlitePrefs(File()).SetInt("Gold", 1);
    SqlitePrefs::Options options;
    options.readOnly = true;
    SqlitePrefs prefs(File(), options);
    EXPECT_TRUE(prefs.IsReadOnly());

    for (const auto& [name, write] : kWrites) {
        try {
            write(prefs);
            ADD_FAILURE() << name << " did not throw";
        } catch (const PrefsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(File().string()), std::string::npos) << message;
            EXPECT_NE(message.find("read-only"), std::string::npos) << message;
            // The message has to give the real cause: a store that is merely read-only must not be
            // reported as a damaged one.
            EXPECT_EQ(message.find("damaged"), std::string::npos) << message;
        }
        EXPECT_EQ(prefs.GetInt("Gold"), 1) << name;  // nothing changed, reads still work
    }
}

// RAISE(ABORT) undoes only the failing INSERT and leaves the surrounding transaction open. Diamond
// goes back to 100 only because Commit rolls back the rest of the batch itself.
TEST_F(SqlitePrefsTest, ABatchIsStoredWholeOrNotAtAll) {
    SqlitePrefs prefs(File());
    prefs.SetString("Diamond", "100");
    // A row the file refuses in the middle of a batch (as a full disk would).
    RawDb(File()).Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'HireCEOCount' "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");

    PrefsBatch hire;
    hire.writes.emplace("Diamond", PrefValue(std::string("80")));
    hire.writes.emplace("HireCEOCount", PrefValue(2));
    hire.writes.emplace("CEOLv_1", PrefValue(1));
    EXPECT_THROW(prefs.Commit(hire), PrefsError);
    EXPECT_EQ(prefs.GetString("Diamond"), "100") << "the payment was rolled back";
    EXPECT_FALSE(prefs.HasKey("CEOLv_1"));

    // Dropping the trigger needs the write lock, so this also fails if the refused Commit left its
    // transaction open.
    RawDb(File()).Exec("DROP TRIGGER refuse");
    prefs.Commit(hire);  // the store works again: the same batch goes through whole
    SqlitePrefs reopened(File());
    EXPECT_EQ(reopened.GetString("Diamond"), "80");
    EXPECT_EQ(reopened.GetInt("HireCEOCount"), 2);
    EXPECT_EQ(reopened.GetInt("CEOLv_1"), 1);
}

TEST_F(SqlitePrefsTest, DigestFollowsTheContentsOnly) {
    SqlitePrefs prefs(File());
    const std::uint64_t empty = prefs.Digest();
    prefs.SetString("Gold", "5");
    prefs.SetInt("Grade", 2);
    const std::uint64_t two = prefs.Digest();
    EXPECT_NE(two, empty);
    prefs.SetInt("Grade", 3);
    EXPECT_NE(prefs.Digest(), two);
    prefs.SetInt("Grade", 2);
    // Setting Grade to 3 and back to 2 restores the earlier digest, so the digest depends on the
    // rows and not on how many writes led to them.
    EXPECT_EQ(prefs.Digest(), two);
    test::TempDir other;
    SqlitePrefs copy(other.Path() / "p");
    copy.SetInt("Grade", 2);  // other order, same rows
    copy.SetString("Gold", "5");
    EXPECT_EQ(copy.Digest(), two);
}

TEST_F(SqlitePrefsTest, WriteRefusedWhileAnotherProcessHoldsTheLock) {
    SqlitePrefs::Options options;
    // Each of the five writes below can wait this long for the lock before it is refused, so a
    // short wait keeps the test quick.
    options.busyTimeoutMs = 20;
    SqlitePrefs prefs(File(), options);
    prefs.SetInt("Gold", 1);

    RawDb other(File());
    // Takes the write lock at once without changing anything. Under the WAL journal readers are
    // not blocked, which is why GetInt still answers inside the loop. A second connection is
    // enough to stand in for another process.
    other.Exec("BEGIN IMMEDIATE");
    for (const auto& [name, write] : kWrites) {
        try {
            write(prefs);
            ADD_FAILURE() << name << " did not throw";
        } catch (const PrefsError& error) {
            EXPECT_NE(std::string(error.what()).find("lock"), std::string::npos) << error.what();
        }
        EXPECT_EQ(prefs.GetInt("Gold"), 1) << name;
    }
    other.Exec("ROLLBACK");

    prefs.SetInt("Gold", 5);  // the lock is gone: writes go through again
    EXPECT_EQ(SqlitePrefs(File()).GetInt("Gold"), 5);
}

// A disk that fills up in the middle of a commit (the file-size limit of a child process makes
// the journal's writes fall short as a full disk does): the batch is refused with the cause,
// nothing of it is stored, and the file stays sound and writable once there is room again.
TEST_F(SqlitePrefsTest, ADiskThatFillsUpMidCommitRefusesTheWholeBatch) {
    {
        // Closed before the fork, because a SQLite connection must not be carried into a child
        // process. Parent and child each open their own.
        SqlitePrefs prefs(File());
        prefs.SetInt("Gold", 1);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes: 0 refused as a full disk, 1 stored, 2 refused for another reason,
        // 3 reads changed.
        int code = 0;
        {
            SqlitePrefs prefs(File());
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            // The limit applies to each file the child writes. The batch holds 2000 values of 200
            // bytes, 400,000 bytes in all, far more than a one-row store plus 16 KiB, so the
            // commit must run into it.
            const auto room = static_cast<rlim_t>(fs::file_size(File()) + 16 * 1024);
            const rlimit limit{room, room};
            // Set after the store is open, so that only the commit meets the limit. It is confined
            // to the child, since a lowered hard limit cannot normally be raised again.
            setrlimit(RLIMIT_FSIZE, &limit);
            PrefsBatch batch;
            batch.writes.emplace("Gold", PrefValue(2));
            for (int i = 0; i < 2000; ++i) {
                batch.writes.emplace(Numbered("big", i), PrefValue(std::string(200, 'v')));
            }
            try {
                LogCapture quiet;
                prefs.Commit(batch);
                code = 1;
            } catch (const PrefsError& error) {
                const std::string why = error.what();
                // A write that falls short and one that fails outright reach SQLite as different
                // errors, so either wording counts as the right cause.
                code = why.find("disk is full") != std::string::npos ||
                               why.find("disk refused the write") != std::string::npos
                           ? 0
                           : 2;
            }
            // Checked through the store that was just refused, still under the limit. Testing code
            // first keeps an earlier result of 1 or 2 from being overwritten.
            if (code == 0 && (prefs.GetInt("Gold") != 1 || prefs.HasKey("big0"))) {
                code = 3;
            }
        }
        // Leaves without running the exit handlers and stream flushes inherited from the parent's
        // test run. It skips destructors too, so the block above has to end first for the store to
        // close.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code means something only if the child ended normally, so this comes before
    // WEXITSTATUS.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1 stored past the limit, 2 refused for another reason, 3 reads changed";

    SqlitePrefs prefs(File());  // opens: the file passed its check
    EXPECT_EQ(prefs.GetInt("Gold"), 1);
    EXPECT_FALSE(prefs.HasKey("big0"));
    EXPECT_FALSE(prefs.HasKey("big1999"));
    prefs.SetInt("Gold", 3);
    EXPECT_EQ(SqlitePrefs(File()).GetInt("Gold"), 3);
}

// ---- files that cannot be opened ----------------------------------------------------------

void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
    // Opening for both reading and writing keeps the existing contents, so bytes can be
    // overwritten in place. That mode fails on a missing file, hence the second open, which
    // creates it.
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) {
        out.open(file, std::ios::out | std::ios::binary);
    }
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One way for a file to be unfit. Only the missing file needs readOnly, because a writable open
// would create it.
struct BadFile {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;  // returns the file to open
    bool readOnly = false;
};

const std::vector<BadFile> kBadFiles = {
    {"text file",
     [](const fs::path& folder) {
         WriteBytes(folder / "p", "Gold=100\nDiamond=5\n" + std::string(5000, 'z'));
         return folder / "p";
     }},
    {"damaged header",
     [](const fs::path& folder) {
         SqlitePrefs(folder / "p").SetInt("Gold", 1);
         // The header of a SQLite file is its first 100 bytes, so this wipes exactly that and
         // leaves the rest as the store wrote it.
         WriteBytes(folder / "p", std::string(100, '\xA5'));
         return folder / "p";
     }},
    {"damaged pages",
     [](const fs::path& folder) {
         {
             // 400 values of 100 bytes make the file at least 40,000 bytes long, so the damage
             // below falls inside it. The scope closes the store first, so that its contents are
             // in the main file and not in the journal.
             SqlitePrefs prefs(folder / "p");
             for (int i = 0; i < 400; ++i) {
                 prefs.SetString(Numbered("key", i), std::string(100, 'v'));
             }
         }
         // Overwrites bytes 4096 to 12287 and leaves the header intact, so looking at the header
         // alone would not reveal the damage.
         WriteBytes(folder / "p", std::string(8192, '\x5A'), 4096);
         return folder / "p";
     }},
    {"truncated",
     [](const fs::path& folder) {
         {
             SqlitePrefs prefs(folder / "p");
             for (int i = 0; i < 400; ++i) {
                 prefs.SetString(Numbered("key", i), std::string(100, 'v'));
             }
         }
         fs::resize_file(folder / "p", fs::file_size(folder / "p") / 2);
         return folder / "p";
     }},
    {"database of another program",
     [](const fs::path& folder) {
         // The table has the right name but other columns, so finding a table called prefs is not
         // enough to accept the file.
         RawDb(folder / "p").Exec("CREATE TABLE prefs (name TEXT, data BLOB)");
         return folder / "p";
     }},
    {"directory",
     [](const fs::path& folder) {
         fs::create_directory(folder / "d");
         return folder / "d";
     }},
    {"missing folder", [](const fs::path& folder) { return folder / "missing" / "p"; }},
    {"missing file, read-only", [](const fs::path& folder) { return folder / "p"; }, true},
};

TEST_F(SqlitePrefsTest, FileThatIsNotASoundStoreThrowsPrefsErrorOnOpen) {
    for (const BadFile& bad : kBadFiles) {
        // Several entries use the same file name "p", so each gets its own folder.
        test::TempDir folder;
        const fs::path file = bad.make(folder.Path());
        SqlitePrefs::Options options;
        options.readOnly = bad.readOnly;
        try {
            SqlitePrefs prefs(file, options);
            ADD_FAILURE() << bad.name << ": opened";
        } catch (const PrefsError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << bad.name << ": " << error.what();
        }
    }
}

TEST_F(SqlitePrefsTest, AStoreWithoutItsTableSaysSoAndAnotherProgramsDatabaseIsRefused) {
    SqlitePrefs(File()).SetInt("Gold", 5);
    RawDb(File()).Exec("DROP TABLE prefs");
    {
        // Capturing starts before the store is opened, so an error line written by the constructor
        // is caught as well.
        LogCapture log;
        SqlitePrefs prefs(File());
        EXPECT_FALSE(prefs.HasKey("Gold"));
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "holds no saved game (its prefs table is missing)"));
    }
    test::TempDir other;
    const fs::path theirs = other.Path() / "theirs.db";
    RawDb(theirs).Exec("CREATE TABLE songs (title TEXT)");
    // The braces matter: SqlitePrefs(theirs); with parentheses would declare a new variable named
    // theirs instead of opening the file.
    EXPECT_THROW(SqlitePrefs{theirs}, PrefsError);
    // The refused open must leave the other program's file as it was, without a prefs table added
    // to it.
    EXPECT_EQ(RawDb(theirs).Text("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'"), "0");
}

TEST_F(SqlitePrefsTest, EmptyFileBecomesANewStore) {
    // Creates a file of zero bytes. SQLite takes that as an empty database, unlike the text file
    // above, which is refused.
    WriteBytes(File(), "");
    SqlitePrefs prefs(File());
    prefs.SetInt("Gold", 1);
    EXPECT_EQ(prefs.GetInt("Gold"), 1);
}

// ---- damaged rows -------------------------------------------------------------------------

TEST_F(SqlitePrefsTest, DamagedRowReadsAsTheDefaultWithAnErrorLine) {
    SqlitePrefs prefs(File());
    {
        RawDb raw(File());
        // Written past the store's own setters. 1099511627776 is 2^40, too wide for a 32-bit int.
        // Floats are kept as their 32-bit pattern in an integer, so 1.5, -1 and 4294967296 (2^32)
        // are all invalid, while 1084227584 is 0x40A00000, a sound 5.0f. x'4142' is a blob, not
        // text.
        raw.Exec(
            "INSERT INTO prefs (key, kind, value) VALUES "
            "('int_text', 1, 'abc'), ('int_wide', 1, 1099511627776), ('int_real', 1, 1.5), "
            "('float_real', 2, 1.5), ('float_negative', 2, -1), ('float_wide', 2, 4294967296), "
            "('string_int', 3, 42), ('string_null', 3, NULL), ('string_blob', 3, x'4142'), "
            "('kind_unknown', 9, 1), ('kind_text', 'int', 1), "
            "('level_as_text', 3, '5'), ('level_as_float', 2, 1084227584)");
    }
    struct Case {
        const char* key;
        // True when the getter returns an empty optional, which is what lets a caller fall back to
        // its default.
        std::function<bool()> readsDefault;
    };
    const std::vector<Case> cases = {
        {"int_text", [&] { return !prefs.GetInt("int_text"); }},
        {"int_wide", [&] { return !prefs.GetInt("int_wide"); }},
        {"int_real", [&] { return !prefs.GetInt("int_real"); }},
        {"float_real", [&] { return !prefs.GetFloat("float_real"); }},
        {"float_negative", [&] { return !prefs.GetFloat("float_negative"); }},
        {"float_wide", [&] { return !prefs.GetFloat("float_wide"); }},
        {"string_int", [&] { return !prefs.GetString("string_int"); }},
        {"string_null", [&] { return !prefs.GetString("string_null"); }},
        {"string_blob", [&] { return !prefs.GetString("string_blob"); }},
        {"kind_unknown", [&] { return !prefs.GetInt("kind_unknown"); }},
        {"kind_text", [&] { return !prefs.GetInt("kind_text"); }},
        // Sound rows of another kind than the one read.
        {"level_as_text", [&] { return !prefs.GetInt("level_as_text"); }},
        {"level_as_float", [&] { return !prefs.GetInt("level_as_float"); }},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so an error logged for an earlier key cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_TRUE(c.readsDefault()) << c.key;
        // Built by appends: g++ 12 at -O2 warns falsely (-Wrestrict) on "'" + std::string.
        std::string quoted(1, '\'');
        // append returns the string itself, so the closing quote goes onto the same object, giving
        // 'int_text' with its quotes.
        quoted.append(c.key).push_back('\'');
        EXPECT_TRUE(log.Contains(LogLevel::Error, quoted)) << c.key;
        // Reading a bad row does not delete it: the key still counts as present although its value
        // cannot be used.
        EXPECT_TRUE(prefs.HasKey(c.key)) << c.key;
    }

    // Writing the key mends it.
    prefs.SetInt("int_text", 3);
    // The write replaced the text 'abc' with a proper int, so the key that read as empty above now
    // gives 3.
    EXPECT_EQ(prefs.GetInt("int_text"), 3);
}

}  // namespace
}  // namespace engine
