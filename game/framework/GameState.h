#pragma once
// GameState: which screens are up. The game's own flow goes None -> Loading -> Main.

#include <string>

enum class GameState : int { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };

// The state's name ("Main"), or its number for a value outside the enumeration.
std::string EnumName(GameState state);
