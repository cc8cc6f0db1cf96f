/*
 * Builds the shop's items from the table and routes events to them. items_ owns the objects while
 * itemInfoDic holds plain pointers to them by type, so both are rebuilt together. A finished task
 * reaches OnTaskComplete(), which unlocks the matching items.
 */
#include "game/model/ShopMgr.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/refdata/RefShop.h"

ShopMgr::~ShopMgr() {
    Clear();
}

void ShopMgr::Init() {
    // The items exist before the subscription, so the handler finds a full list from its first
    // message.
    InitList();
    Send::RegisterMsg(SendType::TaskComplete, BroadcastCallBack(this, &ShopMgr::OnTaskComplete));
}

void ShopMgr::InitList() {
    // The pointers go before the objects they point to. A rebuild also ends the life of items that
    // GetItem() or GetTypeList() gave out earlier.
    itemInfoDic.clear();
    items_.clear();
    for (const auto& [id, row] : RefShop::cacheMap) {
        items_.push_back(std::make_unique<ShopItemInfo>(*row));
        // The pointer stays good while items_ grows, since the vector moves the unique_ptr and not
        // the item.
        itemInfoDic[row->ItemType].push_back(items_.back().get());
    }
}

void ShopMgr::Clear() {
    // At shutdown the bus may already be gone, and there is nothing left to unsubscribe from.
    if (Send::HasInstance()) {
        Send::UnregisterMsg(SendType::TaskComplete,
                            BroadcastCallBack(this, &ShopMgr::OnTaskComplete));
    }
}

int ShopMgr::UseItemId() const {
    return LocalSave::GetIntInRange(SaveKeys::USE_ITEM_ID_KEY, 0, 0, LocalSave::maxCount);
}

void ShopMgr::SetUseItemId(int id) {
    LocalSave::SetInt(SaveKeys::USE_ITEM_ID_KEY, id);
    Send::SendMsg(SendType::UseItemChange, {id});
}

const std::vector<ShopItemInfo*>& ShopMgr::GetTypeList(ItemType type) const {
    // Static, because a reference to it is returned and must outlive the call.
    static const std::vector<ShopItemInfo*> kNone;
    auto it = itemInfoDic.find(type);
    return it == itemInfoDic.end() ? kNone : it->second;
}

ShopItemInfo* ShopMgr::GetItem(int itemId) const {
    for (const auto& item : items_) {
        if (item->refShop->ItemId == itemId) {
            return item.get();
        }
    }
    return nullptr;
}

void ShopMgr::OnTaskComplete(const BoxArray& args) {
    const int taskId = args.Get<int>(0);
    for (const auto& item : items_) {
        // The type is tested too: a Gold item whose Param happens to equal the task id must not be
        // granted.
        if (item->refShop->UnLockType == UnLockType::Task && item->refShop->Param == taskId) {
            item->UnLock();
        }
    }
}

void ShopMgr::OnUnLockItem(const BoxArray& args) {
    if (ShopItemInfo* item = GetItem(args.Get<int>(0))) {
        item->UnLock();
    }
}
