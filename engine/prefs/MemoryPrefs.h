#pragma once
// MemoryPrefs: a preference store that lives only as long as the process (tests, tools, and
// the fallback when no store was installed). Never refuses a write.

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

class MemoryPrefs final : public PrefsBackend {
public:
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    // The alternative held is the key's kind.
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    std::optional<T> Get(std::string_view key) const;
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
