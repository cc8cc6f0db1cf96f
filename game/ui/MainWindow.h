#pragma once
// MainWindow: the heads-up display of the factory screen. The collect button shows the
// factory's uncollected cash; around it the shop, missions (with a badge counting claimable
// missions), spin and boost-multiplier buttons, the factory arrows, the portal and the
// new-floor shortcut; the CEO column and the timers on the left. It also times the flying
// reward bubble: one try every 60 s of game time while none is flying.
//
// The shop, spin, collect, mission and multiplier buttons stay hidden until something earns.

#include "engine/core/math/Vector3.h"
#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

class CEOPanel;
class TimeProgressPanel;

class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // ---- buttons
    void OnBtnNextClick();
    void OnBtnPreClick();
    void OnBtnSpinClick();
    void OnBtnNewFloorClick();
    void OnBtnShopClick();
    // The multiplier (lightning) button: the shop, at its boosts.
    void OnBtnMultipleClick();
    void OnMissionClick();
    void OnCollectClick();
    void OnPortalClick();

    // ---- bus
    void FloorUnlock(const BoxArray& objs);
    void FactorChange(const BoxArray& objs);
    void GoldChange(const BoxArray& objs);
    void FactoryCoinChange(const BoxArray& objs);
    void MissionTip(const BoxArray& objs);
    void TotalBoostMulChange(const BoxArray& objs);

    // ---- refreshes
    void RefreshBtn();
    void RefreshNewFloorTip();
    void RefreshCoin();
    void RefreshMissionTip();
    void RefreshMultiple();
    // The next locked floor is affordable and its build has not started.
    bool CheckLastLockCanUnlock() const;

    // ---- data (child paths under the window's root)
    CEOPanel* ceoPanel = nullptr;              // "Root/LeftPanel/CEO"
    TimeProgressPanel* timePanel = nullptr;    // "Root/LeftPanel/TimeProgress"
    engine::Button* btnSpin = nullptr;         // "Root/BtnSpin"
    engine::Button* btnNewFloor = nullptr;     // "Root/btnNewFloor"
    engine::Button* btnNext = nullptr;         // "Root/btnNext"
    engine::Button* btnPre = nullptr;          // "Root/btnPre"
    engine::Button* btnPortal = nullptr;       // "Root/btnPortal"
    engine::Button* btnShop = nullptr;         // "Root/BG/BtnShop"
    engine::Button* btnMission = nullptr;      // "Root/BG/BtnTask"
    engine::GameObject* missionTip = nullptr;  // "Root/BG/BtnTask/tip"
    engine::Text* txtMissionTip = nullptr;     // "Root/BG/BtnTask/tip/Text"
    engine::Button* btnCollect = nullptr;      // "Root/BG/BtnCollect"
    engine::Text* txtCoin = nullptr;           // "Root/BG/BtnCollect/Text"
    engine::GameObject* flyReward = nullptr;   // "Root/FlyReward"
    bool canShowNewTip = false;
    bool cameraClosest = false;
    float curShowFlyTime = 0.0f;                  // seconds towards the next flying reward
    float maxShowFlyTime = 60.0f;                 // seconds between flying rewards
    engine::ParticleSystem* psCollect = nullptr;  // "Root/BG/BtnCollect/FX_box_ui"
    engine::Button* btnMultiple = nullptr;        // "Root/BtnMultiple"
    engine::Text* txtMultiple = nullptr;          // "Root/BtnMultiple/Text"
    // Coins of one collect's burst.
    static constexpr int kCollectCoins = 10;

protected:
    void Update() override;

private:
    // Where a collect's coins start: the ship of the factory on screen, or the collect button
    // without the scene.
    engine::Vector3 CollectFrom() const;
    void Bind(bool add);
    void Subscribe();
    static void Show(engine::Button* button, bool show);

    MsgSubscriptions subscriptions_;  // the bus listeners of InitMsg
};
