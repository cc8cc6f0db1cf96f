// The headless driver end to end: the real executable plays the scripts under tests/scenario/
// and every number of its dumps is worked out here from the shipped tables and the economy's
// formulas (cash per product 10^(floor-1) x (7 Lv + 3) x (1 + profit) x 2, a product every
// 2 / speed seconds arriving 1.5 s later, unlock and upgrade prices, offline pay at a tenth).

#include <gtest/gtest.h>
#include <algorithm>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/wait.h>

#include "DriverProcess.h"
#include "engine/data/Resources.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"

namespace {

using drivertest::RunDriver;
using drivertest::TempFolder;
using nlohmann::json;

constexpr std::int64_t kClock = 1'800'000'000;  // a fixed start, Unix seconds
constexpr int kFps = 64;                        // 1/64 s is exact in binary

std::string ReadScenario(const std::string& name) {
    std::ifstream file(std::string(HW_SCENARIO_DIR) + "/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class Scenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        RefDataMgr::Instance().InitNow();
    }

    // ---- the economy's formulas, written out again from the design
    static int GrindRate(int floor) { return RefFloor::cacheMap.Find(floor)->GrindRate; }
    static float Speed(int lv) { return RefProduceSpeed::cacheMap.Find(lv)->Speed; }
    static double Gain(int floor, int lv, float profit = 0.0f) {
        return std::pow(10.0, floor - 1) * (7 * lv + 3) * static_cast<double>(1.0f + profit) * 2.0;
    }
    static float ProductTime(int lv) { return 2.0f / Speed(lv); }
    static double Income(int floor, int lv, float profit = 0.0f) {
        return Gain(floor, lv, profit) / static_cast<double>(ProductTime(lv));
    }
    static double UnlockCost(int floor) {
        return 2.0 * std::pow(10.0, floor + 1) * (GrindRate(floor - 1) + 1);
    }
    static double UpgradeCost(int floor, int lv) {
        return std::pow(10.0, floor) * 4.0 * GrindRate(floor) * lv;
    }
    // Products of a floor opened just before `frames` frames that have arrived by then: one
    // every `each` frames, each arriving after 96 frames of its trip (1.5 s) counting its own.
    static int Arrived(int frames, int each) {
        int count = 0;
        for (int made = each; made + 95 <= frames; made += each) {
            ++count;
        }
        return count;
    }

    static const json& Floor(const json& dump, int floorId) {
        return dump["factories"][(floorId - 1) / 10]["floors"][(floorId - 1) % 10];
    }

    TempFolder folder_;
};

TEST_F(Scenario, AFirstSessionGivesTheNumbersTheDesignPredicts) {
    const auto run =
        RunDriver(ReadScenario("first_session.txt"), folder_.path() / "save.db", kClock, kFps);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 8u) << run.errors;
    const json &a = run.dumps[0], &b = run.dumps[1], &c = run.dumps[2], &d = run.dumps[3],
               &e = run.dumps[4], &f = run.dumps[5], &g = run.dumps[6], &h = run.dumps[7];

    // A: the boot went through the loading window to Main, and floor 1 opened for free.
    EXPECT_EQ(a["windows"], json({"LoadingWindow", "MainWindow", "TopDataWindow"}));
    EXPECT_EQ(a["events"], json({"minute:minute0000", "FactoryUnlock:0001", "FloorUnlock:0001"}));
    EXPECT_GE(a["time"].get<std::int64_t>(), kClock + 3) << "the loading screen shows 3 s";
    EXPECT_EQ(a["gold"], 0);
    EXPECT_EQ(Floor(a, 1)["lv"], 1);
    EXPECT_EQ(Floor(a, 1)["gain"].get<double>(), Gain(1, 1));
    EXPECT_EQ(a["secondIncome"].get<double>(), Income(1, 1));
    EXPECT_EQ(Floor(a, 2)["unlockCost"].get<double>(), UnlockCost(2));
    EXPECT_EQ(a["curWorldID"], 101);

    // B: ten seconds of the first floor, collected.
    const int each = static_cast<int>(std::ceil(ProductTime(1) * kFps));
    // Ten seconds of play, and the new-product window's closing before the collect.
    EXPECT_GE(b["time"].get<std::int64_t>() - a["time"].get<std::int64_t>(), 10);
    EXPECT_LE(b["time"].get<std::int64_t>() - a["time"].get<std::int64_t>(), 11);
    EXPECT_EQ(b["gold"].get<double>(), Arrived(10 * kFps, each) * Gain(1, 1));
    EXPECT_EQ(b["factories"][0]["coin"], 0);

    // C: the upgrade to level 2 spent exactly that.
    EXPECT_EQ(UpgradeCost(1, 1), b["gold"].get<double>());
    EXPECT_EQ(c["gold"], 0);
    EXPECT_EQ(Floor(c, 1)["lv"], 2);
    EXPECT_EQ(static_cast<float>(Floor(c, 1)["speed"].get<double>()), Speed(2));
    EXPECT_EQ(Floor(c, 1)["upgradeCost"].get<double>(), UpgradeCost(1, 2));
    EXPECT_EQ(c["secondIncome"].get<double>(), Income(1, 2));

    // D: floor 2 bought with the gift; floor 3 unaffordable, with the panel's tip.
    ASSERT_EQ(UnlockCost(2), 6000.0) << "the script gives exactly the shipped price";
    EXPECT_EQ(d["gold"], 0);
    EXPECT_EQ(Floor(d, 2)["lv"], 1);
    EXPECT_EQ(d["tips"], json({"Not much cash"}));
    EXPECT_EQ(d["events"], json({"FloorUnlock:0002"}));
    EXPECT_EQ(d["secondIncome"].get<double>(), Income(1, 2) + Income(2, 1));

    // E: floor 3's permit, a refused diamond skip, the advertisement skip, the second payment.
    ASSERT_EQ(UnlockCost(3), 60000.0) << "the script gives exactly the shipped price";
    EXPECT_EQ(e["gold"], 0);
    EXPECT_EQ(e["tips"], json({"Not much diamonds"}));
    EXPECT_EQ(e["events"], json({"ad_SkipBuildTime_Reward_Showed", "ad_SkipBuildTime_Reward_Done",
                                 "FloorUnlock:0003"}));
    EXPECT_GE(e["time"].get<std::int64_t>() - d["time"].get<std::int64_t>(), 15)
        << "the advertisement is watched to the end of its countdown";
    EXPECT_EQ(e["adEvents"], json({"ad_Total_Reward_Showed", "ad_Total_Reward_Displayed",
                                   "ad_Total_Reward_Closed", "ad_Total_Reward_Request"}));
    EXPECT_EQ(Floor(e, 3)["lv"], 1);
    EXPECT_EQ(Floor(e, 3)["startUnlockTime"], 0);
    const double threeFloors = Income(1, 2) + Income(2, 1) + Income(3, 1);
    EXPECT_EQ(e["secondIncome"].get<double>(), threeFloors);
    EXPECT_EQ(e["missions"][0]["cur"], 3);
    EXPECT_EQ(e["completeCount"], 1);

    // F: the mission's diamonds; the free first hire gives CEO 1 and its profit skill.
    const RefMission* reachThree = RefMission::cacheMap.Find(1);
    EXPECT_EQ(f["diamond"].get<double>(), reachThree->RewardValue);
    EXPECT_EQ(f["missions"][0]["dataId"], 3) << "the next idle scripted mission";
    EXPECT_EQ(f["missions"][0]["target"], RefMission::cacheMap.Find(3)->Condition);
    // Floor 2's new-product window was closed before D (it stands over the factory panel);
    // floor 3's pops in after E.
    EXPECT_EQ(e["windows"], json::array());
    EXPECT_EQ(f["windows"], json({"NewProductWindow", "MissionWindow", "CEOWindow"}));
    EXPECT_EQ(f["hireCount"], 1);
    EXPECT_EQ(f["hireCost"], 20);
    EXPECT_EQ(f["ceos"][0]["lv"], 1);
    const int skillKey = std::stoi(RefCEO::cacheMap.Find(1)->Skills);
    const float profit = RefCEOSkill::cacheMap.Find(skillKey)->Add;
    EXPECT_EQ(static_cast<float>(f["additions"]["Profits"].get<double>()), profit);
    EXPECT_EQ(Floor(f, 3)["gain"].get<double>(), Gain(3, 1, profit));
    EXPECT_EQ(Floor(f, 3)["secondIncome"].get<double>(), Income(3, 1, profit));
    // The total is cached at the last level change: a CEO does not refresh it.
    EXPECT_EQ(f["secondIncome"].get<double>(), threeFloors);

    // G: ten minutes away pay the capped 300 s at a tenth of the cached income, into the coin.
    EXPECT_EQ(g["time"].get<std::int64_t>() - f["time"].get<std::int64_t>(), 600);
    const double offline = threeFloors * 300.0 * static_cast<double>(0.1f);
    // The coin held before leaving (the second spent closing the new-product windows).
    const double before = f["factories"][0]["coin"].get<double>();
    EXPECT_GT(before, 0.0) << "the floors made coin while the advertisement played";
    EXPECT_EQ(g["factories"][0]["coin"].get<double>(), before + offline);
    EXPECT_EQ(g["windows"], json({"OfflineWindow"}));
    EXPECT_EQ(g["events"], json({"ad_Offline_BtnDisplay"}));

    // H: collected into the wallet, rounded to a whole number: the coin of G, and what the
    // floors made while the offline window closed (well under 3 s of income).
    const double atG = f["gold"].get<double>() + before + offline;
    EXPECT_GE(h["gold"].get<double>(), std::nearbyint(atG));
    EXPECT_LE(h["gold"].get<double>(), std::nearbyint(atG + 3.0 * threeFloors));
    EXPECT_EQ(h["factories"][0]["coin"], 0);
}

TEST_F(Scenario, ACrashKeepsWhatWasWrittenAndCountsTheTimeSinceTheStartAsAway) {
    const auto save = folder_.path() / "save.db";
    const auto first = RunDriver("unlock 1\nwait 20\ncrash\n", save, kClock, kFps);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // Launched again 100 s later: nothing recorded the leave, so the time since the last start
    // counts as away (below the 300 s cap).
    const auto second = RunDriver("dump\n", save, kClock + 100, kFps);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.dumps.size(), 1u);
    const json& dump = second.dumps[0];
    EXPECT_EQ(Floor(dump, 1)["lv"], 1) << "levels are written at once";
    // The coin is saved every 10 s of play: the save at 20 s holds the products that arrived.
    const int each = static_cast<int>(std::ceil(ProductTime(1) * kFps));
    const double saved = Arrived(20 * kFps, each) * Gain(1, 1);
    const double offline = Income(1, 1) * 100.0 * static_cast<double>(0.1f);
    EXPECT_EQ(dump["factories"][0]["coin"].get<double>(), saved + offline);
    EXPECT_EQ(dump["windows"],
              json({"LoadingWindow", "MainWindow", "TopDataWindow", "OfflineWindow"}));
}

TEST_F(Scenario, AQuitRecordsTheLeaveTime) {
    const auto save = folder_.path() / "save.db";
    ASSERT_EQ(RunDriver("unlock 1\nwait 30\n", save, kClock, kFps).exitCode, 0);
    // 40 s later, measured from the quit (30 s after the start): 10 s away, no window.
    const auto second = RunDriver("dump\n", save, kClock + 40, kFps);
    ASSERT_EQ(second.dumps.size(), 1u);
    const json& dump = second.dumps[0];
    const int each = static_cast<int>(std::ceil(ProductTime(1) * kFps));
    const double atQuit = Arrived(30 * kFps, each) * Gain(1, 1);
    const double offline = Income(1, 1) * 10.0 * static_cast<double>(0.1f);
    EXPECT_EQ(dump["factories"][0]["coin"].get<double>(), atQuit + offline);
    EXPECT_EQ(dump["windows"], json({"LoadingWindow", "MainWindow", "TopDataWindow"}));
}

// While floor 3's build timer runs, its panel offers only the skips: a second unlock does
// nothing, and a strict run stops there naming the line.
TEST_F(Scenario, WhileAFloorIsBuiltItsPanelOffersOnlyTheSkips) {
    const std::string session = ReadScenario("first_session.txt");
    const std::string permit = "unlock 1            # the building permit of floor 3";
    const std::size_t at = session.find(permit);
    ASSERT_NE(at, std::string::npos);
    const std::string upToPermit = session.substr(0, session.find('\n', at) + 1);
    const int line = static_cast<int>(std::count(upToPermit.begin(), upToPermit.end(), '\n')) + 1;
    const auto run =
        RunDriver(upToPermit + "unlock 1\ndump\n", folder_.path() / "save.db", kClock, kFps);
    EXPECT_EQ(run.exitCode, 3) << run.errors;
    EXPECT_NE(run.errors.find("line " + std::to_string(line) +
                              ": (no effect) floor 3 is being built: the panel offers only its "
                              "skips"),
              std::string::npos)
        << run.errors;
}

TEST_F(Scenario, AScriptWithAMistakeIsRefusedWithItsLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {ReadScenario("bad_argument.txt"),
         "line 4: upgrade needs a floor number, not \"floor-two\""},
        {"dump\nfly away\n", "line 2: unknown command \"fly\""},
        {"wait 1\n\n# fine\nupgrade 301\n", "line 4: no floor 301"},
        {"claim 3\n", "line 1: no mission slot 3"},
    };
    for (const Case& c : cases) {
        const auto run = RunDriver(c.script, folder_.path() / "save.db", kClock, kFps);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_TRUE(run.dumps.empty()) << "nothing is played: " << c.script;
    }
}

// Runs the driver without --prefs, with the user's folders pointing into `home`; returns the
// dump's gold and what it wrote on standard error.
std::pair<double, std::string> RunWithoutPrefs(const std::filesystem::path& home,
                                               const std::string& script) {
    const auto scriptFile = home / "script.txt";
    const auto errorFile = home / "stderr.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = "HOME='" + home.string() + "' XDG_DATA_HOME='" +
                                (home / "data").string() + "' '" + HW_HARBORWORKS +
                                "' headless --assets '" + HW_SOURCE_ASSETS_DIR +
                                "' --fps 4 --clock 1800000000 --script '" + scriptFile.string() +
                                "' 2>'" + errorFile.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 65536> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    std::ifstream errors(errorFile);
    std::stringstream text;
    text << errors.rdbuf();
    const auto dump = json::parse(out.substr(0, out.find('\n')));
    return {dump["gold"].get<double>(), text.str()};
}

TEST_F(Scenario, WithoutPrefsAScriptPlaysOnAFreshTemporaryStoreAndSaysSo) {
    const auto home = folder_.path() / "home";
    std::filesystem::create_directories(home);
    const auto [gold, errors] = RunWithoutPrefs(home, "give gold 1000000\ndump\n");
    EXPECT_GE(gold, 1000000.0);
    EXPECT_NE(errors.find("no --prefs given: playing on a fresh temporary store"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(std::filesystem::exists(home / "data" / "harborworks")) << "no store on disk";
    const auto [again, unused] = RunWithoutPrefs(home, "dump\n");
    EXPECT_LT(again, 1000000.0) << "the cheat gold of the first run is gone";
}

// The exit status, standard output and standard error of the driver on `--script <path>`.
struct PathRun {
    int exitCode = -1;
    std::string out;
    std::string errors;
};
PathRun RunScriptPath(const std::filesystem::path& folder, const std::string& scriptPath,
                      const std::string& moreOptions = "") {
    const auto errorFile = folder / "path_stderr.txt";
    const std::string command = std::string("'") + HW_HARBORWORKS + "' headless --assets '" +
                                HW_SOURCE_ASSETS_DIR + "' --fps 4 --clock 1800000000 --script '" +
                                scriptPath + "' " + moreOptions + " 2>'" + errorFile.string() + "'";
    PathRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 65536> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorFile);
    std::stringstream text;
    text << errors.rdbuf();
    run.errors = text.str();
    return run;
}

// A script path that names no script is refused with the reason, never an abort; a script
// saved with a byte-order mark plays.
TEST_F(Scenario, ScriptPathsThatNameNoScriptAreRefusedWithTheReason) {
    const auto folder = folder_.path();
    struct Case {
        std::string path;
        const char* said;
    };
    const Case cases[] = {
        {folder.string(), "it is a folder, not a script file"},
        {"/dev/zero", "it is longer than 4 MiB, which is no script"},
        {(folder / "missing.txt").string(), "there is no such file"},
    };
    for (const Case& c : cases) {
        const PathRun run = RunScriptPath(folder, c.path);
        EXPECT_EQ(run.exitCode, 2) << c.path << "\n" << run.errors;
        EXPECT_NE(run.errors.find("headless: cannot read the script " + c.path + ": " + c.said),
                  std::string::npos)
            << run.errors;
        EXPECT_TRUE(run.out.empty()) << c.path;
    }
    const auto bom = folder / "bom.txt";
    std::ofstream(bom, std::ios::binary) << "\xEF\xBB\xBFwait 1\ndump\n";
    const PathRun run = RunScriptPath(folder, bom.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
}

// Under a file-size limit the store's journal cannot grow: the game plays on, tells the player
// progress cannot be saved, and the store is left sound with what it held before.
TEST_F(Scenario, AFileSizeLimitTakesTheCannotBeSavedPathAsAFullDiskDoes) {
    const auto save = folder_.path() / "save.db";
    ASSERT_EQ(RunDriver("give gold 500\n", save, kClock, kFps).exitCode, 0);
    const auto errorFile = folder_.path() / "limit_stderr.txt";
    const auto scriptFile = folder_.path() / "limit.txt";
    std::ofstream(scriptFile) << "give gold 1000\nwait 5\ndump\n";
    const std::string command = "ulimit -f 1; '" + std::string(HW_HARBORWORKS) +
                                "' headless --assets '" + HW_SOURCE_ASSETS_DIR + "' --prefs '" +
                                save.string() + "' --fps 4 --clock " + std::to_string(kClock + 60) +
                                " --script '" + scriptFile.string() + "' 2>'" + errorFile.string() +
                                "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 65536> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto dump = nlohmann::json::parse(out.substr(0, out.find('\n')));
    EXPECT_NE(dump["tips"].dump().find("Progress cannot be saved right now"), std::string::npos)
        << dump["tips"].dump();
    EXPECT_GE(dump["gold"].get<double>(), 1500.0) << "play goes on with the session's cash";

    const auto after = RunDriver("dump\n", save, kClock + 120, kFps);
    ASSERT_EQ(after.exitCode, 0) << after.errors;
    ASSERT_EQ(after.dumps.size(), 1u);
    EXPECT_EQ(after.dumps[0]["gold"].get<double>(), 500.0) << "what was saved before is kept";
}

// A device named as the saved game: the game plays on a store in memory and makes no file in
// the device's folder (the events store beside the saved game included).
TEST_F(Scenario, ADeviceNamedAsTheSavedGameGetsNoFilesBesideIt) {
    const std::filesystem::path device = "/dev/null";
    const auto script = folder_.path() / "device.txt";
    std::ofstream(script) << "give gold 10\ndump\n";
    const PathRun run = RunScriptPath(folder_.path(), script.string(), "--prefs /dev/null");
    std::vector<std::filesystem::path> made;
    for (const char* suffix : {".events", "-wal", "-shm", ".events-wal", ".events-shm"}) {
        const std::filesystem::path beside = device.string() + suffix;
        if (std::filesystem::exists(beside)) {
            made.push_back(beside);
            std::filesystem::remove(beside);
        }
    }
    EXPECT_TRUE(made.empty()) << made.front();
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("/dev/null is not a regular file"), std::string::npos) << run.errors;
}

TEST_F(Scenario, LongWaitsReportTheirProgressOnStandardError) {
    // At 4 frames a second, 15 minutes are 3600 frames: more than ten minutes, so it reports.
    const auto home = folder_.path() / "home";
    std::filesystem::create_directories(home);
    const auto [gold, errors] = RunWithoutPrefs(home, "wait 900\ndump\n");
    EXPECT_NE(errors.find("line 1: wait 10% (360 of 3600 frames)"), std::string::npos) << errors;
    EXPECT_NE(errors.find("line 1: wait 100% (3600 of 3600 frames)"), std::string::npos) << errors;
    const auto [quiet, shortErrors] = RunWithoutPrefs(home, "wait 60\ndump\n");
    EXPECT_EQ(shortErrors.find("% ("), std::string::npos) << shortErrors;
}

}  // namespace
