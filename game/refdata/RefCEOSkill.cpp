/*
 * Copies the columns of one skill line into typed fields, looked up by name.
 */
#include "game/refdata/RefCEOSkill.h"

void RefCEOSkill::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Index = GetInt("Index");
    CEOSkillType = GetEnum<::CEOSkillType>("CEOSkillType");
    Desc = GetString("Desc");
    Add = GetFloat("Add");
}
