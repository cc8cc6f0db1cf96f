/*
 * Presents one reward offer and pays it out after an advertisement. OpenWindow stores the kind and
 * amount, picks texts, icon and ad placement from a fixed table, and opens the window. The three
 * action buttons share OnAdClick, which passes the stored placement on and leaves the payment to
 * SuccessAD as a callback. SuccessAD then chooses by the stored kind: cash goes straight to the
 * wallet, while the timed rewards are only announced on the bus for their listeners to start.
 */
#include "game/ui/FlyRewardWindow.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/Send.h"
#include "game/framework/ToolMgr.h"
#include "game/framework/Util.h"
#include "game/model/CurrencyMgr.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

namespace {

// What sets one reward kind apart on screen, plus the placement its advertisement is requested
// under.
struct Offer {
    const char* title;
    const char* desc;  // for the timed rewards; cash shows its amount instead
    const char* icon;  // in the atlas "UI"
    ADType placement;
};

// The table entries are static, so the returned reference stays valid after the call. A kind
// without a case of its own gets the cash offer.
const Offer& OfferOf(FlyRewardType type) {
    static const Offer kCoin{"Free Cash", "", "coin_34", ADType::FlyCoin};
    // The minutes in these texts are wording only. SuccessAD sends its messages without a
    // duration, so a change of duration elsewhere needs the text changed here as well.
    static const Offer kAuto{"Auto Collect", "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!",
                             "Bonus_5B", ADType::FlyAutoCollect};
    static const Offer kBoost{"Boost", "SPEED UP YOUR PRODUCTION FOR 5 MIN!", "energy",
                              ADType::FlyBoost};
    switch (type) {
        case FlyRewardType::AutoCollect:
            return kAuto;
        case FlyRewardType::Boost:
            return kBoost;
        default:
            return kCoin;
    }
}

}  // namespace

void FlyRewardWindow::OpenWindow(FlyRewardType _type, double _reward) {
    curRewardType = _type;
    reward = _reward;
    const Offer& offer = OfferOf(_type);
    const bool coin = _type == FlyRewardType::Coin;
    // The amount and the description exclude each other: cash shows its formatted figure, the
    // timed rewards their sentence.
    WindowKit::SetShown(txtReward, coin);
    WindowKit::SetShown(txtDesc, !coin);
    WindowKit::SetLabel(txtTitle, offer.title);
    if (coin) {
        WindowKit::SetLabel(txtReward, AcNumMgr::ACNum(reward, false, 3));
    } else {
        WindowKit::SetLabel(txtDesc, offer.desc);
    }
    ToolMgr::SetSprite(imgIcon, offer.icon, "UI", false);
    // Has to be set before the window opens, since OnOpen reports this placement and OnAdClick
    // requests it.
    adType = offer.placement;
    // Each of the three kinds shows exactly one button. They differ only in looks, as the stored
    // kind decides what is paid.
    WindowKit::SetShown(btnCollect, _type == FlyRewardType::Coin);
    WindowKit::SetShown(btnAutoCollect, _type == FlyRewardType::AutoCollect);
    WindowKit::SetShown(btnBoost, _type == FlyRewardType::Boost);
    WindowMgr::Instance().OpenWindow<FlyRewardWindow>();
}

void FlyRewardWindow::InitCtrl() {
    const engine::GameObject& go = gameObject();
    bg = transform().Find("Root/BG");
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
    txtTitle = Util::GetChildControl<engine::Text>(go, "Root/BG/title");
    imgIcon = Util::GetChildControl<engine::Image>(go, "Root/BG/BG/imgIcon");
    txtDesc = Util::GetChildControl<engine::Text>(go, "Root/BG/Text (1)");
    txtReward = Util::GetChildControl<engine::Text>(go, "Root/BG/BG/txtCount");
    btnCollect = Util::GetChildControl<engine::Button>(go, "Root/BG/btnCollect");
    btnBoost = Util::GetChildControl<engine::Button>(go, "Root/BG/btnBoost");
    btnAutoCollect = Util::GetChildControl<engine::Button>(go, "Root/BG/btnAutoCollect");
}

void FlyRewardWindow::OnPreOpen() {
    if (bg != nullptr) {
        // Collapsed before the window appears, so that OnOpen can grow it to full size in 0.3
        // seconds at every opening. Without this step a second opening would start at full size
        // and show no growth.
        bg->SetLocalScale(engine::Vector3::zero());
    }
}

void FlyRewardWindow::OnOpen() {
    if (bg != nullptr) {
        engine::Tweens::Scale(*bg, engine::Vector3::one(), 0.3f);
    }
    // Reported at each opening, whether or not the player goes on to watch the advertisement.
    WindowKit::DesignEvent("ad_" + std::string(EnumName(adType)) + "_BtnDisplay");
}

void FlyRewardWindow::InitMsg() {
    WindowKit::Bind(btnClose, {this, &FlyRewardWindow::OnCloseClick});
    // A button added for a new reward kind must join this list and the one in ClearMsg.
    for (engine::Button* button : {btnCollect, btnBoost, btnAutoCollect}) {
        WindowKit::Bind(button, {this, &FlyRewardWindow::OnAdClick});
    }
}

void FlyRewardWindow::ClearMsg() {
    WindowKit::Unbind(btnClose, {this, &FlyRewardWindow::OnCloseClick});
    for (engine::Button* button : {btnCollect, btnBoost, btnAutoCollect}) {
        WindowKit::Unbind(button, {this, &FlyRewardWindow::OnAdClick});
    }
}

void FlyRewardWindow::OnCloseClick() {
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
}

void FlyRewardWindow::OnAdClick() {
    // Nothing is paid at the press itself. The callback holds a plain pointer to this window,
    // which therefore has to exist until the advertisement reports back.
    WindowKit::ShowRewardAD(adType, [this] { SuccessAD(); });
}

void FlyRewardWindow::SuccessAD() {
    WindowKit::PlaySound("up");
    switch (curRewardType) {
        case FlyRewardType::Coin:
            // Pays the amount stored by OpenWindow, the same value the label was formatted from.
            CurrencyMgr::Instance().AddCoin(reward);
            break;
        case FlyRewardType::AutoCollect:
            Send::SendMsg(SendType::OpenAutoCollect);
            break;
        case FlyRewardType::Boost:
            Send::SendMsg(SendType::OpenBoost);
            break;
    }
    // Closing after the payout takes the button away, so the finished offer isn't left on screen
    // to be claimed again.
    WindowMgr::Instance().CloseWindow<FlyRewardWindow>();
}
