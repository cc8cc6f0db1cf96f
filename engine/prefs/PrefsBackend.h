#pragma once
// PrefsBackend: where the preference store keeps its values. One implementation per storage
// (SQLite file, memory, later the browser's storage).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The kind a key holds; a key holds one kind at a time (writing another kind replaces it).
// The numbers are stored in files: never renumber them.
enum class PrefKind { Int = 1, Float = 2, String = 3 };

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Empty when the key is absent or holds another kind (the caller then uses its default).
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;

    // Each Set is durable when it returns; a refused write throws PrefsError.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // True when the key holds a value of any kind.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removing an absent key does nothing; a refused removal throws PrefsError.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace engine
