#pragma once
// Amount: sums of cash that grow with play and are saved as text. Late-game sums (every floor
// at its top level, every CEO and boost, hours away) can leave the double range; an infinity
// would be saved as a text that reads back as damaged, and the player would lose the amount on
// the next launch. So every such amount stops at the largest double instead (the wallet, a
// factory's uncollected coin, the offline gain, the income totals, the mission counters).

#include <cmath>
#include <limits>
#include <string_view>

namespace Amount {

// The largest amount kept; it is written and read back exactly.
inline constexpr double kMax = std::numeric_limits<double>::max();

// `value` with an infinity brought back to +-kMax. A NaN gives `fallback`.
inline double Bound(double value, double fallback = 0.0) {
    if (std::isnan(value)) {
        return fallback;
    }
    if (std::isinf(value)) {
        return std::copysign(kMax, value);
    }
    return value;
}

// total + gain, saturating at +-kMax; a NaN sum keeps `total`.
inline double Add(double total, double gain) {
    return Bound(total + gain, Bound(total));
}

// A reward read from a table, checked where it is paid: a damaged table (a negative or
// non-finite value) pays nothing, with one error line naming the table, the row's id and
// the column, rather than taking cash or diamonds from the player.
double Reward(double value, std::string_view table, int rowId, std::string_view column);

}  // namespace Amount
