#pragma once
// TaskInfo: one task (RefTask row): a counter, stored under the task type's name ("SignInDay"),
// compared with the task's Condition. Completing a task unlocks the shop items waiting for it.

#include <string>

#include "game/model/TaskState.h"

class RefTask;

class TaskInfo {
public:
    // Refresh()es at once (which may complete the task).
    explicit TaskInfo(const RefTask& ref);

    // State from "TaskComplete" + TaskId; CurValue from the type's counter.
    void Refresh();
    int CurValue() const { return m_CurValue; }
    // Stores; a task still doing that reaches its Condition completes.
    void SetCurValue(int value);
    // Saves the task as done, refreshes and posts TaskComplete.
    void CompleteTask();

    // ---- data
    const RefTask* refTask = nullptr;
    TaskState taskState = TaskState::Doing;

private:
    int m_CurValue = 0;
    std::string completeKey_;
};
