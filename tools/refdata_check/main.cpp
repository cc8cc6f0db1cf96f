// refdata_check: loads the reference tables and lists every problem the game's code would
// trip over, then the economy's extremes. Exit status 1 when a problem is found.
//
//   refdata_check [assets-folder]     (default: the repository's assets/)
//   refdata_check --help

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/refdata/EconomyBounds.h"
#include "game/refdata/RefDataCheck.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefTask.h"

namespace {

// Also printed after the message on bad usage, so the exit statuses listed here have to stay in
// step with the returns in main.
constexpr const char* kUsage =
    "usage: refdata_check [ASSETS_FOLDER]\n"
    "  Loads the reference tables of ASSETS_FOLDER (default: the repository's assets/), lists\n"
    "  every problem the game would trip over and the economy's extremes.\n"
    "  Exit status: 0 when the tables are sound, 1 when a problem is found, 2 on bad usage.\n";

}  // namespace

// Works in a fixed order: arguments, asset root, tables, checks, then the economy figures. The
// figures are printed even when problems were found, and only the problem count decides between
// status 0 and 1.
int main(int argc, char** argv) {
    // Help is recognised only as the first argument, and anything after it is ignored.
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // With too many arguments the second one is named, even if the first looks like an option. An
    // empty argument passes this test and is refused by the folder check.
    if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
        std::fprintf(stderr, "refdata_check: %s: %s\n%s",
                     argc > 2 ? "too many arguments" : "unknown option",
                     argc > 2 ? argv[2] : argv[1], kUsage);
        return 2;
    }
    // A path to a plain file is refused as well. Only a folder given by the user is tested, not
    // the built-in default.
    if (argc > 1 && !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "refdata_check: no assets folder at %s\n", argv[1]);
        return 2;
    }
    // The root has to be set before the first table is loaded, since it decides which assets
    // folder is read.
    engine::Resources::SetRoot(argc > 1 ? argv[1] : HW_SOURCE_ASSETS_DIR);
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // table errors still show

    RefDataMgr::Instance().InitNow();
    RefDataMgr::Instance().LoadGeneric(RefSign::cacheMap);
    RefDataMgr::Instance().LoadGeneric(RefTask::cacheMap);

    const auto problems = RefDataCheck::Run();
    for (const auto& problem : problems) {
        std::printf("problem: %s\n", problem.c_str());
    }
    // Cautions are printed for the reader only; they do not affect the count or the exit status.
    for (const auto& caution : RefDataCheck::Cautions()) {
        std::printf("caution: %s\n", caution.c_str());
    }

    std::printf("%s\n", RefDataCheck::Ceiling().Explain().c_str());
    const EconomyBounds b = EconomyBounds::Compute();
    // A floor of 0 means the figure belongs to no single floor, so none is named. The text is
    // printed with an explicit length because a string_view need not end in a null, and is padded
    // to 36 columns to line up the values.
    const auto show = [](std::string_view what, double value, int floor) {
        if (floor > 0) {
            std::printf("  %-36.*s %.4g (floor %d)\n", static_cast<int>(what.size()), what.data(),
                        value, floor);
        } else {
            std::printf("  %-36.*s %.4g\n", static_cast<int>(what.size()), what.data(), value);
        }
    };
    std::printf("extremes (floors at level 25, CEOs at level 5, taps and speed boost):\n");
    show("gain per product", b.maxGain, b.maxGainFloor);
    show("upgrade price", b.maxUpgradeCost, b.maxUpgradeCostFloor);
    show("unlock price", b.maxUnlockCost, b.maxUnlockCostFloor);
    show("floor income per second", b.maxFloorIncome, b.maxFloorIncomeFloor);
    show("total income per second", b.maxTotalIncome, 0);
    show("time warp", b.maxTimeWarp, 0);
    show("cash spin", b.maxSpinCash, 0);
    show("earn mission target", b.maxMissionTarget, 0);
    show("offline window offer", b.maxOfflineOffer, 0);
    show("offline reward, every boost", b.maxOfflineReward, 0);
    show("offline cap, seconds", b.maxOfflineSeconds, 0);
    show("skip of the longest build, diamonds", b.maxSkipDiamonds, 0);
    // The profit figure is a bonus on top of 1, so 0.5 prints as x1.5; the price and time factors
    // are printed as they are.
    std::printf("CEO factors: profit x%.3g, price x%.3g..x%.3g, build time x%.3g..x%.3g\n",
                1.0 + b.maxProfits, b.minPriceFactor, b.maxPriceFactor, b.minTimeFactor,
                b.maxTimeFactor);
    std::printf("%zu problem(s)\n", problems.size());
    // Returns 1 rather than the count, because POSIX systems keep only the low eight bits of a
    // status and 256 problems would read as success.
    return problems.empty() ? 0 : 1;
}
