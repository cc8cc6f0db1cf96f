/*
 * Fills a shop item row from one table line.
 */
#include "game/refdata/RefShop.h"

void RefShop::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    ItemType = GetEnum<::ItemType>("ItemType");
    // Stored raw: with UnLockType Diamond, 20 is a price of 20 diamonds.
    Param = GetInt("Param");
    Value = GetInt("Value");
    Desc = GetString("Desc");
}
