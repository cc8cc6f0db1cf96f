#pragma once
// CurrencyType: the two currencies a reward can be paid in, for windows and effects that show
// or fly one (ShowFlyCoin carries it).

#include <string_view>

enum class CurrencyType : int {
    Cash = 0,
    Diamond = 1,
};

// "Cash" / "Diamond"; "" for another value.
constexpr std::string_view EnumName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Cash:
            return "Cash";
        case CurrencyType::Diamond:
            return "Diamond";
    }
    return {};
}
