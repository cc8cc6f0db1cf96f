#pragma once
// FactoryUI: the factory's in-scene panel, on a world-space canvas. It stands at the next
// locked floor and offers its unlock: pay cash at once, or for a floor with a build time pay
// for a building permit, wait for the timer (refreshed every second), and optionally skip the
// rest with diamonds or a rewarded advertisement. It also carries the factory's collect
// control ("btnCollect", shown while the factory holds cash).
//
// Template children: Lock/btnUpgrade(/Text), TimeLock/BuildingPermit/btnUpgrade(/Text),
// TimeLock/BuildingPermitPending/{TextTime, btnDiamond(/Text), btnSkip}, btnCollect(/Text).
// The canvas is scaled 65 units per scene unit and turned so its -x axis runs up the tower.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine
class FactoryView;
class FloorInfo;

class FactoryUI : public engine::Component {
public:
    void InitView(FactoryView* view);
    void RefreshUI();
    void RefreshUnlock();
    void RefreshCoin();
    void RefreshIncome() {}
    void OnUnlockClick();
    void OnADClick();
    void SuccessAD();
    void OnSkipClick();
    void OnCollectClick();
    // "0:04:59", "26:00:00": whole hours, then minutes and seconds.
    static std::string TimeText(double seconds);
    // 5 diamonds per whole remaining minute, plus 5.
    static double SkipPrice(float unlockMinutes, float progress);

    // ---- Data
    FactoryView* factoryView = nullptr;
    engine::Transform* Lock = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Button* btnUnlock = nullptr;
    engine::Transform* TimeLock = nullptr;
    engine::Transform* BuildingPermit = nullptr;
    engine::Text* txtBuildingCost = nullptr;
    engine::Button* btnBuilding = nullptr;
    engine::Transform* BuildingPermitPending = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Text* txtSkipCost = nullptr;
    engine::Button* btnAD = nullptr;    // node "btnSkip"
    engine::Button* btnSkip = nullptr;  // node "btnDiamond"
    engine::Button* btnCollect = nullptr;
    engine::Text* txtCollect = nullptr;
    FloorInfo* lockFloor = nullptr;
    float curTime = 0.0f;
    float refreshTime = 1.0f;  // seconds between timer refreshes

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FindChildren();
    bool found_ = false;
};
