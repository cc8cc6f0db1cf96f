#pragma once
// RecordingPrefs: a memory preference store that shows every batch to the test first. A test
// derives from it and records what it needs in OnCommit (or throws there to refuse the
// batch, which the store then does not keep).

#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsBackend.h"

class RecordingPrefs : public engine::PrefsBackend {
public:
    std::optional<int> GetInt(std::string_view key) const override { return store_.GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override {
        return store_.GetFloat(key);
    }
    std::optional<std::string> GetString(std::string_view key) const override {
        return store_.GetString(key);
    }
    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    void Commit(const engine::PrefsBatch& batch) final {
        OnCommit(batch);
        store_.Commit(batch);
    }

protected:
    virtual void OnCommit(const engine::PrefsBatch& batch) = 0;

private:
    engine::MemoryPrefs store_;
};
