#pragma once
// LoadSceneMgr: a scene change that passes through the Loading state and reports its progress
// on the bus (LoadingProgress) while an asynchronous load runs.

#include <string>

#include "engine/core/Routine.h"
#include "game/framework/GameState.h"
#include "game/framework/Singleton.h"

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void Init() {}
    void Clear() {}

    // Switches to Loading, then loads synchronously (syn) or as a routine on the routine host.
    void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
    void LoadSceneSyn(const std::string& sceneName, GameState nextState);
    engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);
};
