/*
 * Tracks a task's counter and completes it once the Condition is reached, even from the
 * constructor.
 */
#include "game/model/TaskInfo.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/refdata/RefTask.h"

TaskInfo::TaskInfo(const RefTask& ref)
    : refTask(&ref), completeKey_(SaveKeys::TaskCompleteKey(ref.TaskId)) {
    Refresh();
}

void TaskInfo::Refresh() {
    // Read before the counter, because SetCurValue() tests the state.
    taskState = LocalSave::GetBool(completeKey_, false) ? TaskState::Complete : TaskState::Doing;
    SetCurValue(LocalSave::GetIntInRange(EnumText(refTask->TaskType), 0, 0, LocalSave::maxCount));
}

void TaskInfo::SetCurValue(int value) {
    m_CurValue = value;
    if (taskState == TaskState::Doing && value >= refTask->Condition) {
        CompleteTask();
    }
}

void TaskInfo::CompleteTask() {
    // Saved first: Refresh() calls SetCurValue() again, and with the state still Doing it would
    // complete the task over and over.
    LocalSave::SetBool(completeKey_, true);
    Refresh();
    Send::SendMsg(SendType::TaskComplete, {refTask->TaskId});
}
