#include "engine/prefs/MemoryPrefs.h"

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
    return std::nullopt;
}

void MemoryPrefs::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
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

void MemoryPrefs::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void MemoryPrefs::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool MemoryPrefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPrefs::DeleteAll() {
    values_.clear();
}

}  // namespace engine
