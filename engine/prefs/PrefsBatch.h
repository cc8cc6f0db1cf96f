#pragma once
// PrefsBatch: the writes the preference store collected since its last commit, handed to the
// backend in one piece. A backend applies a batch whole or not at all.
//
// `writes` holds each key once, with its newest value; an empty value removes the key. When
// `deleteAll` is set, every key of the store goes first and `writes` follows.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A value of one of the three kinds a key can hold.
using PrefValue = std::variant<int, float, std::string>;

struct PrefsBatch {
    bool deleteAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> writes;

    bool empty() const { return !deleteAll && writes.empty(); }
    void clear() {
        deleteAll = false;
        writes.clear();
    }
};

}  // namespace engine
