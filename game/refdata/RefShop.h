#pragma once
// RefShop: one shop item (table shop).

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefShop : public RefRow<RefShop> {
public:
    static constexpr std::string_view kClassName = "RefShop";

    int ItemId = 0;             // item id; names "UnLockItemId" + id
    ::UnLockType UnLockType{};  // how the item is obtained
    ::ItemType ItemType{};      // time warp or boost
    int Param = 0;              // the condition: cash level, task key or diamond price
    int Value = 0;     // time warp: seconds of current income paid; boost: the RefBoost index
    std::string Desc;  // display text

    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const TableRow& row, int line) override;
};
