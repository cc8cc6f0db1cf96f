#pragma once
// WebPrefs: the preference store in the browser's localStorage.
//
// The whole store is one localStorage value (a small JSON document) under one key, rewritten
// on every commit (the writes of one frame). localStorage writes are synchronous and kept by the
// browser across a reload and a closed tab, so a write is durable when it returns, and because one
// setItem replaces the value whole, a page killed between two writes never leaves half a save.
// Reads come from the copy in memory.
//
// A stored value that cannot be read (not JSON, or not the store's shape) is logged, kept
// aside under "<key>.unreadable" for inspection and the store starts empty; a single entry
// of an unknown kind is skipped with a warning. A write the browser refuses (storage full or
// disabled) throws PrefsError, as the desktop store does.
//
// One tab keeps the game: once the page says this tab no longer may write (the game moved to
// another tab, or the site's data was cleared while it was open), nothing more is written.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsBackend.h"

namespace engine {

class WebPrefs final : public PrefsBackend {
public:
    // Loads the store kept under `storageKey`. When the page has no localStorage at all
    // (storage refused by the browser's settings) the store is empty and every commit throws
    // PrefsError, as a full store's do: the game plays on and the player is told.
    explicit WebPrefs(std::string storageKey = "harborworks.prefs");

    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;

    // Writes the store with the batch applied as one localStorage value; when the browser
    // refuses, throws PrefsError and nothing changes (in memory or in storage).
    void Commit(const PrefsBatch& batch) override;

    // The text kept in localStorage for `values` (tests, diagnostics).
    static std::string Serialize(const std::map<std::string, PrefValue, std::less<>>& values);

private:
    void Load();

    std::string storageKey_;
    std::map<std::string, PrefValue, std::less<>> values_;
    bool refused_ = false;     // the page has no storage at all
    bool handedOver_ = false;  // this tab no longer keeps the game: commits write nothing
};

}  // namespace engine
