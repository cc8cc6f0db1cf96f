#pragma once
// BattleMgr: holds the play state. StartBattle puts it to Game, which lets the play controller
// (BattleCtrl) tick the economy every frame.

#include "game/framework/Singleton.h"
#include "game/scene/BattleState.h"

class BattleMgr : public Singleton<BattleMgr> {
public:
    // Creates the play controller of the current World (by reading its instance).
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    // PlayerMgr.StartBattle (nothing), state = Game, BattleCtrl.StartBattle.
    void StartBattle();

    // ---- data
    BattleState state = BattleState::Wait;
};
