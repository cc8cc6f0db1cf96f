/*
 * Shows one floor's figures on its panel and passes taps on to the floor's model. Children are
 * looked up once, by whichever of Awake and OnEnable runs first, and a refresh does nothing until
 * InitCtrl has supplied a view that has a floorInfo. RefreshUI then copies the model's state into
 * the widgets, and runs again on each enable and after an accepted upgrade tap. Taps are bound in
 * OnEnable and released in OnDisable.
 */
#include "game/scene/FloorUI.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/StateLook.h"
#include "game/framework/ToolMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FloorView.h"

using engine::Transform;

namespace {

template <class T>
T* At(Transform& root, std::string_view path) {
    // A missing child gives null instead of an error, so code using the result has to check it.
    Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
    }
}

// The panel's buttons and what each tap does: bound while the panel is shown.
void BindButtons(FloorUI& ui, bool add) {
    // One list serves both binding and unbinding, so a button added here is also released when the
    // panel is disabled.
    engine::ButtonBindings::Set(add, {{ui.btnUpgrade, {&ui, &FloorUI::OnUpgradeClick}},
                                      {ui.btnAcc, {&ui, &FloorUI::OnAccClick}}});
}

}  // namespace

void FloorUI::Awake() {
    FindChildren();
}

void FloorUI::FindChildren() {
    if (found_) {
        return;
    }
    found_ = true;
    Transform& root = transform();
    txtLv = At<engine::Text>(root, "level");
    imgFill = At<engine::Image>(root, "fillBg/fill");
    txtCost = At<engine::Text>(root, "btnUpgrade/Text");
    imgBtn = At<engine::Image>(root, "btnUpgrade");
    btnUpgrade = At<engine::Button>(root, "btnUpgrade");
    txtIncome = At<engine::Text>(root, "TextEfficiency");
    psCoin = At<engine::ParticleSystem>(root, "btnUpgrade/levelBtnFX/getcash");
    btnAcc = At<engine::Button>(root, "btnAcc");
    starList.clear();
    if (Transform* stars = root.Find("stars")) {
        for (int i = 0; i < stars->childCount(); ++i) {
            Transform* star = stars->GetChild(i);
            // A star without children is skipped, so the stars after it move down one index in
            // starList.
            if (star->childCount() > 0) {
                starList.push_back(star->GetChild(0));
            }
        }
    }
}

void FloorUI::OnEnable() {
    FindChildren();
    RefreshUI();
    BindButtons(*this, true);
}

void FloorUI::OnDisable() {
    BindButtons(*this, false);
}

void FloorUI::InitCtrl(FloorView* view) {
    floorView = view;
    RefreshUI();
}

// The + 1 terms keep the bar from being empty at the start of a step and fill it at the end: with
// pre 10 and next 19, level 10 gives 1/10 and level 19 gives 10/10.
float FloorUI::FillFor(int lv) {
    int pre = 0;
    int next = 0;
    FactoryMgr::GetStepLv(lv, pre, next);
    if (next == pre) {
        return 1.0f;
    }
    return static_cast<float>(lv - pre + 1) / static_cast<float>(next - pre + 1);
}

void FloorUI::RefreshUI() {
    if (!floorView || !floorView->floorInfo) {
        return;
    }
    FloorInfo& floor = *floorView->floorInfo;
    const int lv = floor.Lv();
    SetText(txtIncome, AcNumMgr::ACNum(floor.GetSecondIncome(), false, 3) + "/s");
    SetText(txtLv, "Lv" + std::to_string(lv));
    // Level 24 still shows a price; from 25 on the text is "Max", matching the limit in
    // OnUpgradeClick.
    SetText(txtCost, lv <= 24 ? AcNumMgr::ACNum(floor.GetUpgradeCost()) : std::string("Max"));
    if (imgBtn) {
        imgBtn->SetColor(ToolMgr::HexToColor(lv <= 24 && floor.CanUpgrade()
                                                 ? StateLook::kUpgradeAffordableTint
                                                 : StateLook::kUpgradeUnaffordableTint));
    }
    int pre = 0;
    int next = 0;
    // Only the returned step matters here; pre and next just satisfy the call.
    ShowStar(FactoryMgr::GetStepLv(lv, pre, next));
    if (imgFill) {
        imgFill->SetFillAmount(FillFor(lv));
    }
}

void FloorUI::ShowStar(int lvStep) {
    for (size_t i = 0; i < starList.size(); ++i) {
        // Index 0 needs step 1, so step 2 lights the first two stars.
        const bool lit = lvStep >= static_cast<int>(i) + 1;
        if (starList[i]->gameObject().activeSelf() != lit) {
            starList[i]->gameObject().SetActive(lit);
        }
    }
}

void FloorUI::OnUpgradeClick() {
    if (!floorView || !floorView->floorInfo) {
        return;
    }
    FloorInfo& floor = *floorView->floorInfo;
    // The tint doesn't disable the button, so a tap can arrive when the upgrade is unaffordable
    // and is dropped here, before any sound.
    if (!floor.CanUpgrade() || floor.Lv() > 24) {
        return;
    }
    SoundMgr::Instance().PlaySound("cost");
    floor.Upgrade(false, false);
    if (psCoin) {
        psCoin->Play();
    }
    // Must follow Upgrade, so that the panel reads the floor's state after it.
    RefreshUI();
    SettingsMgr::Instance().Vibrate(HapticKind::LightImpact);
}

void FloorUI::OnAccClick() {
    if (floorView && floorView->floorInfo) {
        SoundMgr::Instance().PlaySound("click");
        floorView->floorInfo->Acc();
        SettingsMgr::Instance().Vibrate(HapticKind::LightImpact);  // the finger feels the tap
    }
}
