/*
 * Fills a mission row from one table line.
 */
#include "game/refdata/RefMission.h"

void RefMission::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    MissionId = GetInt("MissionId");
    // The leading :: names the global enum, because inside the class the member of the same name
    // hides it.
    MissionType = GetEnum<::MissionType>("MissionType");
    MissionMethod = GetEnum<::MissionMethod>("MissionMethod");
    FactorId = GetInt("FactorId");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardValue = GetInt("RewardValue");
}
