#pragma once
// RefTask: one task (table task).

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefTask : public RefRow<RefTask> {
public:
    static constexpr std::string_view kClassName = "RefTask";

    int TaskId = 0;         // task id; names "TaskComplete" + id
    ::TaskType TaskType{};  // counter the task follows
    int Condition = 0;      // value to reach

    std::string GetFirstKeyName() const override { return "TaskId"; }
    void LoadByLine(const TableRow& row, int line) override;
};
