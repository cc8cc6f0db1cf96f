/*
 * Turns cell text into numbers or nothing, without throwing, so callers choose the default and the
 * message. Both parsers normalise a leading plus, then demand that the whole text is consumed.
 * Trim works on views and copies nothing, so its result lives only as long as the caller's text.
 */
#include "game/refdata/CellParse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// from_chars takes no leading '+'; a sign may not be followed by another sign.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and a lone "+" keep their plus and so fail to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

std::string_view CellParse::Trim(std::string_view text) {
    // The no-break space (U+00A0, C2 A0 in UTF-8) that spreadsheets put in cells counts too.
    constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
    // Loops over both kinds of blank because they can alternate, as in a space, a no-break space
    // and another space.
    while (true) {
        if (!text.empty() && IsSpace(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(kNoBreakSpace)) {
            text.remove_prefix(kNoBreakSpace.size());
        } else {
            break;
        }
    }
    while (true) {
        if (!text.empty() && IsSpace(text.back())) {
            text.remove_suffix(1);
        } else if (text.ends_with(kNoBreakSpace)) {
            text.remove_suffix(kNoBreakSpace.size());
        } else {
            break;
        }
    }
    return text;
}

std::optional<int> CellParse::Int(std::string_view text) {
    text = DropPlus(text);
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use: "2.5" yields 2 with ptr at the ".",
    // which is refused here.
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> CellParse::Float(std::string_view text) {
    text = DropPlus(text);
    if (text.empty()) {
        return std::nullopt;
    }
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars itself accepts "inf" and "nan", so the finite check is what refuses them.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
