#include "game/model/Amount.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace Amount {

double Reward(double value, std::string_view table, int rowId, std::string_view column) {
    if (value >= 0.0) {
        return Bound(value);  // an end-game income times a count may pass the double range
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    engine::Log::Error(std::string(table) + " table, row " + std::to_string(rowId) + ", column " +
                       std::string(column) + ": a reward of " + text +
                       " is below 0; nothing is paid");
    return 0.0;
}

}  // namespace Amount
