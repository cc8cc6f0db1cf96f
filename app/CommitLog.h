#pragma once
// CommitLog: the QA driver's record of the states a run's saved game passes through between
// two player actions. At every such moment (after each frame, each script command, each focus
// change and the quit) it commits what is pending and, when the stored progress changed,
// appends one line with its fingerprint (hexadecimal); the first line is the store as found.
// Commits made in the middle of an action (a purchase kept at once) are not such moments: a
// store found in a state no line names holds half of an action. The crash tests compare a
// killed run's store with the lines of a complete run.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class SqlitePrefs;
}

namespace app {

class CommitLog {
public:
    // Starts logging to `file` (replaced) for the SQLite store installed now. False when the
    // file cannot be written or the store is not a SQLite file.
    static bool Start(const std::string& file);
    // A moment between two player actions; does nothing unless started.
    static void Boundary();

    // The fingerprint of the progress in a store: every key of the game's model (the SDK
    // bundle's own counters and identifiers, which need not repeat from run to run, are left
    // out).
    static std::uint64_t ProgressDigest(const engine::SqlitePrefs& store);
    static bool IsProgressKey(std::string_view key);
    // 16 hexadecimal digits.
    static std::string Hex(std::uint64_t digest);
};

}  // namespace app
