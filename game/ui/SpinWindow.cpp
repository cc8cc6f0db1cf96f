/*
 * Runs the prize wheel from the advertisement to the payout. A click asks for the advertisement,
 * its success calls StartSpin, and the tween's completion calls SpinDone. The prize is credited at
 * the start but announced at the end, so StartSpin takes a hold on the top bar that SpinDone must
 * release.
 */
#include "game/ui/SpinWindow.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/Button.h"
#include "engine/tween/Tweens.h"
#include "game/framework/LocalSave.h"
#include "game/framework/Util.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/RefSpin.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/TopDataWindow.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void SpinWindow::InitCtrl() {
    const engine::GameObject& go = gameObject();
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
    btnSpin = Util::GetChildControl<engine::Button>(go, "Root/BG/btnHire");
    spinParent = transform().Find("Root/BG/spinBg");
    if (spinParent != nullptr) {
        for (int i = 0; i < spinParent->childCount(); ++i) {
            viewList.push_back(std::make_unique<SpinView>(spinParent->GetChild(i)->gameObject()));
        }
    }
}

void SpinWindow::OnPreOpen() {
    RefreshList();
}

void SpinWindow::OnOpen() {
    WindowKit::DesignEvent("ad_Spin_Reward_BtnDisplay");
}

void SpinWindow::InitMsg() {
    WindowKit::Bind(btnClose, {this, &SpinWindow::OnCloseClick});
    WindowKit::Bind(btnSpin, {this, &SpinWindow::OnSpinClick});
}

void SpinWindow::ClearMsg() {
    WindowKit::Unbind(btnClose, {this, &SpinWindow::OnCloseClick});
    WindowKit::Unbind(btnSpin, {this, &SpinWindow::OnSpinClick});
}

void SpinWindow::OnCloseClick() {
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<SpinWindow>();
}

void SpinWindow::OnSpinClick() {
    if (spinning()) {
        return;
    }
    WindowKit::PlaySound("click");
    WindowKit::ShowRewardAD(ADType::Spin, [this] { SuccessAD(); });
}

void SpinWindow::SuccessAD() {
    StartSpin();
}

void SpinWindow::RefreshList() {
    const auto& rows = SpinMgr::Instance().infoList;
    const std::size_t n = rows.size();
    // Eight prizes give a step of -45 degrees, so segment 2 sits at -90. The test keeps an empty
    // table from dividing by zero.
    const float step = n > 0 ? -360.0f / static_cast<float>(n) : 0.0f;
    for (std::size_t i = 0; i < viewList.size(); ++i) {
        if (i < n) {
            viewList[i]->SetData(rows[i].get(), step * static_cast<float>(i));
        } else {
            viewList[i]->Clear();
        }
    }
}

void SpinWindow::StartSpin() {
    // Tested again although OnSpinClick did so, because the advertisement reports back later and a
    // spin may be running by then.
    if (spinParent == nullptr || spinning()) {
        return;
    }
    const int k = SpinMgr::Instance().GetSpinIndex();
    engine::Log::Info("spin index " + std::to_string(k));
    // Credited now, shown when the wheel stops: the top bar holds its figures till then.
    double value = 0.0;
    if (SpinInfo* prize = SpinMgr::Instance().GetSpinInfo(k); prize != nullptr && prize->refSpin) {
        // Taken before the credit, so that a wallet message sent while the reward is paid cannot
        // reveal the prize. SpinDone makes the same null checks before releasing, which keeps
        // holds and releases paired.
        TopDataWindow::HoldCurrency(true);
        value = prize->GetRewardValue();
        prize->GetReward();
        LocalSave::SaveNow();  // the reward of an advertisement: kept at once
    }
    float target = 0.0f;
    // Matches on the row's Index, not on the segment's position in the list. Without a match the
    // target stays 0.
    for (const auto& view : viewList) {
        if (view->spinInfo != nullptr && view->spinInfo->refSpin != nullptr &&
            view->spinInfo->refSpin->Index == k && view->go->activeSelf()) {
            target = -view->angle;
            break;
        }
    }
    const float z = spinParent->localEulerAngles().z;
    // The rotation is relative, so the current angle is subtracted first. With the wheel at 30 and
    // the prize segment at -90, the target is 90 and the turn is 90 - 30 + 1080 = 1140, ending at
    // 1170, which is 90 after three whole turns.
    tweener = engine::Tweens::LocalRotate(*spinParent, {0.0f, 0.0f, (target - z) + kExtraTurns},
                                          kSpinTime, engine::RotateMode::LocalAxisAdd)
                  .OnComplete([this, k, value] { SpinDone(k, value); });
}

void SpinWindow::SpinDone(int index, double value) {
    // Cleared ahead of the early return, so every path leaves the wheel ready for another spin.
    tweener = {};
    SpinInfo* prize = SpinMgr::Instance().GetSpinInfo(index);
    if (prize == nullptr || prize->refSpin == nullptr) {
        return;
    }
    if (prize->refSpin->RewardType == RewardType::Item || !(value > 0.0)) {
        // The star pays nothing: say so, and fly nothing to the wallet.
        TopDataWindow::HoldCurrency(false);
        WindowKit::PlaySound("click");
        if (MsgTipWindow* tip = MsgTipWindow::Instance()) {
            tip->ShowTip(kNoPrizeTip);
        }
        return;
    }
    WindowKit::PlaySound("cost");
    const engine::Vector3 from = transform().position();
    if (prize->refSpin->RewardType == RewardType::Diamond) {
        // Diamonds fly one icon per unit, while cash amounts use a fixed burst of 20.
        WindowKit::FlyCoins(CurrencyType::Diamond, from, static_cast<int>(value));
    } else {
        WindowKit::FlyCoins(CurrencyType::Cash, from, 20);
    }
    TopDataWindow::HoldCurrency(false);  // after the coins set off: the cash counts up as they land
}
