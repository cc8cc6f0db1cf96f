#pragma once
// Numbered: the key (or value) "<prefix><number>" of the stores' many-keys tests.

#include <string>

namespace engine::test {

// Spelled out because g++ 12 at -O2 warns falsely (-Wrestrict) on a short literal +
// std::to_string.
inline std::string Numbered(const char* prefix, long number) {
    std::string key = prefix;
    key += std::to_string(number);
    return key;
}

}  // namespace engine::test
