#pragma once
// The windows of the GameOver and Battle game states. Their hooks are empty: the Battle
// window draws nothing (play happens in the scene below), the GameOver window is a panel.

#include "game/ui/BaseWindowWrapper.h"

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {};

class BattleWindow : public BaseWindowWrapper<BattleWindow> {};
