#include "game/ui/LoadingWindow.h"

#include "engine/core/Log.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Launch.h"

void LoadingWindow::OnPreOpen() {
    curTime = 0.0f;
    complete = false;
    outTime = false;
}

void LoadingWindow::Update(float deltaTime) {
    curTime += deltaTime;
    if (curTime < limitTime || complete || !Launch::Instance().init) {
        return;
    }
    engine::Log::Info("LoadingComplete");
    complete = true;
    outTime = true;
    GameStateMgr::Instance().SwitchState(GameState::Main);
}
