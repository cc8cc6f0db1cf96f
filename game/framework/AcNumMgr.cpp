#include "game/framework/AcNumMgr.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "game/framework/NumberText.h"

namespace {

AcNumMgr::UnitTable& Units() {
    static AcNumMgr::UnitTable table;
    return table;
}

// Infinite or NaN amounts cannot be divided down (an infinite one would never get below the
// limit); they are shown as their plain text.
bool IsShowable(double num) {
    if (std::isfinite(num)) {
        return true;
    }
    engine::Log::Warning("AcNumMgr: amount " + NumberText::ToText(num) + " cannot be shortened");
    return false;
}

}  // namespace

std::string AcNumMgr::ACNum(double num, bool getFloat, int unitCount) {
    if (!IsShowable(num)) {
        return NumberText::ToText(num);
    }
    const double limit = std::pow(10.0, unitCount);
    if (num < limit) {
        return NumberText::Format(num, getFloat ? "#0.0" : "#0");
    }
    int k = 0;
    do {
        num /= 1000.0;
        ++k;
    } while (num >= limit && num > 0.0);

    const char* pattern = "#0";
    if (num < 100.0) {
        pattern = "#0.00";
    } else {
        // First decimal digit, by truncation: 123100 / 1000 is a hair below 123.1, so it is 0.
        const double firstDecimal = std::trunc((num - std::trunc(num)) * 10.0);
        if (firstDecimal > 0.0) {
            pattern = "#0.0";
        }
    }
    std::string text = NumberText::Format(num, pattern);
    if (pattern[2] != '\0') {
        // Drop trailing zeros, and the point when nothing is left after it.
        while (text.size() > 1) {
            const char last = text.back();
            if (last == '0') {
                text.pop_back();
                continue;
            }
            if (last < '0' || last > '9') {
                text.pop_back();
            }
            break;
        }
    }
    return text + GetUnit(k);
}

std::string AcNumMgr::ACNumToRound(double num, int unitCount) {
    if (!IsShowable(num)) {
        return NumberText::ToText(num);
    }
    const double limit = std::pow(10.0, unitCount);
    int k = 0;
    while (num >= limit && num > 0.0) {
        num /= 1000.0;
        ++k;
    }
    return NumberText::Format(num, "0") + GetUnit(k);
}

std::string AcNumMgr::GetUnit(int units) {
    const UnitTable& table = Units();
    const int count = table.count ? table.count() : 0;
    if (units > 0 && units < count && table.part) {
        return table.part(units - 1);
    }
    return {};
}

void AcNumMgr::SetUnitTable(UnitTable table) {
    Units() = std::move(table);
}
