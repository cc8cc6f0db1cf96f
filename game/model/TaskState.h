#pragma once
// TaskState: whether a task is done.

enum class TaskState : int {
    Doing = 0,
    Complete = 1,
};
