#pragma once
// TaskMgr: every task of the task table, in table order. A change of a counter (posted as
// TaskValueChange) makes the tasks of that type re-read it.

#include <memory>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/framework/Singleton.h"
#include "game/model/TaskInfo.h"

class TaskMgr : public Singleton<TaskMgr> {
public:
    ~TaskMgr() override;

    // InitList(), then subscribes OnTaskValueChange to TaskValueChange.
    void Init();
    void InitList();
    void Clear();

    // Bus handler (args: TaskType): refreshes every task of that type.
    void OnTaskValueChange(const BoxArray& args);
    // The task is done; an unknown id logs "taskinfo is null:<id>" and gives false.
    bool TaskHasComplete(int taskId) const;
    TaskInfo* GetTaskInfo(int taskId) const;

    // ---- data
    std::vector<std::unique_ptr<TaskInfo>> taskInfoList;
};
