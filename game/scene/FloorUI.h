#pragma once
// FloorUI: a floor's in-scene panel, on a world-space canvas: level, level-step stars and
// bar, income per second and the upgrade button with its price (blue when affordable). It also
// carries the floor's speed-up control ("btnAcc"): each tap is one of the floor's twelve
// two-second speed-up slots.
//
// Template children: level, fillBg/fill, btnUpgrade(/Text, /levelBtnFX/getcash),
// TextEfficiency, stars/<i>/<lit star>, btnAcc.

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
class FloorView;

#include <vector>

class FloorUI : public engine::Component {
public:
    void InitCtrl(FloorView* view);
    void RefreshUI();
    void ShowStar(int lvStep);
    void OnUpgradeClick();
    void OnAccClick();
    void ShowAccStep(int) {}
    void ShowEarn(double) {}
    // The bar's fill within a level step: (lv - pre + 1) / (next - pre + 1), 1 when pre == next.
    static float FillFor(int lv);

    // ---- Data
    FloorView* floorView = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Image* imgFill = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Image* imgBtn = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Text* txtIncome = nullptr;
    std::vector<engine::Transform*> starList;
    engine::ParticleSystem* psCoin = nullptr;
    engine::Button* btnAcc = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindChildren();
    bool found_ = false;
};
