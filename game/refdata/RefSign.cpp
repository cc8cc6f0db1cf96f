/*
 * Fills one sign-in day's row, its reward kind and amount included.
 */
#include "game/refdata/RefSign.h"

void RefSign::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Day = GetInt("Day");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}
