/*
 * Keeps the values in a map of variants, where the alternative held decides which getter can read
 * a key. The typed getters share one template, and Commit is the only method that changes the map.
 */
#include "engine/prefs/MemoryPrefs.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

template <typename T>
std::optional<T> MemoryPrefs::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return *value;
    }
    // Kinds are not converted: a key holding the int 5 read through GetFloat logs this line and
    // reads as absent.
    Log::Error(KindMismatchLine(key, KindOf(it->second), KindOf<T>()));
    return std::nullopt;
}

std::optional<int> MemoryPrefs::GetInt(std::string_view key) const {
    return Get<int>(key);
}
std::optional<float> MemoryPrefs::GetFloat(std::string_view key) const {
    return Get<float>(key);
}
std::optional<std::string> MemoryPrefs::GetString(std::string_view key) const {
    return Get<std::string>(key);
}

bool MemoryPrefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPrefs::Commit(const PrefsBatch& batch) {
    // Clearing comes first so that the writes carried by the same batch survive it.
    if (batch.deleteAll) {
        values_.clear();
    }
    for (const auto& [key, value] : batch.writes) {
        // An empty optional marks a deletion; deleting an absent key does nothing.
        if (!value) {
            if (auto it = values_.find(key); it != values_.end()) {
                values_.erase(it);
            }
        } else if (auto it = values_.find(key); it != values_.end()) {
            // Assigning the whole variant lets a key change kind.
            it->second = *value;
        } else {
            values_.emplace(key, *value);
        }
    }
}

}  // namespace engine
