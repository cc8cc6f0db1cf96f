#pragma once
// AdLineCheck: whether an `ad ...` script line can be played, decided when the script is read
// (before any game exists), so a typo fails the whole script at once with its line number.
// Kept apart from AdControls, which plays the lines, so the script reader needs only the test
// network's settings and not the game.

#include <string>

namespace app::AdLineCheck {

// The fault of an `ad WORD VALUE` line, or "" when it is sound.
std::string Check(const std::string& word, const std::string& value);

}  // namespace app::AdLineCheck
