#pragma once
// Prefs: the key/value preference store the game saves its progress in.
//
// One flat namespace of keys; each key holds exactly one kind of value (int, float or string).
// Reading a key as another kind than it holds yields the caller's default.
//
// Writes are collected and reach the backend together: a Set is seen by every read at once,
// and the writes of one frame are committed in one transaction at the end of the frame
// (CommitFrame, run by PrefsFrameCommit), or at once by Commit (focus loss, quit, a purchase,
// a reward). A process killed at any moment therefore finds, on restart, the store as it was
// at the end of some frame: never half of a player's action. The pending batch keeps its
// buffers from frame to frame: frames that write keys written before allocate nothing.
//
// A batch the backend refuses (lock held by another program, disk full, read-only file, I/O
// error) never ends the game: the values stay pending in memory, where every read sees them;
// one error line is logged, the status listener is told (the game shows a short tip), and the
// commit is tried again every retryIntervalMs (and at every forced Commit). The first commit
// that succeeds writes everything pending.
//
// Game code uses the process-wide store through the static functions; the application installs
// the backend at start-up (SQLite on the desktop, in-memory in tests).

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class PrefsBackend;

// A write (or an open) the store refused.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An open refused for a reason that may pass while the game runs, the file itself being
// sound as far as anyone can tell: another program holds its lock, the disk is full or
// refuses writes, the game may not write the file's folder.
class PrefsUnavailable : public PrefsError {
public:
    using PrefsError::PrefsError;
};

class Prefs {
public:
    // While saving fails, the end-of-frame commit is tried again this often (wall clock).
    static constexpr std::int64_t retryIntervalMs = 2000;

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // ---- commits
    // Commits everything pending now, in one transaction. True when nothing is left pending
    // (also when there was nothing to write); false when the backend refused (see above).
    static bool Commit();
    // The end-of-frame commit: Commit, except that while saving fails it is tried only once
    // per retryIntervalMs, so a held lock does not stall every frame.
    static void CommitFrame();
    // Writes made since the last successful commit.
    static bool HasPending();
    // True from a refused commit until the next successful one.
    static bool SaveFailing();
    // Forgets everything pending, as a killed process would (crash tests).
    static void DiscardPending();

    // Told when saving starts failing (true, with the backend's reason) and when a commit
    // succeeds again (false). One call per change, not one per retry.
    using StatusListener = std::function<void(bool failing, const std::string& reason)>;
    static void SetStatusListener(StatusListener listener);
    // Told after every commit that stored something (the QA driver's commit log).
    static void SetCommitListener(std::function<void()> listener);

    // Installs the process-wide backend and returns the previous one (null before any was
    // installed or used). What is pending is first committed to the store being replaced. With
    // no backend installed (or after installing null), an in-memory store is created on first
    // use.
    static std::unique_ptr<PrefsBackend> SetBackend(std::unique_ptr<PrefsBackend> backend);
    // The installed backend: it holds what was committed, not what is pending.
    static PrefsBackend& Backend();
};

}  // namespace engine
