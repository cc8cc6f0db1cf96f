#pragma once
// BalanceReport: writes a simulator run as DIR/report.md (targets, milestones of every world,
// factory and floor, cash, income and diamonds hour by hour) and DIR/progress.svg (income and
// cash on a log scale over play time, world boundaries marked).

#include <filesystem>
#include <string>

#include "tools/balance/BalanceRun.h"

namespace balance {

class BalanceReport {
public:
    // False (with a log line) when the folder or a file cannot be written.
    static bool Write(const BalanceResult& result, const std::filesystem::path& dir);
    static std::string Markdown(const BalanceResult& result, const std::string& svgName);
    static std::string Svg(const BalanceResult& result);
};

}  // namespace balance
