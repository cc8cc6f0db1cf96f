/*
 * Shows shop items as cards and buys them on a tap. GroupItemView handles what the cards share:
 * finding controls, the price, the button state and the plain purchase. TimeWarpView and BoostView
 * add their own title, multiplier and icon, and call the base version of a step for the rest. Init
 * must come first, since the other methods use the object and controls it finds; SetData then
 * attaches an item, and Refresh rereads the changing values.
 */
#include "game/ui/GroupItemView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/NumberText.h"
#include "game/framework/TimeMgr.h"
#include "game/framework/Util.h"
#include "game/model/BoostInfo.h"
#include "game/model/BoostMgr.h"
#include "game/model/BoostTimer.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefShop.h"
#include "game/ui/WindowKit.h"

GroupItemView::~GroupItemView() = default;

void GroupItemView::Init(engine::GameObject& _go) {
    go = &_go;
    txtTitle = Util::GetChildControl<engine::Text>(_go, "BG/txtCount");
    imgIcon = Util::GetChildControl<engine::Image>(_go, "BG/bg/icon (1)");
    txtMul = Util::GetChildControl<engine::Text>(_go, "BG/bg/txtMul");
    button = Util::GetChildControl<engine::Button>(_go, "BG/btnBuy");
    txtCost = Util::GetChildControl<engine::Text>(_go, "BG/btnBuy/txtCount");
    imgCostIcon = Util::GetChildControl<engine::Image>(_go, "BG/btnBuy/icon");
    WindowKit::Bind(button, {this, &GroupItemView::OnClick});
}

// Does not refresh by itself: the derived versions call this first, set up what they need and then
// run their own Refresh.
void GroupItemView::SetData(ShopItemInfo* _info) {
    info = _info;
    if (info != nullptr && info->refShop != nullptr) {
        go->SetName("Item_" + std::to_string(info->refShop->ItemId));  // stable for the driver
    }
    WindowKit::SetShown(go, true);
}

void GroupItemView::Clear() {
    WindowKit::SetShown(go, false);
}

void GroupItemView::Refresh() {
    if (info == nullptr || info->refShop == nullptr) {
        return;
    }
    const UnLockType kind = info->refShop->UnLockType;
    WindowKit::SetLabel(txtCost, PriceText(*info));
    // Other kinds show their price as text alone. The sprite is still set for them below, on an
    // icon that stays hidden.
    WindowKit::SetShown(imgCostIcon, kind == UnLockType::Diamond || kind == UnLockType::Gold);
    Util::SetSprite(imgCostIcon, kind == UnLockType::Gold ? "coin_02" : "diamond_11", "UI", false);
    WindowKit::SetAffordable(button, info->CanUnLock());
}

void GroupItemView::OnClick() {
    if (info == nullptr || info->refShop == nullptr) {
        return;
    }
    if (info->CanUnLock()) {
        info->UnLock();
    } else if (info->refShop->UnLockType == UnLockType::Diamond) {
        WindowKit::TipNotEnoughDiamonds();
    }
}

// Reads refShop without a check, so the caller must make sure it is set, as Refresh does. A Gold
// item reads as a threshold, with "at" before the shortened number; the default case drops any
// fraction of Param.
std::string GroupItemView::PriceText(const ShopItemInfo& info) {
    const RefShop& ref = *info.refShop;
    switch (ref.UnLockType) {
        case UnLockType::None:
            return "FREE";
        case UnLockType::Gold:
            return "at " + AcNumMgr::ACNum(ref.Param, false, 3);
        default:
            return NumberText::ToText(static_cast<std::int64_t>(ref.Param));
    }
}

// ---- TimeWarpView

void TimeWarpView::Init(engine::GameObject& _go) {
    // The base goes first because it finds imgIcon, which the next line uses.
    GroupItemView::Init(_go);
    Util::SetSprite(imgIcon, "timewarp", "UI", false);
}

void TimeWarpView::SetData(ShopItemInfo* _info) {
    GroupItemView::SetData(_info);
    Refresh();
}

void TimeWarpView::Refresh() {
    if (info == nullptr || info->refShop == nullptr) {
        return;
    }
    const RefShop& ref = *info->refShop;
    WindowKit::SetLabel(txtMul, ref.Desc);
    // The payout follows the current income: a secondIncome of 50 and a Value of 3600 make 180000
    // before formatting. It is worked out anew at each Refresh, so the title shows the rate of
    // that moment.
    WindowKit::SetLabel(txtTitle,
                        AcNumMgr::ACNum(FactoryMgr::Instance().secondIncome * ref.Value, false, 3));
    GroupItemView::Refresh();
}

void TimeWarpView::OnClick() {
    if (info == nullptr || info->refShop == nullptr) {
        return;
    }
    if (info->CanUnLock()) {
        // Read before UnLock, so nothing the purchase changes on screen can shift where the coins
        // start.
        const engine::Vector3 from = go->transform().position();
        info->UnLock();
        WindowKit::FlyCoins(CurrencyType::Cash, from, 20);
    } else {
        // Reached when the item cannot be unlocked, so the base call only adds the diamond tip
        // where it applies.
        GroupItemView::OnClick();
    }
}

// ---- BoostView

void BoostView::Init(engine::GameObject& _go) {
    GroupItemView::Init(_go);
    if (engine::Transform* pill = _go.transform().Find("BG/bg/timeLeft")) {
        timeLeft = &pill->gameObject();
    }
    txtTimeLeft = Util::GetChildControl<engine::Text>(_go, "BG/bg/timeLeft/Text");
    // the multiplier is written across the card, so the icon is the plain bolt
    Util::SetSprite(imgIcon, "energy", "UI", false);
}

void BoostView::SetData(ShopItemInfo* _info) {
    GroupItemView::SetData(_info);
    // Looked up before Refresh, which takes the multiplier and timer from it. It is null when the
    // item or its boost is not found; the card then shows no time left and its multiplier text is
    // not touched.
    boostInfo = info != nullptr && info->refShop != nullptr
                    ? BoostMgr::Instance().GetInfo(info->refShop->Value)
                    : nullptr;
    Refresh();
}

void BoostView::Refresh() {
    if (info == nullptr || info->refShop == nullptr) {
        return;
    }
    if (boostInfo != nullptr && boostInfo->refBoost != nullptr) {
        std::string mul = NumberText::ToText(boostInfo->refBoost->Multiple);
        mul.insert(mul.begin(), 'x');
        WindowKit::SetLabel(txtMul, mul);
    }
    WindowKit::SetLabel(txtTitle, info->refShop->Desc);
    std::int64_t left = 0;
    if (boostInfo != nullptr && boostInfo->refBoost != nullptr) {
        // The timer is found by BoostType, not by item, so cards of the same type show the same
        // remaining time.
        if (const BoostTimer* timer =
                BoostMgr::Instance().GetTimer(boostInfo->refBoost->BoostType)) {
            // TotalTime is used as an end time on the same clock as the timestamp: 1000 against a
            // current 940 leaves 60 seconds. With no timer, or one that has run out, left is not
            // positive and the pill is hidden.
            left = timer->TotalTime() - TimeMgr::GetTimeStamp(true);
        }
    }
    WindowKit::SetShown(timeLeft, left > 0);
    if (left > 0) {
        WindowKit::SetLabel(txtTimeLeft, TimeLeftText(left));
    }
    GroupItemView::Refresh();
}

// Shows the two largest units and drops the rest: 3725 gives "1h 02m left", 125 gives "2m 05s
// left" and 45 gives "45s left". The second unit is padded to two digits, the leading one is not.
// Refresh calls it only with a positive number.
std::string BoostView::TimeLeftText(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    const std::int64_t rest = seconds % 60;
    auto two = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    if (hours > 0) {
        return std::to_string(hours) + "h " + two(minutes) + "m left";
    }
    if (minutes > 0) {
        return std::to_string(minutes) + "m " + two(rest) + "s left";
    }
    return std::to_string(rest) + "s left";
}
