#pragma once
// ShopMgr: the shop's items grouped by kind (time warps, boosts), in table order, the item in
// use, and the task unlocks: a completed task grants every item waiting for it.

#include <map>
#include <memory>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/framework/Singleton.h"
#include "game/model/ShopItemInfo.h"
#include "game/refdata/RefEnums.h"

class ShopMgr : public Singleton<ShopMgr> {
public:
    ~ShopMgr() override;

    // InitList(), then subscribes OnTaskComplete to TaskComplete.
    void Init();
    // One item per RefShop row, grouped by ItemType, each refreshed.
    void InitList();
    void Clear();

    // Read from the store ("UseItemID", default 0) at every get.
    int UseItemId() const;
    // Saves "UseItemID" and posts UseItemChange.
    void SetUseItemId(int id);
    // The items of `type`, in table order; empty when there are none.
    const std::vector<ShopItemInfo*>& GetTypeList(ItemType type) const;
    // The item with that ItemId, or null.
    ShopItemInfo* GetItem(int itemId) const;

    // Bus handler of TaskComplete (args: task id): grants the items waiting for that task.
    void OnTaskComplete(const BoxArray& args);
    // Handler for TryUnLockItem (args: item id): grants that item. Not subscribed by Init.
    void OnUnLockItem(const BoxArray& args);

    // ---- data
    std::map<ItemType, std::vector<ShopItemInfo*>> itemInfoDic;

private:
    std::vector<std::unique_ptr<ShopItemInfo>> items_;  // owns the items of itemInfoDic
};
