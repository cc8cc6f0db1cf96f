#pragma once
// LocalStorage: the page's window.localStorage, for the browser build's stores (the saved game
// and the analytics queue).
//
// Every call is synchronous and catches what the browser throws: a page whose storage is
// disabled (a privacy setting) reads as unavailable, and a write the browser refuses (storage
// full or disabled) returns false rather than ending the game.

#include <optional>
#include <string>

namespace engine {

class LocalStorage {
public:
    // The text kept under `key`, or nullopt when there is none. When `available` is given it
    // is set to false where the page offers no localStorage at all.
    static std::optional<std::string> Get(const std::string& key, bool* available = nullptr);

    // False once this tab no longer keeps the game (the page's hwMayWrite: the game moved to
    // another tab, or the site's data was cleared); Set then writes nothing.
    static bool MayWrite();

    // True when the browser stored `value` under `key`.
    static bool Set(const std::string& key, const std::string& value);

    // Removes `key`; nothing happens when it is absent or there is no storage.
    static void Remove(const std::string& key);
};

}  // namespace engine
