#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: fast, small, well distributed, and reproducible on
// every platform (std::uniform_*_distribution is not specified bit-exactly across libraries).
struct Generator {
    std::uint64_t s[4];

    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(std::uint64_t seed) {
        for (auto& word : s) {
            word = SplitMix(seed);
        }
    }
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& State() {
    static Generator generator = [] {
        Generator g{};
        g.Seed(0x4861726226F72ull);
        return g;
    }();
    return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    State().Seed(seed);
}

std::uint64_t Random::NextBits() {
    return State().Next();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits = NextBits();
    while (bits >= limit) {
        bits = NextBits();
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    const auto bits = static_cast<std::uint32_t>(NextBits() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding can carry min + (max - min) * 1 a step past max; the range is closed.
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(v, lo, hi);
}

}  // namespace engine
