#include "engine/prefs/Prefs.h"

#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/PrefsBackend.h"

namespace engine {
namespace {

using Writes = decltype(PrefsBatch::writes);

struct State {
    std::unique_ptr<PrefsBackend> backend;
    PrefsBatch pending;
    // What committed batches leave behind, kept for the next frames' writes: map nodes (with
    // their key's buffer) and the buffers of string values, so a frame that writes the same
    // keys as the frames before it allocates nothing.
    std::vector<Writes::node_type> spareNodes;
    std::vector<std::string> spareStrings;
    bool failing = false;
    std::int64_t nextRetryMs = 0;
    Prefs::StatusListener statusListener;
    std::function<void()> commitListener;
};

State& Store() {
    static State state;
    return state;
}

// What the pending writes say about a key: `known` is false when the backend must answer;
// otherwise the result is the pending value, or null for a key that is now absent.
const PrefValue* Pending(std::string_view key, bool& known) {
    const PrefsBatch& pending = Store().pending;
    if (auto it = pending.writes.find(key); it != pending.writes.end()) {
        known = true;
        return it->second ? &*it->second : nullptr;
    }
    known = pending.deleteAll;  // every key was removed since the last commit
    return nullptr;
}

template <typename T>
std::optional<T> PendingAs(std::string_view key, bool& known) {
    const PrefValue* value = Pending(key, known);
    if (value != nullptr) {
        if (const T* typed = std::get_if<T>(value)) {
            return *typed;
        }
        Log::Error(KindMismatchLine(key, KindOf(*value), KindOf<T>()));
    }
    return std::nullopt;
}

// The pending value of a key, made (from a spare node when there is one) if the key has none.
std::optional<PrefValue>& Slot(std::string_view key) {
    State& s = Store();
    Writes& writes = s.pending.writes;
    if (auto it = writes.find(key); it != writes.end()) {
        return it->second;
    }
    if (s.spareNodes.empty()) {
        return writes.emplace(std::string(key), std::nullopt).first->second;
    }
    Writes::node_type node = std::move(s.spareNodes.back());
    s.spareNodes.pop_back();
    node.key().assign(key.data(), key.size());
    return writes.insert(std::move(node)).position->second;
}

// Empties a slot, keeping a string value's buffer for a later string.
void Release(std::optional<PrefValue>& slot) {
    if (slot) {
        if (auto* text = std::get_if<std::string>(&*slot)) {
            Store().spareStrings.push_back(std::move(*text));
        }
        slot.reset();
    }
}

// Forgets the pending writes, keeping their nodes for the next ones.
void ClearPending() {
    State& s = Store();
    Writes& writes = s.pending.writes;
    while (!writes.empty()) {
        s.spareNodes.push_back(writes.extract(writes.begin()));
    }
    s.pending.deleteAll = false;
}

void CommitFailed(const std::string& reason) {
    State& s = Store();
    s.nextRetryMs = Clock::NowUtcMilliseconds() + Prefs::retryIntervalMs;
    if (s.failing) {
        return;  // said once per spell of failures
    }
    s.failing = true;
    Log::Error("Saved game: progress cannot be saved right now (" + reason +
               "); playing on with the values in memory, retrying every " +
               std::to_string(Prefs::retryIntervalMs / 1000) + " s");
    if (s.statusListener) {
        s.statusListener(true, reason);
    }
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    bool known = false;
    if (auto value = PendingAs<int>(key, known); known) {
        return value.value_or(defaultValue);
    }
    return Backend().GetInt(key).value_or(defaultValue);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    bool known = false;
    if (auto value = PendingAs<float>(key, known); known) {
        return value.value_or(defaultValue);
    }
    return Backend().GetFloat(key).value_or(defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    bool known = false;
    std::optional<std::string> value = PendingAs<std::string>(key, known);
    if (!known) {
        value = Backend().GetString(key);
    }
    if (value) {
        return std::move(*value);
    }
    return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    std::optional<PrefValue>& slot = Slot(key);
    Release(slot);
    slot.emplace(std::in_place_type<int>, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    std::optional<PrefValue>& slot = Slot(key);
    Release(slot);
    slot.emplace(std::in_place_type<float>, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    std::optional<PrefValue>& slot = Slot(key);
    if (slot) {
        if (auto* text = std::get_if<std::string>(&*slot)) {
            text->assign(value.data(), value.size());  // the buffer it has
            return;
        }
    }
    std::string text;
    State& s = Store();
    if (!s.spareStrings.empty()) {
        text = std::move(s.spareStrings.back());
        s.spareStrings.pop_back();
    }
    text.assign(value.data(), value.size());
    slot.emplace(std::in_place_type<std::string>, std::move(text));
}

bool Prefs::HasKey(std::string_view key) {
    bool known = false;
    const PrefValue* value = Pending(key, known);
    return known ? value != nullptr : Backend().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Release(Slot(key));
}

void Prefs::DeleteAll() {
    ClearPending();
    Store().pending.deleteAll = true;
}

bool Prefs::Commit() {
    State& s = Store();
    if (s.pending.empty()) {
        return true;
    }
    try {
        Backend().Commit(s.pending);
    } catch (const std::exception& e) {
        // PrefsError from the store, or anything else it let through: the game goes on.
        CommitFailed(e.what());
        return false;
    }
    ClearPending();
    if (s.failing) {
        s.failing = false;
        Log::Info("Saved game: saving works again; everything pending is saved");
        if (s.statusListener) {
            s.statusListener(false, {});
        }
    }
    if (s.commitListener) {
        s.commitListener();
    }
    return true;
}

void Prefs::CommitFrame() {
    State& s = Store();
    if (s.pending.empty()) {
        return;
    }
    if (s.failing) {
        const std::int64_t now = Clock::NowUtcMilliseconds();
        // A clock set back must not postpone the retry for as long as it jumped.
        if (now < s.nextRetryMs && now >= s.nextRetryMs - retryIntervalMs) {
            return;
        }
    }
    Commit();
}

bool Prefs::HasPending() {
    return !Store().pending.empty();
}

bool Prefs::SaveFailing() {
    return Store().failing;
}

void Prefs::DiscardPending() {
    ClearPending();
}

void Prefs::SetStatusListener(StatusListener listener) {
    Store().statusListener = std::move(listener);
}

void Prefs::SetCommitListener(std::function<void()> listener) {
    Store().commitListener = std::move(listener);
}

std::unique_ptr<PrefsBackend> Prefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    State& s = Store();
    if (s.backend && !s.pending.empty() && !Commit()) {
        Log::Error("Saved game: writes not saved before the store was replaced were dropped");
    }
    ClearPending();
    s.failing = false;
    std::unique_ptr<PrefsBackend> previous = std::move(s.backend);
    s.backend = std::move(backend);
    return previous;
}

PrefsBackend& Prefs::Backend() {
    auto& backend = Store().backend;
    if (!backend) {
        backend = std::make_unique<MemoryPrefs>();
    }
    return *backend;
}

}  // namespace engine
