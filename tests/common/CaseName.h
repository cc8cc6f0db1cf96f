#pragma once
// CaseName: readable, stable names for the cases of a parameterised suite, so `ctest -R` and
// --gtest_filter can name one ("Cases/ScriptRefusals.NameTheLineAndTheReason/WaitSoon") and
// the name is the same on every build (without a name, a case is its index and CTest shows the
// parameter's raw bytes).
//
//   INSTANTIATE_TEST_SUITE_P(Cases, ScriptRefusals, ::testing::Values(...),
//                            casename::By([](const Refused& r) { return r.script; }));
//
// The text is cut into words at every character that is not a letter or a digit, each word
// capitalised ("wait -1\n" gives "WaitMinus1", "1.5" gives "1Point5", "a/b" "ASlashB"), at
// most 60 characters.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace casename {

inline std::string FromText(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (std::isalnum(c) != 0) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
            continue;
        }
        if (c == '-') {
            name += "Minus";
        } else if (c == '.') {
            name += "Point";
        } else if (c == '#') {
            name += "Hash";
        } else if (c == '/') {
            name += "Slash";
        } else if (c == '\\') {
            name += "Backslash";
        } else if (c < 0x20 && c != '\n' && c != ' ') {
            constexpr const char* kHex = "0123456789abcdef";
            name += std::string("Ctrl") + kHex[c >> 4] + kHex[c & 15];  // "\x1b" gives Ctrl1b
        }
        wordStart = true;
    }
    if (name.size() > 60) {
        name.resize(60);
    }
    return name.empty() ? std::string("Empty") : name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P from a function of the parameter that gives
// its text (a string, or anything std::string takes).
template <class Text>
auto By(Text text) {
    return [text](const auto& info) { return FromText(std::string(text(info.param))); };
}

}  // namespace casename
