#pragma once
// GameStateMgr: switches between the game states and opens the windows of each.
//
// Every switch first closes window groups 0 to 4, so no window of the previous state survives
// it, then opens the new state's windows through the window manager's service slots. Entering
// Main also starts play through the hook the composition root installs (the battle manager).

#include <functional>

#include "game/framework/GameState.h"
#include "game/framework/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    void Init() {}
    void Clear() {}

    void SwitchState(GameState state);

    // Called when Main is entered, after its windows open (BattleMgr.StartBattle).
    void SetStartBattle(std::function<void()> startBattle) {
        startBattle_ = std::move(startBattle);
    }

private:
    std::function<void()> startBattle_;
};
