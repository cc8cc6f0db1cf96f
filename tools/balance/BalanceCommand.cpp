/*
 * Turns the command line's options into one simulator run, has the result written to disk and
 * prints a short summary, passing on a failed run or report as exit code 1.
 */
#include "tools/balance/BalanceCommand.h"

#include <cstdio>

#include "tools/balance/BalanceReport.h"
#include "tools/balance/BalanceRun.h"

namespace balance {

int RunBalanceCommand(const app::Options& options) {
    BalanceSettings settings;
    settings.hours = options.hours;
    // A policy text that matches neither name falls through to plain greedy, without a message
    // here.
    settings.policy = options.policy == "greedy-ads"      ? Policy::GreedyAds
                      : options.policy == "greedy-boosts" ? Policy::GreedyBoosts
                                                          : Policy::Greedy;
    settings.fps = options.fps;
    settings.seed = options.seed.value_or(1);
    const BalanceResult result = Simulate(settings);
    // An empty sample list counts as a failed run, so no report is written for it.
    if (result.samples.empty()) {
        return 1;
    }
    if (!BalanceReport::Write(result, options.outDir)) {
        return 1;
    }
    std::printf("balance: %s of play in %.1f s; report in %s/report.md\n",
                FormatDuration(result.playedSeconds).c_str(), result.wallSeconds,
                options.outDir.c_str());
    for (const auto& [id, at] : result.worldCompleted) {
        std::printf("  world %d complete at %s\n", id, FormatDuration(at).c_str());
    }
    return 0;
}

}  // namespace balance
