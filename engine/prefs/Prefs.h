#pragma once
// Prefs: the key/value preference store the game saves its progress in.
//
// One flat namespace of keys; each key holds exactly one kind of value (int, float or string).
// Reading a key as another kind than it holds yields the caller's default. Every Set is
// written through to the backend at once, so a process killed at any moment keeps every write
// that returned. A write the backend refuses throws PrefsError to the caller.
//
// Game code uses the process-wide store through the static functions; the application installs
// the backend at start-up (SQLite on the desktop, in-memory in tests).

#include <cstdint>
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

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Installs the process-wide backend and returns the previous one (null before any was
    // installed or used). With no backend installed (or after installing null), an in-memory
    // store is created on first use.
    static std::unique_ptr<PrefsBackend> SetBackend(std::unique_ptr<PrefsBackend> backend);
    static PrefsBackend& Backend();
};

}  // namespace engine
