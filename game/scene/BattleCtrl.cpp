#include "game/scene/BattleCtrl.h"

#include "engine/core/World.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/scene/BattleMgr.h"
#include "game/scene/TimeCountCtrl.h"

void BattleCtrl::StartBattle() {
    TimeCountCtrl::Instance().Init();
    // The camera rig (CameraCtrl::Init) and the factory scene (FactoryCtrl::Init) start here,
    // after the play-time counter and before the offline settlement, once the 3-D views exist.
    OfflineMgr::Instance().OnPause(false);
}

void BattleCtrl::Update() {
    if (BattleMgr::Instance().state == BattleState::Game) {
        FactoryMgr::Instance().m_Update(world().time().deltaTime());
    }
}
