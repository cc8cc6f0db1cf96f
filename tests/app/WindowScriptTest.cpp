// The QA script in the game window (harborworks --script, under Xvfb): like headless it plays on
// a fresh temporary store unless --prefs is given and takes --seed and --strict, and a SIGTERM
// (a test harness or the desktop ending it) quits the game cleanly: the script stops, the exit
// status is 0.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DriverProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowScript, PlaysOnATemporaryStoreAndEndsCleanlyOnSigterm) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no xvfb-run";
    }
    drivertest::TempFolder folder;
    const fs::path home = folder.path() / "home";
    fs::create_directories(home);
    const fs::path script = folder.path() / "script.txt";
    std::ofstream(script) << "give gold 5\ndump\nwait 86400\ndump\n";
    const fs::path pidFile = folder.path() / "pid";
    const fs::path out = folder.path() / "out.txt";
    const fs::path err = folder.path() / "err.txt";
    // The game runs under a shell that notes its process id and hands back its exit status.
    const std::string game = std::string("'") + HW_HARBORWORKS + "' --script '" + script.string() +
                             "' --hidden --seed 5 --strict --assets '" + HW_SOURCE_ASSETS_DIR +
                             "' >'" + out.string() + "' 2>'" + err.string() + "' & echo $! >'" +
                             pidFile.string() + "'; wait $!";
    const std::string homeVar = "HOME=" + home.string();
    const std::string dataVar = "XDG_DATA_HOME=" + (home / "data").string();
    // The window's system libraries (GL, D-Bus) keep allocations past exit, which a sanitized
    // build would report as leaks of the game's.
    std::vector<std::string> args = {
        "/usr/bin/env", homeVar, dataVar, "ASAN_OPTIONS=detect_leaks=0", "xvfb-run", "-a",
        "sh",           "-c",    game};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t runner = -1;
    ASSERT_EQ(posix_spawn(&runner, argv[0], nullptr, nullptr, argv.data(), environ), 0);

    // Once the first dump is out the script is in its day-long wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (ReadAll(out).find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const pid_t gamePid = static_cast<pid_t>(std::atoi(ReadAll(pidFile).c_str()));
    ASSERT_GT(gamePid, 0);
    ASSERT_NE(ReadAll(out).find('\n'), std::string::npos) << ReadAll(err);
    ASSERT_EQ(kill(gamePid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(runner, &status, 0), runner);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadAll(err);

    const std::string errors = ReadAll(err);
    EXPECT_NE(errors.find("no --prefs given: playing on a fresh temporary store"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("line 3: the window was closed: the game has quit and the script ends"),
              std::string::npos)
        << errors;
    const std::string dumps = ReadAll(out);
    EXPECT_EQ(std::count(dumps.begin(), dumps.end(), '\n'), 1) << "the last dump is not played";
    EXPECT_FALSE(fs::exists(home / "data" / "harborworks")) << "nothing reached a real save";
}

}  // namespace
