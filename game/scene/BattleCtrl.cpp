/*
 * Starts the parts that play needs, then ticks the economy while BattleMgr's state is Game.
 */
#include "game/scene/BattleCtrl.h"

#include "engine/core/World.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/scene/BattleMgr.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/TimeCountCtrl.h"

void BattleCtrl::StartBattle() {
    TimeCountCtrl::Instance().Init();
    if (showScene) {
        CameraCtrl::Instance().Init();
        FactoryCtrl::Instance().Init();
    }
    // Stands outside the showScene test, so time away is handled even when the 3-D scene is off.
    OfflineMgr::Instance().OnPause(false);
}

void BattleCtrl::Update() {
    if (BattleMgr::Instance().state == BattleState::Game) {
        FactoryMgr::Instance().m_Update(world().time().deltaTime());
    }
}
