// A process killed in the middle of writing keeps every write that returned, and the store
// opens afterwards.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/prefs/SqlitePrefs.h"
#include "tests/engine/prefs/NumberedKey.h"
#include "tests/engine/prefs/TempDir.h"

namespace engine {
namespace {

using test::Numbered;

constexpr int kMaxWrites = 1000000;  // far more than a writer gets through before the kill

// Round r writes key i with a value only that round writes, cycling through the three kinds.
void WriteValue(PrefsBackend& prefs, int round, int i) {
    const std::string key = Numbered("k", i);
    switch ((i + round) % 3) {
        case 0:
            prefs.SetInt(key, round * kMaxWrites + i);
            break;
        case 1:
            prefs.SetFloat(key, std::bit_cast<float>(0x40000000u + round * 7919u + i));
            break;
        default:
            prefs.SetString(key, "round " + std::to_string(round) + " #" + std::to_string(i));
    }
}

::testing::AssertionResult HoldsValue(const PrefsBackend& prefs, int round, int i) {
    const std::string key = Numbered("k", i);
    bool ok = false;
    switch ((i + round) % 3) {
        case 0:
            ok = prefs.GetInt(key) == round * kMaxWrites + i;
            break;
        case 1: {
            auto value = prefs.GetFloat(key);
            ok = value && std::bit_cast<std::uint32_t>(*value) == 0x40000000u + round * 7919u + i;
            break;
        }
        default:
            ok =
                prefs.GetString(key) == "round " + std::to_string(round) + " #" + std::to_string(i);
    }
    if (ok) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "round " << round << " lost " << key;
}

// The child: writes k0, k1, ... and reports the index of each write once it returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, int reportFd) {
    try {
        SqlitePrefs prefs(file);
        for (int i = 0; i < kMaxWrites; ++i) {
            WriteValue(prefs, round, i);
            if (write(reportFd, &i, sizeof i) != sizeof i) {
                _exit(3);
            }
        }
    } catch (...) {
        _exit(2);
    }
    _exit(0);
}

// Reads one report; false at end of stream or after `timeoutMs` without one.
bool ReadReport(int fd, int& index, int timeoutMs) {
    char bytes[sizeof index];
    size_t got = 0;
    while (got < sizeof index) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) {
            return false;
        }
        const ssize_t n = read(fd, bytes + got, sizeof index - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    std::memcpy(&index, bytes, sizeof index);
    return true;
}

TEST(PrefsKillTest, EveryReportedWriteSurvivesSigkill) {
    test::TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.sqlite3";

    // Each round kills at another point, over the file the previous kill left behind.
    for (int round = 0; round < 4; ++round) {
        const int killAfter = 300 + round * 173;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, round, fds[1]);
        }
        close(fds[1]);

        int last = -1;
        int index = 0;
        while (last < killAfter && ReadReport(fds[0], index, 5000)) {
            ASSERT_EQ(index, last + 1);
            last = index;
        }
        kill(child, SIGKILL);
        // Reports already in the pipe count too: those writes had returned.
        while (ReadReport(fds[0], index, 5000)) {
            ASSERT_EQ(index, last + 1);
            last = index;
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer ended by itself, status " << status;
        ASSERT_GE(last, killAfter) << "round " << round << ": the writer stopped early";

        SqlitePrefs prefs(file);  // must open: the kill left no damage
        for (int i = 0; i <= last; ++i) {
            ASSERT_TRUE(HoldsValue(prefs, round, i)) << "of " << last + 1 << " reported";
        }
    }
}

}  // namespace
}  // namespace engine
