#pragma once
// PrefsBackend: where the preference store keeps its values. One implementation per storage
// (SQLite file, memory, the browser's storage).
//
// A backend answers reads and applies batches of writes: Commit gets everything the game
// wrote since the last commit (one frame, or one player action) and must store all of it or
// none of it. The game never sees half a batch after a crash.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prefs/PrefsBatch.h"

namespace engine {

// The kind a key holds; a key holds one kind at a time (writing another kind replaces it).
// The numbers are stored in files: never renumber them.
enum class PrefKind { Int = 1, Float = 2, String = 3 };

// "an int", "a float", "a string": for log lines.
constexpr const char* PrefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "an int";
        case PrefKind::Float:
            return "a float";
        case PrefKind::String:
            return "a string";
    }
    return "an unknown kind of";
}

// The kind of a value (PrefValue holds int, float, string in that order).
inline PrefKind KindOf(const PrefValue& value) {
    return static_cast<PrefKind>(value.index() + 1);
}
template <typename T>
constexpr PrefKind KindOf() {
    return std::is_same_v<T, int>     ? PrefKind::Int
           : std::is_same_v<T, float> ? PrefKind::Float
                                      : PrefKind::String;
}

// The log line of a key read as another kind than it holds (a store written by another build
// or edited by hand): the caller gets its default.
inline std::string KindMismatchLine(std::string_view key, PrefKind stored, PrefKind asked) {
    return "prefs: key \"" + std::string(key) + "\" holds " + PrefKindName(stored) +
           " value where " + PrefKindName(asked) + " is read; using the default";
}

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Empty when the key is absent or holds another kind (the caller then uses its default).
    virtual std::optional<int> GetInt(std::string_view key) const = 0;
    virtual std::optional<float> GetFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    // True when the key holds a value of any kind.
    virtual bool HasKey(std::string_view key) const = 0;

    // Stores the whole batch durably, or nothing of it, before returning. A batch the store
    // refuses (locked, full, read-only, I/O error) throws PrefsError with a message that says
    // why; the store is then unchanged.
    virtual void Commit(const PrefsBatch& batch) = 0;

    // One-write batches, for tools and tests that use a backend directly.
    void SetInt(std::string_view key, int value) { CommitOne(key, value); }
    void SetFloat(std::string_view key, float value) { CommitOne(key, value); }
    void SetString(std::string_view key, std::string_view value) {
        CommitOne(key, std::string(value));
    }
    // Removing an absent key does nothing.
    void DeleteKey(std::string_view key) { CommitOne(key, std::nullopt); }
    void DeleteAll() {
        PrefsBatch batch;
        batch.deleteAll = true;
        Commit(batch);
    }

private:
    void CommitOne(std::string_view key, std::optional<PrefValue> value) {
        PrefsBatch batch;
        batch.writes.emplace(std::string(key), std::move(value));
        Commit(batch);
    }
};

}  // namespace engine
