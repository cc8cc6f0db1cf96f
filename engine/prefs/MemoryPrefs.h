#pragma once
// MemoryPrefs: a preference store that lives only as long as the process (tests, tools, and
// the fallback when no store could be opened). Never refuses a batch.

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

class MemoryPrefs final : public PrefsBackend {
public:
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    void Commit(const PrefsBatch& batch) override;

private:
    template <typename T>
    std::optional<T> Get(std::string_view key) const;

    // The alternative held is the key's kind.
    std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace engine
