#pragma once
// PlayerMgr: a placeholder of the play states; every operation does nothing.

#include "game/framework/Singleton.h"

class PlayerMgr : public Singleton<PlayerMgr> {
public:
    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    void StartBattle() {}
    void OnUpdate() {}
};
