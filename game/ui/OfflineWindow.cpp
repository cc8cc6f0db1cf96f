/*
 * Offers the offline income again at two or three times its amount. OpenWindow stores the amount
 * in reward, writes the labels and asks for the window to open; the close, ad and diamond handlers
 * then decide how it ends. Both paying routes meet in Collect, which multiplies the stored reward
 * and adds it to the wallet. InitCtrl has to fill the control pointers before OpenWindow writes
 * the labels.
 */
#include "game/ui/OfflineWindow.h"

#include <algorithm>

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/GameServices.h"
#include "game/framework/NumberText.h"
#include "game/framework/ToolMgr.h"
#include "game/framework/Util.h"
#include "game/model/Amount.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

void OfflineWindow::OpenWindow(std::int64_t _offlineTime) {
    // What was paid, not income x seconds (ten times as much): the buttons pay twice or three
    // times the amount the window shows.
    reward = Amount::Bound(FactoryMgr::Instance().offlineGain);
    // Written as a negated test so that NaN, which is not above 0 either, also opens nothing.
    if (!(reward > 0.0)) {
        return;
    }
    const OfflineMgr& offline = OfflineMgr::Instance();
    WindowKit::SetLabel(txtCount, AcNumMgr::ACNum(reward, false, 3));
    // The larger time is shown as the time away, so it is not less than the paid time: a
    // lastAwayTime of 0 with 300 paid seconds shows 300 for both.
    WindowKit::SetLabel(txtDesc, AwayText(std::max(offline.lastAwayTime, _offlineTime),
                                          _offlineTime, offline.GetMaxOffTime()));
    WindowKit::SetLabel(txtCost, NumberText::ToText(static_cast<std::int64_t>(diamondCost)));
    GameServices::Get().openWindow("OfflineWindow");  // the window manager, as observed
}

std::string OfflineWindow::AwayText(std::int64_t awaySeconds, std::int64_t paidSeconds,
                                    std::int64_t capSeconds) {
    return "You were away " + ToolMgr::GetDurationDesc(awaySeconds) + "\nEarned in " +
           ToolMgr::GetDurationDesc(paidSeconds) + " (max " + ToolMgr::GetDurationDesc(capSeconds) +
           ")";
}

void OfflineWindow::InitCtrl() {
    const engine::GameObject& go = gameObject();
    bg = transform().Find("Root/BG");
    btnClose = Util::GetChildControl<engine::Button>(go, "Root/BG/btnClose");
    txtDesc = Util::GetChildControl<engine::Text>(go, "Root/BG/txt");
    txtCount = Util::GetChildControl<engine::Text>(go, "Root/BG/missionsBg/txtCount");
    btnAD = Util::GetChildControl<engine::Button>(go, "Root/BG/btnAD");
    btnDiamond = Util::GetChildControl<engine::Button>(go, "Root/BG/btnDiamond");
    txtCost = Util::GetChildControl<engine::Text>(go, "Root/BG/btnDiamond/txtCount");
}

void OfflineWindow::OnPreOpen() {
    WindowKit::PopIn(bg);  // the window itself opens at once: its offer is shown
}

void OfflineWindow::OnOpen() {
    WindowKit::DesignEvent("ad_Offline_BtnDisplay");
}

void OfflineWindow::InitMsg() {
    WindowKit::Bind(btnClose, {this, &OfflineWindow::OnCloseClick});
    WindowKit::Bind(btnAD, {this, &OfflineWindow::OnADClick});
    WindowKit::Bind(btnDiamond, {this, &OfflineWindow::OnDiamondClick});
}

void OfflineWindow::ClearMsg() {
    WindowKit::Unbind(btnClose, {this, &OfflineWindow::OnCloseClick});
    WindowKit::Unbind(btnAD, {this, &OfflineWindow::OnADClick});
    WindowKit::Unbind(btnDiamond, {this, &OfflineWindow::OnDiamondClick});
}

void OfflineWindow::OnCloseClick() {
    WindowKit::PlaySound("click");
    WindowMgr::Instance().CloseWindow<OfflineWindow>();
}

void OfflineWindow::OnADClick() {
    // Nothing is paid yet. The callback holds a plain this pointer, so the window object has to
    // live until the advertisement reports back.
    WindowKit::ShowRewardAD(ADType::Offline, [this] { SuccessAD(); });
}

void OfflineWindow::SuccessAD() {
    // Collect comes before the close because it takes the coins' start point from this window's
    // transform.
    Collect(2);
    WindowMgr::Instance().CloseWindow<OfflineWindow>();
}

void OfflineWindow::OnDiamondClick() {
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // At the default cost, exactly 50 diamonds are enough and leave 0. With fewer, nothing is paid
    // and the window stays open, so the advertisement can still be chosen.
    if (wallet.Diamond() >= diamondCost) {
        wallet.AddDiamond(-diamondCost);
        Collect(3);
        WindowMgr::Instance().CloseWindow<OfflineWindow>();
    } else {
        WindowKit::TipNotEnoughDiamonds();
    }
}

void OfflineWindow::Collect(int mul) {
    WindowKit::PlaySound("cost");
    // A reward of 1000 becomes 2000 coins through the advertisement and 3000 through diamonds.
    CurrencyMgr::Instance().AddCoin(reward * mul);
    WindowKit::FlyCoins(CurrencyType::Cash, transform().position(), 20);
}
