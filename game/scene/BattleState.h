#pragma once
// BattleState: the play state. The game uses Wait (until play starts) and Game (the running
// factories) only.

enum class BattleState : int {
    Wait = 0,
    Game = 1,
    Pause = 2,
    WaitRevive = 3,
    GameOver = 4,
};
