/*
 * Supplies a random identifier that stays the same once stored. GetUserId prefers a non-empty
 * stored value and otherwise stores a fresh NewGuid before returning it. NewGuid calls share one
 * generator, seeded once from the system's random device. IsGuid checks form only, and GetUserId
 * does not apply it, so non-empty stored text is returned whatever its shape.
 */
#include "game/sdk/AnalyticsUserIdHelper.h"

#include <cctype>
#include <cstdint>
#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/SaveKeys.h"

namespace VornGames::Bundles::Internal {

std::string AnalyticsUserIdHelper::GetUserId() {
    const std::string_view key = SaveKeys::VORN_ANALYTICS_USER_IDENTIFIER_KEY;
    if (engine::Prefs::HasKey(key)) {
        std::string stored = engine::Prefs::GetString(key, "");
        if (!stored.empty()) {
            return stored;
        }
        engine::Log::Warning("analytics: the stored user identifier is empty; a new one is made");
    }
    const std::string id = NewGuid();
    engine::Prefs::SetString(key, id);
    return id;
}

std::string AnalyticsUserIdHelper::NewGuid() {
    // Not the game's generator: an identifier must not follow the seed of a scripted run, and
    // drawing it must not shift the game's own draws.
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint8_t bytes[16];
    // Two 64-bit draws fill the 16 bytes, lowest byte first: i = 0 fills bytes 0 to 7, i = 8 fills
    // 8 to 15.
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t draw = generator();
        for (int b = 0; b < 8; ++b) {
            bytes[i + b] = static_cast<std::uint8_t>(draw >> (8 * b));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // At two digits a byte, hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13,
        // 18 and 23, the ones IsGuid expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

bool AnalyticsUserIdHelper::IsGuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast keeps a negative char from reaching isxdigit, where it is undefined. Upper-case
        // digits pass too.
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace VornGames::Bundles::Internal
