/*
 * Turns a "WxH" text into a window size, assigning the outputs only once both numbers have passed
 * every check.
 */
#include "engine/platform/WindowOptions.h"

#include <charconv>

namespace engine {

bool WindowOptions::ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    int w = 0;
    int h = 0;
    auto parse = [](std::string_view part, int& out) {
        const char* end = part.data() + part.size();
        auto [ptr, ec] = std::from_chars(part.data(), end, out);
        // Requiring ptr to reach the end rejects trailing characters: "540x960x2" splits at the
        // first x, and parsing "960x2" stops at the second.
        return ec == std::errc() && ptr == end;
    };
    if (!parse(text.substr(0, x), w) || !parse(text.substr(x + 1), h)) {
        return false;
    }
    if (w < 64 || h < 64 || w > 8192 || h > 8192) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace engine
