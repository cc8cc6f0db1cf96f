/*
 * Keeps the wallet read-outs in step with CurrencyMgr and animates incoming cash. Wallet messages
 * lead to RefreshCurrency, which writes the figures unless a hold is active or a cash count is
 * running. ShowFlyCoin launches the icons and sets up that count, and Update then advances it each
 * frame until it reaches the wallet's total. The bar also lends its close button to whichever
 * window last sent its name through ShowTopClose.
 */
#include "game/ui/TopDataWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/math/Vector3.h"
#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/Send.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/Util.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/CurrencyType.h"
#include "game/ui/FlyIcons.h"
#include "game/ui/SceneLinks.h"

namespace {

void Click() {
    SoundMgr::Instance().PlaySound("click");
}

// Skips the write when the text is the same, which matters during a count, when Update comes here
// every frame.
void SetIfChanged(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value) {
        text->SetText(value);
    }
}

// The centre of an element's rect in world space (screen pixels on the overlay).
engine::Vector3 Centre(const engine::Image* image) {
    if (image == nullptr) {
        return {};
    }
    const auto corners =
        static_cast<const engine::RectTransform&>(image->transform()).GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the rect.
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

void TopDataWindow::InitCtrl() {
    const engine::GameObject& root = gameObject();
    txtCurrency = Util::GetChildControl<engine::Text>(root, "Root/up/BG/Coin/Text");
    txtDiamond = Util::GetChildControl<engine::Text>(root, "Root/up/BG/Diamond/Text");
    imgCoin = Util::GetChildControl<engine::Image>(root, "Root/up/BG/Coin/imgIcon");
    imgDiamond = Util::GetChildControl<engine::Image>(root, "Root/up/BG/Diamond/imgIcon");
    btnAddMoney = Util::GetChildControl<engine::Button>(root, "Root/up/BG/Coin/BtnAdd");
    btnAddDiamond = Util::GetChildControl<engine::Button>(root, "Root/up/BG/Diamond/BtnAdd");
    btnClose = Util::GetChildControl<engine::Button>(root, "Root/up/btnClose");
    btnSetting = Util::GetChildControl<engine::Button>(root, "Root/up/btnSetting");
    if (btnClose != nullptr) {
        btnClose->gameObject().SetActive(false);
    }
}

void TopDataWindow::OnPreOpen() {
    RefreshCurrency();
}

void TopDataWindow::HoldCurrency(bool hold) {
    TopDataWindow* bar = Instance();
    if (bar == nullptr) {
        return;
    }
    // Two holds and one release leave 1, so the figures stay held. The floor of 0 keeps a stray
    // release from cancelling a later hold.
    bar->holds_ = hold ? bar->holds_ + 1 : std::max(0, bar->holds_ - 1);
    // A bar that is not open needs no refresh now, as OnPreOpen does one.
    if (bar->holds_ == 0 && bar->hasOpen) {
        bar->RefreshCurrency();
    }
}

void TopDataWindow::RefreshCurrency() {
    if (holds_ > 0) {
        return;
    }
    // With a count running from 500 towards 800, a purchase leaving 450 falls below the start, so
    // the count is dropped and 450 shown. One leaving 600 does not stop it: Update reads the
    // wallet each frame and heads for 600 instead. Diamonds have no count and are written
    // directly.
    const CurrencyMgr& wallet = CurrencyMgr::Instance();
    // While coins are on their way the cash counts up in Update; spending shows at once.
    if (!counting || wallet.Gold() < countFrom) {
        counting = false;
        ShowGold(wallet.Gold());
    }
    SetIfChanged(txtDiamond, AcNumMgr::ACNum(wallet.Diamond(), false, 3));
}

void TopDataWindow::ShowGold(double value) {
    // Remembers the figure on display, which ShowFlyCoin uses as the start of the next count.
    shownGold = value;
    SetIfChanged(txtCurrency, AcNumMgr::ACNum(value, false, 3));
}

void TopDataWindow::Update() {
    if (!counting) {
        return;
    }
    const double now = world().time().unscaledTime();
    const double gold = CurrencyMgr::Instance().Gold();
    // The first coin is still in flight, so the old figure stays.
    if (now < countStartAt) {
        return;
    }
    const double span = countEndAt - countStartAt;
    const double f = span <= 0.0 ? 1.0 : std::min(1.0, (now - countStartAt) / span);
    // Ends on the wallet's own value, without the rounding down used on the way.
    if (f >= 1.0) {
        counting = false;
        ShowGold(gold);
        return;
    }
    // From 100 towards 155, halfway gives 127.5 and shows 127. The wallet is read afresh, so cash
    // earned meanwhile is included.
    ShowGold(std::floor(countFrom + (gold - countFrom) * f));
}

void TopDataWindow::Bind(bool add) {
    // One table serves both directions, so a button added here is bound and unbound alike.
    engine::ButtonBindings::Set(add, {{btnAddMoney, {this, &TopDataWindow::OnMoneyClick}},
                                      {btnAddDiamond, {this, &TopDataWindow::OnDiamondClick}},
                                      {btnClose, {this, &TopDataWindow::OnCloseClick}},
                                      {btnSetting, {this, &TopDataWindow::OnSettingClick}}});
    if (!add) {
        subscriptions_.Unsubscribe();
        return;
    }
    subscriptions_.Subscribe(this, {{SendType::GoldChange, &TopDataWindow::GoldChange},
                                    {SendType::DiamondChange, &TopDataWindow::DiamondChange},
                                    {SendType::ShowTopClose, &TopDataWindow::ShowTopClose},
                                    {SendType::ShowFlyCoin, &TopDataWindow::ShowFlyCoin}});
}

void TopDataWindow::InitMsg() {
    Bind(true);
}

void TopDataWindow::ClearMsg() {
    Bind(false);
}

void TopDataWindow::GoldChange(const BoxArray& /*objs*/) {
    RefreshCurrency();
}

void TopDataWindow::DiamondChange(const BoxArray& /*objs*/) {
    RefreshCurrency();
}

void TopDataWindow::OnMoneyClick() {
    Click();
    WindowMgr::Instance().OpenWindow("ShopWindow");
}

void TopDataWindow::OnDiamondClick() {
    Click();
    WindowMgr::Instance().OpenWindow("ShopWindow");
}

void TopDataWindow::OnSettingClick() {
    Click();
    WindowMgr::Instance().OpenWindow("SettingWindow");
}

void TopDataWindow::ShowTopClose(const BoxArray& objs) {
    closeWindowName = objs.Get<std::string>(0);
    if (btnClose != nullptr) {
        btnClose->gameObject().SetActive(true);
    }
}

void TopDataWindow::OnCloseClick() {
    Click();
    // Empty until some window has borrowed the button.
    if (closeWindowName.empty()) {
        return;
    }
    WindowMgr::Instance().CloseWindow(closeWindowName);
    if (btnClose != nullptr) {
        btnClose->gameObject().SetActive(false);
    }
}

// The message carries the currency, the starting point in world space and the number of icons, in
// that order.
void TopDataWindow::ShowFlyCoin(const BoxArray& objs) {
    const bool diamond = objs.Get<CurrencyType>(0) == CurrencyType::Diamond;
    const int count = objs.Get<int>(2);
    if (!diamond && count > 0) {
        // The first coin lands once it has spread out and flown; the last a stagger later.
        const double now = world().time().unscaledTime();
        counting = true;
        // Starts from the displayed figure, so a second burst during a count does not jump back.
        // If the bar already shows the credited total, there is nothing left to climb; payers
        // avoid that by holding the bar first.
        countFrom = shownGold;
        countStartAt = now + FlyIcons::kSpreadSeconds + FlyIcons::kFlySeconds;
        // Twenty coins have 19 gaps between them. The extra 0.1 s gives a single coin a short
        // count too.
        countEndAt = countStartAt + FlyIcons::kStagger * (count - 1) + 0.1;
    }
    // Must precede Centre, which reads the icon's corners from the current layout.
    engine::UILayoutPass::Run(world());  // the read-out's place on screen now
    const engine::Vector3 target = Centre(diamond ? imgDiamond : imgCoin);
    SceneLinks::ShowFlyEffect(0.0, objs.Get<engine::Vector3>(1), target, count,
                              diamond ? "diamond_11" : "coin_02");
}
