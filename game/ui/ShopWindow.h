#pragma once
// ShopWindow: time warps and boost items for diamonds (or free, or at a cash level), in a
// scrolled list of two groups. Opened by the main window's shop and multiplier buttons and by
// the top bar's cash and diamond buttons; closed by the top bar's close button (which the
// window borrows when it opens) or a tap outside. The purchase rules belong to ShopItemInfo.

#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class RectTransform;
}

class BoostGroup;
class TimeWarpGroup;

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    // Both groups, then the groups stacked one under the other in the scrolled content.
    void RefreshList();
    void OnUseItemChange(const BoxArray& objs);
    void OnUnLockItem(const BoxArray& objs);
    // The wallet changed: prices turn green or grey.
    void OnWalletChange(const BoxArray& objs);
    // A running boost counted its second: the boost cards' time left.
    void OnBoostTime(const BoxArray& objs);
    // Scrolls the list so the card of shop item `itemId` shows at the top of the view (as a
    // player's drag would); false when no card shows that item.
    bool ScrollToItem(int itemId);
    // Scrolls the list so the boosts' group shows from its title (the multiplier button's
    // shop); false without that group.
    bool ScrollToBoosts();

    // ---- data
    engine::RectTransform* groupParent = nullptr;  // "Root/Scroll/groups"
    TimeWarpGroup* timeWarp = nullptr;             // on "Root/Scroll/groups/TimeWarp"
    BoostGroup* boost = nullptr;                   // on "Root/Scroll/groups/Boost"

private:
    void LayoutGroups();
    MsgSubscriptions subscriptions_;  // the bus listeners of InitMsg
};
