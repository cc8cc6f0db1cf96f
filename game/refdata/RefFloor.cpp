/*
 * Fills a floor row from one table line, a named column per field.
 */
#include "game/refdata/RefFloor.h"

void RefFloor::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    GrindRate = GetInt("GrindRate");
    // The whole number is widened afterwards: a cell of 3 gives 3.0f.
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));
    ProductType = GetEnum<::ProductType>("ProductType");
    ProductID = GetInt("ProductID");
}
