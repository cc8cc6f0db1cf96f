// The real executable killed with SIGKILL at random moments of a scripted session that buys,
// upgrades, hires, collects, claims and leaves: after every kill the store must open, hold a
// state the complete run passed through (nothing paid and not applied, nothing applied and
// not paid), and lack at most the last frame's work. The game restarts on it and plays.
//
// HW_CRASH_KILLS sets the number of kills (default 24; `./dev soak N` runs N; a run that ends
// before its kill moment does not count and another takes its place), HW_CRASH_SEED
// the random moments (default: a fresh seed, printed so a failure can be replayed).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommitLog.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"
#include "tests/app/DriverProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kClock = 1800000000;
constexpr int kRounds = 14;

// Rounds of play: every kind of paid action and reward, frames between them, a few absences.
// Actions in the windows (hire, CEO levels, missions, shop, rewards) take turns, being the
// slow ones to play.
std::string Session() {
    static const char* const kWindowActions[] = {"hire",           "ceo 1",  "claim 0", "shop 1",
                                                 "reward coin",    "ceo 2",  "claim 1", "shop 2",
                                                 "skip 1 diamond", "claim 2"};
    std::ostringstream s;
    s << "give gold 1000000000000000000\ngive diamond 1000000\n";
    for (int round = 0; round < kRounds; ++round) {
        s << "unlock 1\npress NewProductWindow Root/btnOK\nframes 1\nupgrade 1\nupgrade "
             "2\ncollect\nupgrade 3\nupgrade 4\n"
             "collect\nupgrade 5\nupgrade 6\nframes 1\ntap 1\ncollect\n";
        if (round % 3 == 0) {
            s << kWindowActions[round / 3 % 10] << "\n";
        }
        if (round % 14 == 5) {
            s << "reward autocollect\nwait 1\naway 30\n";
        }
        if (round % 14 == 10) {
            s << "reward boost\nnext\nunlock 2\npress NewProductWindow Root/btnOK\nupgrade "
                 "11\nprev\n";
        }
    }
    // An advertisement (an interstitial, or the one a reward plays) covers the screen until
    // watched: every command is followed by watching whatever covers it.
    std::istringstream lines(s.str());
    std::string session;
    for (std::string line; std::getline(lines, line);) {
        session += line + "\nad watch\n";
    }
    return session;
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.size() == 16) {  // a line cut by the kill is not a commit
            lines.push_back(line);
        }
    }
    return lines;
}

// Starts the game headless on the session; its output goes to files in the folder.
// `restart`: a later launch on the same store, without a commit log.
pid_t Launch(const fs::path& folder, const std::string& name, const fs::path& script,
             bool restart = false) {
    std::vector<std::string> args = {
        HW_HARBORWORKS, "headless",
        "--assets",     HW_SOURCE_ASSETS_DIR,
        "--prefs",      (folder / (name + ".db")).string(),
        "--clock",      std::to_string(restart ? kClock + 3600 : kClock),
        "--seed",       "7",
        "--script",     script.string()};
    if (!restart) {
        args.push_back("--commit-log");
        args.push_back((folder / (name + ".log")).string());
    }
    const std::string outName = name + (restart ? ".restart" : ".out");
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = (folder / outName).string();
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

TEST(CrashConsistency, AGameKilledAtAnyMomentRestartsInAStateThePlayerHad) {
    const int kills = EnvInt("HW_CRASH_KILLS", 24);
    const auto seed = static_cast<std::uint32_t>(
        EnvInt("HW_CRASH_SEED", 0) != 0 ? EnvInt("HW_CRASH_SEED", 0) : std::random_device{}());
    drivertest::TempFolder folder;
    const fs::path script = folder.path() / "session.txt";
    std::ofstream(script) << Session();

    // How long the start-up takes: kills are spread over the session after it.
    const fs::path empty = folder.path() / "empty.txt";
    std::ofstream(empty) << "\n";
    int status = 0;
    auto start = Clock::now();
    waitpid(Launch(folder.path(), "boot", empty), &status, 0);
    const double bootSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    // The complete run: every state it passed through, in order. It runs beside twins, as
    // many as the killed runs go at a time, so its length is the one they have under that
    // load (kills then reach the end of the session); the twins must pass through the very
    // same states, or comparing a killed run with the reference would prove nothing.
    constexpr int kParallel = 6;
    start = Clock::now();
    std::vector<pid_t> complete;
    for (int i = 0; i < kParallel; ++i) {
        complete.push_back(
            Launch(folder.path(), i == 0 ? "reference" : "twin" + std::to_string(i), script));
        ASSERT_GT(complete.back(), 0);
    }
    for (const pid_t pid : complete) {
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a complete run failed";
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::vector<std::string> states = ReadLines(folder.path() / "reference.log");
    ASSERT_GE(states.size(), 40u) << "the session commits too little to test anything";
    for (int i = 1; i < kParallel; ++i) {
        ASSERT_EQ(ReadLines(folder.path() / ("twin" + std::to_string(i) + ".log")), states)
            << "two complete runs of the same session passed through different states";
    }

    std::mt19937 random(seed);
    // Kill moments fall between the end of the start-up and the end of the session. A run that
    // ends before its moment is not a kill (its store is still checked): the span shrinks to
    // that moment and another run takes its place.
    double span = wallSeconds * 1.02;
    const fs::path restartScript = folder.path() / "restart.txt";
    std::ofstream(restartScript) << "wait 1\ncollect\ndump\n";
    int inconsistent = 0;
    int notAPrefix = 0;
    int beforeFirstCommit = 0;
    int afterLastCommit = 0;
    int oneCommitLostUnlogged = 0;
    int restartsFailed = 0;
    // How many kills found the store after n states of the complete run (n = 0..size).
    std::vector<int> landed(states.size() + 1, 0);
    // A few runs at a time, each killed at its own moment.
    int killed = 0;
    int endedFirst = 0;
    for (int first = 0; killed < kills && first < 3 * kills; first += kParallel) {
        const int count = std::min(kParallel, kills - killed);
        std::vector<std::pair<double, pid_t>> runs;
        std::uniform_real_distribution<double> moment(bootSeconds * 0.8,
                                                      std::max(span, bootSeconds));
        const auto launched = Clock::now();
        for (int k = first; k < first + count; ++k) {
            const pid_t pid = Launch(folder.path(), "kill" + std::to_string(k), script);
            ASSERT_GT(pid, 0);
            runs.emplace_back(moment(random), pid);
        }
        std::vector<std::pair<double, pid_t>> byMoment = runs;
        std::sort(byMoment.begin(), byMoment.end());
        for (const auto& [at, pid] : byMoment) {
            std::this_thread::sleep_until(launched + std::chrono::duration<double>(at));
            kill(pid, SIGKILL);
        }
        for (const auto& [at, pid] : runs) {
            waitpid(pid, &status, 0);
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
                ++killed;
            } else {
                ++endedFirst;
                span = std::min(span, at);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "a run failed on its own before its kill";
            }
        }

        std::vector<pid_t> restarts;
        for (int k = first; k < first + count; ++k) {
            const std::string name = "kill" + std::to_string(k);
            // What the killed run had committed, by its own log: the same states, in order.
            const std::vector<std::string> logged = ReadLines(folder.path() / (name + ".log"));
            bool prefix = logged.size() <= states.size();
            for (size_t i = 0; prefix && i < logged.size(); ++i) {
                prefix = logged[i] == states[i];
            }
            if (!prefix) {
                ++notAPrefix;
                ADD_FAILURE() << name
                              << ": the killed run passed through states the complete run did not";
            }
            // The store as a restart finds it: the last logged state, or the next one when the
            // kill fell between a commit and its log line. Nothing else.
            std::string found;
            {
                engine::LogCapture quiet;
                engine::SqlitePrefs store(folder.path() / (name + ".db"));
                found = app::CommitLog::Hex(app::CommitLog::ProgressDigest(store));
            }
            const size_t n = logged.size();
            const bool last = n > 0 ? found == logged[n - 1] : found == states[0];
            const bool next = n < states.size() && found == states[n];
            if (prefix && !last && !next) {
                ++inconsistent;
                ADD_FAILURE() << name << ": the store holds a state the complete run never had"
                              << " (after " << n << " of " << states.size() << " states)";
            }
            ++landed[std::min(n, states.size())];
            beforeFirstCommit += n <= 1 && last ? 1 : 0;
            afterLastCommit += n == states.size() ? 1 : 0;
            oneCommitLostUnlogged += next && !last ? 1 : 0;
            // The game starts on it and plays on.
            restarts.push_back(Launch(folder.path(), name, restartScript, true));
        }
        for (size_t r = 0; r < restarts.size(); ++r) {
            waitpid(restarts[r], &status, 0);
            const std::string name = "kill" + std::to_string(first + static_cast<int>(r));
            std::ifstream out(folder.path() / (name + ".restart"));
            std::string dump;
            std::getline(out, dump);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || dump.rfind("{\"time\"", 0) != 0) {
                ++restartsFailed;
                ADD_FAILURE() << name << ": the restart on the killed run's store failed";
            }
        }
    }
    // Where the kills fell: how many states of the session some kill stopped at, and the kills
    // in each quarter of the session's states.
    int statesHit = 0;
    int quarters[4] = {0, 0, 0, 0};
    for (size_t n = 0; n < landed.size(); ++n) {
        statesHit += landed[n] > 0 ? 1 : 0;
        quarters[std::min<size_t>(3, n * 4 / landed.size())] += landed[n];
    }
    std::printf(
        "crash consistency: seed %u, %d kills (%d more runs ended before their moment) over a "
        "%.2f s run (start-up %.2f s) passing through %zu states: %d "
        "inconsistent, %d not a prefix, %d restarts failed; %d before the first commit, %d after "
        "the last, %d with the last commit in the store but not yet logged; kills stopped at "
        "%d different states, by quarter of the session %d/%d/%d/%d\n",
        seed, killed, endedFirst, wallSeconds, bootSeconds, states.size(), inconsistent, notAPrefix,
        restartsFailed, beforeFirstCommit, afterLastCommit, oneCommitLostUnlogged, statesHit,
        quarters[0], quarters[1], quarters[2], quarters[3]);
    EXPECT_EQ(inconsistent, 0);
    EXPECT_EQ(restartsFailed, 0);
    EXPECT_EQ(killed, kills) << "too many runs ended before their kill";
}

}  // namespace
