#pragma once
// WeightedDraw: the whole number 1 .. total of a weighted pick, for totals summed in 64 bits so
// that table weights up to the int maximum never overflow. Totals that fit an int draw with
// Random::Range(1, total + 1) exactly as before; larger totals from the raw random bits.

#include <cstdint>
#include <limits>

#include "engine/core/Random.h"

namespace weighted {

// A table weight as it counts in a draw: negative weights count as 0.
inline std::int64_t Weight(int cell) {
    return cell < 0 ? 0 : cell;
}

inline std::int64_t Draw(std::int64_t total) {
    if (total < std::numeric_limits<int>::max()) {
        return engine::Random::Range(1, static_cast<int>(total) + 1);
    }
    return 1 + static_cast<std::int64_t>(engine::Random::NextBits() %
                                         static_cast<std::uint64_t>(total));
}

}  // namespace weighted
