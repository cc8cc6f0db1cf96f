/*
 * Turns one shop row into a lock state, a condition test and a grant. TryUnLockItem tests the
 * state and the condition, then only posts a request carrying the item's id; UnLock does the
 * granting and relies on its caller having tested the condition. The lasting unlock flag lives in
 * LocalSave under unlockKey_, and itemState is a copy that Refresh rebuilds from it.
 */
#include "game/model/ShopItemInfo.h"

#include "game/framework/AcNumMgr.h"
#include "game/framework/GameServices.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/framework/TextFormat.h"
#include "game/model/Amount.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefShop.h"

ShopItemInfo::ShopItemInfo(const RefShop& ref)
    : refShop(&ref), unlockKey_(SaveKeys::UnlockItemIdKey(ref.ItemId)) {
    // Reads both refShop and unlockKey_, so it runs in the body, after the members are set.
    Refresh();
}

void ShopItemInfo::Refresh() {
    itemState = LocalSave::GetBool(unlockKey_, false) ? ShopItemState::CanUse : ShopItemState::Lock;
    // Tested last, so the item in use shows InUse whatever its saved flag says.
    if (ShopMgr::Instance().UseItemId() == refShop->ItemId) {
        itemState = ShopItemState::InUse;
    }
}

double ShopItemInfo::Price() const {
    return refShop->Param < 0 ? 0.0 : static_cast<double>(refShop->Param);
}

bool ShopItemInfo::CanUnLock() const {
    switch (refShop->UnLockType) {
        case UnLockType::None:
            return true;
        case UnLockType::Gold:
            return Price() <= CurrencyMgr::Instance().Gold();
        case UnLockType::Task:
            // An unknown task logs "taskinfo is null:<key>" and reads as not done.
            return TaskMgr::Instance().TaskHasComplete(refShop->Param);
        case UnLockType::Diamond:
            return Price() <= CurrencyMgr::Instance().Diamond();
    }
    return false;
}

void ShopItemInfo::UnLock() {
    // Only a diamond price is taken: a Param of 50 adds -50 diamonds, while a Gold item merely
    // needs that much cash in hand.
    if (refShop->UnLockType == UnLockType::Diamond) {
        CurrencyMgr::Instance().AddDiamond(-Price());
    }
    GameServices& services = GameServices::Get();
    switch (refShop->ItemType) {
        case ItemType::Boost:
            BoostMgr::Instance().AddBoost(refShop->Value, true, true);
            services.showTip(Format("Get {0} Boost!", refShop->Desc));
            break;
        case ItemType::TimeWarp: {
            const double amount =
                Amount::Reward(FactoryMgr::Instance().secondIncome * refShop->Value, "shop",
                               refShop->ItemId, "Value");
            CurrencyMgr::Instance().AddCoin(amount);
            services.showTip(Format("Get {0} Cash!", AcNumMgr::ACNum(amount)));
            break;
        }
        default:
            LocalSave::SetBool(unlockKey_, true);
            Refresh();
            break;
    }
    // Boost and TimeWarp save no flag and leave itemState alone, so the message carries the state
    // they already had; other kinds carry the state just refreshed.
    Send::SendMsg(SendType::UnLockItemSuccess, {itemState});
    LocalSave::SaveNow();  // a purchase is kept at once, not at the end of the frame
}

void ShopItemInfo::TryUnLockItem() {
    if (itemState == ShopItemState::Lock && CanUnLock()) {
        Send::SendMsg(SendType::TryUnLockItem, {refShop->ItemId});
    }
}
