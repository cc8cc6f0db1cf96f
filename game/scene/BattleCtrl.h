#pragma once
// BattleCtrl: the play controller. It starts the play-time counter, the scene controllers and
// the offline settlement when play starts, and is the only place the economy is ticked: every
// frame in the Game state, FactoryMgr.m_Update advances every factory by one frame.

#include "game/framework/SceneSingleton.h"

class BattleCtrl : public SceneSingleton<BattleCtrl> {
public:
    void Init() {}
    void InitMsg() {}
    void ClearMsg() {}
    // The play-time counter, the camera and the factory scene, then the time spent away.
    void StartBattle();
    // Whether play starts the 3-D factory scene. Tools that only measure the economy (the
    // balance simulator) switch it off; the game, the driver and the tests keep it on.
    static inline bool showScene = true;

protected:
    void Update() override;
};
