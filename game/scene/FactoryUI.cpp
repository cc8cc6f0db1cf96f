/*
 * Shows and sells the next locked floor on a panel inside the scene. RefreshUI asks the factory
 * for that floor, moves the lock nodes to its storey and shows either a plain price or the timed
 * part, which RefreshUnlock fills with a permit price or a countdown. Update repeats RefreshUnlock
 * while the timed part is visible, and the tap handlers act on lockFloor as the last refresh left
 * it. Nodes are looked up once, and button listeners are bound in OnEnable and removed in
 * OnDisable.
 */
#include "game/scene/FactoryUI.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/StateLook.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/FactoryView.h"

using engine::Transform;

namespace {

// Null when the root, the node or the component is absent, so lookups can be chained below a node
// that was not found; SetText and SetShown accept such nulls.
template <class T>
T* At(Transform* root, std::string_view path) {
    if (!root) {
        return nullptr;
    }
    Transform* child = root->Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

std::string PriceText(double price) {
    return price <= 0.0 ? "Free" : AcNumMgr::ACNum(price, false, 3);
}

// The unlock's and the permit's price: green when the cash in hand pays it, grey when not.
StateLook::Price CashLook(const FloorInfo& floor) {
    return floor.CanUnlock() ? StateLook::Price::Affordable : StateLook::Price::Unaffordable;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
    }
}

void SetShown(Transform* node, bool shown) {
    if (node && node->gameObject().activeSelf() != shown) {
        node->gameObject().SetActive(shown);
    }
}

// The panel's buttons and what each tap does: bound while the panel is shown.
void BindButtons(FactoryUI& ui, bool add) {
    // One table serves both binding and unbinding, so the two cannot drift apart. The instant
    // unlock and the permit share a handler, as both pay through Upgrade.
    engine::ButtonBindings::Set(add, {{ui.btnUnlock, {&ui, &FactoryUI::OnUnlockClick}},
                                      {ui.btnBuilding, {&ui, &FactoryUI::OnUnlockClick}},
                                      {ui.btnAD, {&ui, &FactoryUI::OnADClick}},
                                      {ui.btnSkip, {&ui, &FactoryUI::OnSkipClick}},
                                      {ui.btnCollect, {&ui, &FactoryUI::OnCollectClick}}});
}

}  // namespace

void FactoryUI::Awake() {
    FindChildren();
}

void FactoryUI::FindChildren() {
    if (found_) {
        return;
    }
    found_ = true;
    Transform* root = &transform();
    Lock = root->Find("Lock");
    txtCost = At<engine::Text>(root, "Lock/btnUpgrade/Text");
    btnUnlock = At<engine::Button>(root, "Lock/btnUpgrade");
    TimeLock = root->Find("TimeLock");
    BuildingPermit = root->Find("TimeLock/BuildingPermit");
    txtBuildingCost = At<engine::Text>(BuildingPermit, "btnUpgrade/Text");
    btnBuilding = At<engine::Button>(BuildingPermit, "btnUpgrade");
    BuildingPermitPending = root->Find("TimeLock/BuildingPermitPending");
    txtTime = At<engine::Text>(BuildingPermitPending, "TextTime");
    txtSkipCost = At<engine::Text>(BuildingPermitPending, "btnDiamond/Text");
    btnAD = At<engine::Button>(BuildingPermitPending, "btnSkip");
    btnSkip = At<engine::Button>(BuildingPermitPending, "btnDiamond");
    btnCollect = At<engine::Button>(root, "btnCollect");
    txtCollect = At<engine::Text>(root, "btnCollect/Text");
}

void FactoryUI::OnEnable() {
    FindChildren();
    RefreshUI();
    BindButtons(*this, true);
}

void FactoryUI::OnDisable() {
    BindButtons(*this, false);
}

void FactoryUI::InitView(FactoryView* view) {
    factoryView = view;
    RefreshUI();
}

std::string FactoryUI::TimeText(double seconds) {
    // Hours are neither padded nor wrapped into days, and negative time counts as zero. 3725.8
    // seconds are floored to 3725 and give 1:02:05.
    const long long total = seconds <= 0.0 ? 0 : static_cast<long long>(std::floor(seconds));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60,
                  total % 60);
    return buffer;
}

double FactoryUI::SkipPrice(float unlockMinutes, float progress) {
    // The remaining minutes are cut, not rounded: 10 minutes at progress 0.25 leave 7.5, counted
    // as 7, so the price is 5 * 7 + 5 = 40. In the last minute it is still 5.
    return 5.0 * std::trunc(static_cast<double>(unlockMinutes * (1.0f - progress))) + 5.0;
}

void FactoryUI::RefreshUI() {
    if (!factoryView || !factoryView->factoryInfo) {
        return;
    }
    lockFloor = factoryView->factoryInfo->GetLastFloor(false);
    if (lockFloor) {
        // Storeys count from 1 to maxFloorCount. If that were 10, floor 23 would be storey 3,
        // while floor 20 gives remainder 0, which means storey 10. Without a refFloor the panel
        // stands at storey 1.
        int k = lockFloor->refFloor ? lockFloor->refFloor->FloorID % FactoryMgr::maxFloorCount : 1;
        if (k == 0) {
            k = FactoryMgr::maxFloorCount;
        }
        // In canvas units, 65 per scene unit, with smaller x higher up. For a floorHeight of 5.5,
        // storey 3 lies at 5.5 * 65 * (1 - 3) = -715.
        const engine::Vector3 place{factoryView->floorHeight * 65.0f * static_cast<float>(1 - k),
                                    0.0f, 0.0f};
        if (Lock) {
            Lock->SetLocalPosition(place);
        }
        if (TimeLock) {
            TimeLock->SetLocalPosition(place);
        }
        if (lockFloor->unlockTime <= 0.0f || lockFloor->GetUnlockTimeProgress() >= 1.0f) {
            SetText(txtCost, PriceText(lockFloor->GetUnlockCost()));
            StateLook::SetButton(btnUnlock, CashLook(*lockFloor));
            SetShown(Lock, true);
            SetShown(TimeLock, false);
        } else {
            // Filled before TimeLock appears, so it does not come up with the previous floor's
            // values.
            RefreshUnlock();
            SetShown(Lock, false);
            SetShown(TimeLock, true);
        }
    } else {
        SetShown(Lock, false);
        SetShown(TimeLock, false);
    }
    RefreshCoin();
}

void FactoryUI::RefreshUnlock() {
    if (!factoryView || !factoryView->factoryInfo) {
        return;
    }
    // Looked up again because Update calls this without RefreshUI, and the floor may have opened
    // since. Which of Lock and TimeLock is visible stays as RefreshUI set it.
    lockFloor = factoryView->factoryInfo->GetLastFloor(false);
    if (!lockFloor) {
        return;
    }
    const bool started = lockFloor->StartUnlockTime() > 0;
    SetShown(BuildingPermit, !started);
    SetShown(BuildingPermitPending, started);
    if (started) {
        const float p = lockFloor->GetUnlockTimeProgress();
        // unlockTime is in minutes: 5 minutes at progress 0.25 leave 0.75 * 5 * 60 = 225 seconds,
        // shown as 0:03:45.
        const double remaining = (1.0 - static_cast<double>(p)) * lockFloor->unlockTime * 60.0;
        SetText(txtTime, TimeText(remaining));
        SetText(txtSkipCost, AcNumMgr::ACNum(SkipPrice(lockFloor->unlockTime, p), false, 3));
        StateLook::SetButton(btnSkip, lockFloor->CanSkipUnlockTime()
                                          ? StateLook::Price::DiamondAffordable
                                          : StateLook::Price::Unaffordable);
    } else {
        SetText(txtBuildingCost, PriceText(lockFloor->GetUnlockCost()));
        StateLook::SetButton(btnBuilding, CashLook(*lockFloor));
    }
}

void FactoryUI::RefreshCoin() {
    if (!btnCollect || !factoryView || !factoryView->factoryInfo) {
        return;
    }
    const double coin = factoryView->factoryInfo->Coin();
    const bool shown = coin >= 1.0;
    SetShown(&btnCollect->transform(), shown);
    if (shown) {
        SetText(txtCollect, AcNumMgr::ACNum(coin, false, 3));
    }
}

void FactoryUI::Update() {
    if (!TimeLock || !TimeLock->gameObject().activeSelf()) {
        return;
    }
    curTime += world().time().deltaTime();
    if (curTime >= refreshTime) {
        // The overshoot is dropped, so refreshes come refreshTime apart or up to a frame later;
        // curTime does not advance while TimeLock is hidden.
        curTime = 0.0f;
        RefreshUnlock();
    }
}

void FactoryUI::OnUnlockClick() {
    if (!factoryView || !lockFloor) {
        return;
    }
    if (lockFloor->CanUnlock()) {
        SoundMgr::Instance().PlaySound("cost");
        lockFloor->Upgrade(false, false);
        // Paying may start the timer or open the floor, so the panel picks its floor and its mode
        // again.
        RefreshUI();
    } else {
        GameServices::Get().showTip("Not much cash");
    }
}

void FactoryUI::OnADClick() {
    if (!lockFloor) {
        return;
    }
    // The advertisement ends later, when the panel may be destroyed; the reference then tests
    // false and nothing is called.
    engine::ObjectRef<FactoryUI> self(this);
    GameServices::Get().showRewardAD(ADType::SkipBuildTime, [self] {
        if (self) {
            self->SuccessAD();
        }
    });
}

void FactoryUI::SuccessAD() {
    SoundMgr::Instance().PlaySound("up");
    // The floor may have opened meanwhile (its timer ran out while the advertisement played).
    if (lockFloor && lockFloor->Lv() <= 0) {
        lockFloor->SkipUnlockTime(true);
    }
}

void FactoryUI::OnSkipClick() {
    if (!lockFloor) {
        return;
    }
    if (!lockFloor->CanSkipUnlockTime()) {
        GameServices::Get().showTip("Not much diamonds");
        return;
    }
    SoundMgr::Instance().PlaySound("up");
    lockFloor->SkipUnlockTime(false);
}

void FactoryUI::OnCollectClick() {
    if (!factoryView || !factoryView->factoryInfo) {
        return;
    }
    // As the main window's collect: the carrier takes the boxes, then the cash moves.
    SoundMgr::Instance().PlaySound("coinGet");
    // FactoryCtrl passes this to the current view's CoinCollect, which sends the carrier only when
    // there are boxes; CollectCoin runs either way.
    Send::SendMsg(SendType::FactoryCoinCollect);
    factoryView->factoryInfo->CollectCoin();
    RefreshCoin();
}
