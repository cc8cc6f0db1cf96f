/*
 * Fills the speed row of one floor level.
 */
#include "game/refdata/RefProduceSpeed.h"

void RefProduceSpeed::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Lv = GetInt("Lv");
    // A Speed of 4 means 2 / 4 = 0.5 seconds per product.
    Speed = GetFloat("Speed");
}
