/*
 * Converts window and animation kinds to and from text. Each enumeration has one name table whose
 * index is the enumerator's value, so the tables must keep the enumerators' order. Both parsers
 * share one lookup and leave `out` untouched on failure.
 */
#include "game/ui/WindowType.h"

#include <array>
#include <charconv>

namespace {

constexpr std::array<std::string_view, 4> kWindowTypes = {"Normal", "Modal", "Tips", "System"};
constexpr std::array<std::string_view, 6> kAnimTypes = {"None",  "Position",      "Scale",
                                                        "Alpha", "ScaleAndAlpha", "Custom"};

// Tries exact, case-sensitive names first, then a number that must fill the whole text and index
// the table. With the four window types, "Modal" and "1" both give 1, while "4", "-1" and "1x" are
// refused.
template <std::size_t N>
bool ParseIndex(std::string_view text, const std::array<std::string_view, N>& names, int& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            out = static_cast<int>(i);
            return true;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value >= static_cast<int>(N)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

std::string EnumName(WindowType type) {
    const auto i = static_cast<std::size_t>(type);
    // A value beyond the table comes back as digits, so 7 gives "7".
    return i < kWindowTypes.size() ? std::string(kWindowTypes[i]) : std::to_string(i);
}

std::string EnumName(OpenAnimType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kAnimTypes.size() ? std::string(kAnimTypes[i]) : std::to_string(i);
}

bool ParseWindowType(std::string_view text, WindowType& out) {
    int index = 0;
    if (!ParseIndex(text, kWindowTypes, index)) {
        return false;
    }
    out = static_cast<WindowType>(index);
    return true;
}

bool ParseOpenAnimType(std::string_view text, OpenAnimType& out) {
    int index = 0;
    if (!ParseIndex(text, kAnimTypes, index)) {
        return false;
    }
    out = static_cast<OpenAnimType>(index);
    return true;
}
