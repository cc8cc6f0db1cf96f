/*
 * Fills one number suffix row, keyed by its unit step.
 */
#include "game/refdata/RefUnits.h"

void RefUnits::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}
