#pragma once
// Random: the engine's one uniform random generator, seedable for tests and replays.
//
// Ranges follow the usual engine conventions: the integer range excludes its maximum, the
// float range includes both ends. All game randomness goes through here.

#include <cstdint>

namespace engine {

class Random {
public:
    // Restarts the sequence; the same seed gives the same numbers.
    static void InitState(std::uint64_t seed);

    // A whole number in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty (max <= min).
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive]; the ends may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
    // A uniform 64-bit word, for code that needs raw bits.
    static std::uint64_t NextBits();
};

}  // namespace engine
