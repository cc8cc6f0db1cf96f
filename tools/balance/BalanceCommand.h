#pragma once
// BalanceCommand: `harborworks balance`: runs the simulator with the command line's settings,
// writes the report and prints where it went and the milestones.

#include "app/CommandLine.h"

namespace balance {

// Exit code: 0 written, 1 the run or the report failed.
int RunBalanceCommand(const app::Options& options);

}  // namespace balance
