/*
 * Reads are served from one of two places: a copy in memory filled by the constructor, or the file
 * itself once a commit has opened it. Commit alone makes that switch, and the digest taken at
 * start-up decides whether it may. A non-empty keptBecause_ is final: nothing clears it, so each
 * later commit throws.
 */
#include "engine/prefs/DeferredPrefs.h"

#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {

namespace {

// The digest of a store without rows: a file that did not exist and one created since.
std::uint64_t EmptyDigest() {
    return 0xcbf29ce484222325ull;
}

}  // namespace

DeferredPrefs::DeferredPrefs(std::filesystem::path file, const std::string& reason,
                             SqlitePrefs::Options options)
    : file_(std::move(file)), options_(options) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        copy_ = std::make_unique<MemoryPrefs>();
        // A later Commit compares the file with this digest, so a file that has gained rows by
        // then is refused.
        digest_ = EmptyDigest();
        Log::Error("Saved game store unavailable (" + reason +
                   "); there is no saved game yet: progress is saved once the store can be "
                   "written");
        return;
    }
    std::string lastWhy;
    // The snapshot read is tried only when the plain read-only one throws; if both fail, lastWhy
    // holds the snapshot's error.
    for (const bool snapshot : {false, true}) {
        SqlitePrefs::Options read = options_;
        read.readOnly = true;
        read.snapshot = snapshot;
        try {
            const SqlitePrefs reader(file_, read);
            copy_ = std::make_unique<MemoryPrefs>();
            copy_->Commit(reader.ReadAll());
            digest_ = reader.Digest();
            Log::Error("Saved game store unavailable (" + reason +
                       "); playing on the progress read from it, which is saved there once the "
                       "store is free again");
            return;
        } catch (const PrefsError& e) {
            lastWhy = e.what();
        }
    }
    keptBecause_ = "it could not be read at start-up (" + lastWhy + ")";
    Log::Error("Saved game store unavailable (" + reason + ") and unreadable (" + lastWhy +
               "): the file is left untouched and this session's progress will not be kept");
}

// The opened file wins over the copy. With neither, this is null and the getters answer as for an
// absent key.
const PrefsBackend* DeferredPrefs::Reader() const {
    if (store_) {
        return store_.get();
    }
    return copy_.get();
}

std::optional<int> DeferredPrefs::GetInt(std::string_view key) const {
    const PrefsBackend* reader = Reader();
    return reader != nullptr ? reader->GetInt(key) : std::nullopt;
}
std::optional<float> DeferredPrefs::GetFloat(std::string_view key) const {
    const PrefsBackend* reader = Reader();
    return reader != nullptr ? reader->GetFloat(key) : std::nullopt;
}
std::optional<std::string> DeferredPrefs::GetString(std::string_view key) const {
    const PrefsBackend* reader = Reader();
    return reader != nullptr ? reader->GetString(key) : std::nullopt;
}
bool DeferredPrefs::HasKey(std::string_view key) const {
    const PrefsBackend* reader = Reader();
    return reader != nullptr && reader->HasKey(key);
}

// Throwing leaves the batch with the caller: Prefs keeps it pending and passes it again, so the
// session's writes never need to enter copy_.
void DeferredPrefs::Commit(const PrefsBatch& batch) {
    if (!keptBecause_.empty()) {
        throw PrefsError("prefs: " + file_.string() +
                         " is left untouched this session: " + keptBecause_);
    }
    if (!store_) {
        // Held locally until the checks below pass; a refusal then leaves store_ null and reads
        // stay on the copy.
        std::unique_ptr<SqlitePrefs> store;
        try {
            store = std::make_unique<SqlitePrefs>(file_, options_);
        } catch (const PrefsError& e) {
            throw PrefsError(std::string("still unavailable: ") + e.what());
        }
        // Unlike a changed digest, this does not set keptBecause_, so the next commit tries the
        // file again.
        if (store->IsReadOnly()) {
            throw PrefsError("prefs: cannot save to " + file_.string() + ": it is read-only");
        }
        if (store->Digest() != digest_) {
            // Not ours to overwrite: someone saved there since it was read.
            keptBecause_ = "it changed since it was read (another copy of the game saved there?)";
            Log::Error("prefs: " + file_.string() + " " + keptBecause_ +
                       ": it is left as it is and this session's progress is not saved there");
            throw PrefsError("prefs: " + file_.string() +
                             " is left untouched this session: " + keptBecause_);
        }
        // The digest is compared only before this switch. If the commit below throws, store_ stays
        // set and the next call goes straight to writing.
        store_ = std::move(store);
        copy_.reset();
        Log::Info("prefs: " + file_.string() + " can be written again");
    }
    store_->Commit(batch);
}

}  // namespace engine
