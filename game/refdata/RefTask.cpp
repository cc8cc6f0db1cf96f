/*
 * Fills a task row: the counter to follow and the value to reach.
 */
#include "game/refdata/RefTask.h"

void RefTask::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    TaskId = GetInt("TaskId");
    TaskType = GetEnum<::TaskType>("TaskType");
    Condition = GetInt("Condition");
}
