/*
 * Switches play on and holds the state that gates the economy tick.
 */
#include "game/scene/BattleMgr.h"

#include "game/scene/BattleCtrl.h"
#include "game/scene/PlayerMgr.h"

void BattleMgr::Init() {
    BattleCtrl::Instance();
}

void BattleMgr::StartBattle() {
    PlayerMgr::Instance().StartBattle();
    // Set before BattleCtrl starts, so code run by that call already sees Game.
    state = BattleState::Game;
    BattleCtrl::Instance().StartBattle();
}
