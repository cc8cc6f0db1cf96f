/*
 * Builds one TaskInfo per row of the task table, then has the message bus drive refreshes by task
 * type. Init fills the list before it subscribes, so the handler has tasks to walk from its first
 * message. Lookups scan the list in order.
 */
#include "game/model/TaskMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/Send.h"
#include "game/refdata/RefTask.h"

TaskMgr::~TaskMgr() {
    Clear();
}

void TaskMgr::Init() {
    InitList();
    Send::RegisterMsg(SendType::TaskValueChange,
                      BroadcastCallBack(this, &TaskMgr::OnTaskValueChange));
}

void TaskMgr::InitList() {
    // Destroys the old TaskInfo objects, so a pointer from an earlier GetTaskInfo must not be kept
    // across this call.
    taskInfoList.clear();
    for (const auto& [id, row] : RefTask::cacheMap) {
        taskInfoList.push_back(std::make_unique<TaskInfo>(*row));
    }
}

void TaskMgr::Clear() {
    // The destructor also comes through here, possibly when the bus no longer exists. The task
    // list itself stays filled.
    if (Send::HasInstance()) {
        Send::UnregisterMsg(SendType::TaskValueChange,
                            BroadcastCallBack(this, &TaskMgr::OnTaskValueChange));
    }
}

void TaskMgr::OnTaskValueChange(const BoxArray& args) {
    const TaskType type = args.Get<TaskType>(0);
    for (const auto& task : taskInfoList) {
        if (task->refTask->TaskType == type) {
            task->Refresh();
        }
    }
}

bool TaskMgr::TaskHasComplete(int taskId) const {
    const TaskInfo* task = GetTaskInfo(taskId);
    if (task == nullptr) {
        engine::Log::Error("taskinfo is null:" + std::to_string(taskId));
        return false;
    }
    return task->taskState == TaskState::Complete;
}

TaskInfo* TaskMgr::GetTaskInfo(int taskId) const {
    for (const auto& task : taskInfoList) {
        if (task->refTask->TaskId == taskId) {
            return task.get();
        }
    }
    return nullptr;
}
