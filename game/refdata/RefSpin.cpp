/*
 * Fills one wheel segment's row.
 */
#include "game/refdata/RefSpin.h"

void RefSpin::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Index = GetInt("Index");
    RewardType = GetEnum<::RewardType>("RewardType");
    // The unit depends on RewardType, so read that field first.
    Value = GetInt("Value");
    Probability = GetInt("Probability");
}
