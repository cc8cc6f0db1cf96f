/*
 * Decodes HTML hex colour text: the leading # and the digit count are checked first, then one or
 * two digits are read per channel. The result is assigned only after the last digit has passed,
 * which keeps `out` untouched on failure.
 */
#include "engine/core/Color.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') {
        return false;
    }
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return false;
    }
    // Short forms repeat each digit ("#F80" is "#FF8800").
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha keeps this 1 when the text has 3 or 6 digits, since only three channels are then read.
    float value[4] = {1, 1, 1, 1};
    for (size_t c = 0; c < channels; ++c) {
        int byte = 0;
        if (shortForm) {
            const int v = HexDigit(digits[c]);
            if (v < 0) {
                return false;
            }
            // v * 17 is v * 16 + v, the digit doubled: 8 gives 136 (0x88) and F gives 255.
            byte = v * 17;
        } else {
            const int hi = HexDigit(digits[2 * c]);
            const int lo = HexDigit(digits[2 * c + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            byte = hi * 16 + lo;
        }
        value[c] = static_cast<float>(byte) / 255.0f;
    }
    out = {value[0], value[1], value[2], value[3]};
    return true;
}

}  // namespace engine
