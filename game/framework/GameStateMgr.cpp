/*
 * Names the game states and switches between them: SwitchState records the change, closes the
 * window groups, then opens the new state's windows, all through GameServices slots.
 */
#include "game/framework/GameStateMgr.h"

#include "engine/core/Log.h"
#include "game/framework/GameServices.h"

std::string EnumName(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::Loading:
            return "Loading";
        case GameState::Main:
            return "Main";
        case GameState::Battle:
            return "Battle";
        case GameState::GameOver:
            return "GameOver";
    }
    // Reached only by a value outside the enumeration: 7 gives "7".
    return std::to_string(static_cast<int>(state));
}

void GameStateMgr::SwitchState(GameState state) {
    // A repeated state is logged and then switched to all the same, so its windows are closed and
    // opened again.
    if (state == curState) {
        engine::Log::Error("The Same State, Please Check Code");
    }
    preState = curState;
    // Set before any slot is called, so code run from a slot already sees the new state.
    curState = state;
    GameServices& services = GameServices::Get();
    // One window group per game state, closed in ascending order.
    for (int group = static_cast<int>(GameState::None);
         group <= static_cast<int>(GameState::GameOver); ++group) {
        services.closeGroupWindow(group);
    }
    switch (state) {
        case GameState::None:
            break;
        case GameState::Loading:
            services.openWindow("LoadingWindow");
            break;
        case GameState::Main:
            services.openWindow("MainWindow");
            services.openWindow("TopDataWindow");
            // The callback may be unset; it runs after both windows have been requested.
            if (startBattle_) {
                startBattle_();
            }
            break;
        case GameState::Battle:
            services.openWindow("BattleWindow");
            break;
        case GameState::GameOver:
            services.openWindow("GameOverWindow");
            break;
        default:
            engine::Log::Error("Undefined:" + EnumName(state));
            break;
    }
}
