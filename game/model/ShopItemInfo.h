#pragma once
// ShopItemInfo: one shop item (RefShop row): a boost or a time warp (an instant payment of
// some seconds of total income), obtainable free, at a cash level, after a task or for
// diamonds. Time warps and boosts stay locked: each tap whose condition holds grants again.

#include <string>

#include "game/model/ShopItemState.h"

class RefShop;

class ShopItemInfo {
public:
    // Refresh()es at once.
    explicit ShopItemInfo(const RefShop& ref);

    // CanUse when unlocked for good ("UnLockItemId" + ItemId), else Lock; InUse when it is the
    // shop's item in use.
    void Refresh();
    // The item's condition holds (cash or diamonds reached, task done, or free).
    bool CanUnLock() const;
    // Grants the item (pays a diamond price); shows its tip; posts UnLockItemSuccess. Does not
    // test the condition: callers test CanUnLock first.
    void UnLock();
    // Posts TryUnLockItem when the item is locked and its condition holds.
    void TryUnLockItem();

    // ---- data
    const RefShop* refShop = nullptr;
    ShopItemState itemState = ShopItemState::Lock;

private:
    // The cash or diamond price of the Param cell; a negative cell is no price (0), never pay.
    double Price() const;

    std::string unlockKey_;
};
