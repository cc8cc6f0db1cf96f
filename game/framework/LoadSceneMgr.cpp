/*
 * Brackets every scene change between two state switches: Loading is entered before the load
 * starts, and the requested state only after the load call has returned or its progress has
 * reached 1.
 */
#include "game/framework/LoadSceneMgr.h"

#include "engine/core/World.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Send.h"

void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn) {
        LoadSceneSyn(sceneName, nextState);
    } else {
        CoDelegator::Coroutine(LoadSceneAsyn(sceneName, nextState), "LoadSceneAsyn");
    }
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState) {
    engine::World::Current().LoadScene(sceneName);
    GameStateMgr::Instance().SwitchState(nextState);
}

// Takes the name by value because the routine can outlive the call that started it, when a
// reference to the caller's string would dangle.
engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState) {
    auto operation = engine::World::Current().LoadSceneAsync(sceneName);
    // The first check is in the frame the load starts.
    while (operation->progress() < 1.0f) {
        Send::SendMsg(SendType::LoadingProgress, {operation->progress()});
        co_await engine::NextFrame{};
    }
    GameStateMgr::Instance().SwitchState(nextState);
}
