#pragma once
// WebPrefs: the preference store in the browser's localStorage.
//
// The whole store is one localStorage value (a small JSON document) under one key, rewritten
// on every write. localStorage writes are synchronous and kept by the browser across a
// reload and a closed tab, so a write is durable when it returns, and because one setItem
// replaces the value whole, a page killed between two writes never leaves half a save.
// Reads come from the copy in memory.
//
// A stored value that cannot be read (not JSON, or not the store's shape) is logged, kept
// aside under "<key>.unreadable" for inspection and the store starts empty; a single entry
// of an unknown kind is skipped with a warning. A write the browser refuses (storage full or
// disabled) throws PrefsError, as the desktop store does.

#include <map>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

class WebPrefs final : public PrefsBackend {
public:
    // Loads the store kept under `storageKey`. Throws PrefsError when the page has no
    // localStorage (storage disabled by the browser's settings).
    explicit WebPrefs(std::string storageKey = "harborworks.prefs");

    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // The store as it is written to localStorage (tests, diagnostics).
    std::string Serialize() const;

private:
    struct Entry {
        PrefKind kind = PrefKind::Int;
        int i = 0;
        float f = 0.0f;
        std::string s;
    };

    void Load();
    // Writes the whole store; throws PrefsError when the browser refuses.
    void Commit() const;
    // Changes one key and commits; on refusal the key is put back as it was, so memory never
    // claims a value the storage does not hold.
    void Put(std::string_view key, Entry entry);

    std::string storageKey_;
    std::map<std::string, Entry, std::less<>> values_;
};

}  // namespace engine
