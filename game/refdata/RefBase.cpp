/*
 * Reads typed values out of the row that LoadByLine last made current. The readers share one
 * lookup, which reports an absent column itself, so a reader adds a message only for text it can't
 * parse. The current row is shared by all row objects, so rows have to be loaded one after
 * another.
 */
#include "game/refdata/RefBase.h"

#include "engine/core/Log.h"
#include "game/refdata/CellParse.h"

// Keeps only a pointer, so the row must outlive the reads that follow.
void RefBase::LoadByLine(const TableRow& row, int rowLine) {
    lineValue = &row;
    line = rowLine;
}

const std::string* RefBase::Cell(std::string_view column) const {
    if (lineValue != nullptr) {
        if (auto it = lineValue->find(column); it != lineValue->end()) {
            return &it->second;
        }
    }
    LogBadCell(column, {});
    return nullptr;
}

void RefBase::LogBadCell(std::string_view column, std::string_view cell) const {
    engine::Log::Error("表\"" + std::string(className_) + "\"：第" + std::to_string(line) + "行第" +
                       std::string(column) + "列数据填写错误: " + std::string(cell));
}

int RefBase::GetInt(std::string_view column) const {
    const std::string* cell = Cell(column);
    // Null was already logged by Cell, and an empty cell is a valid way to write 0, so neither
    // logs here.
    if (cell == nullptr || cell->empty()) {
        return 0;
    }
    if (auto value = CellParse::Int(*cell)) {
        return *value;
    }
    LogBadCell(column, *cell);
    return 0;
}

float RefBase::GetFloat(std::string_view column) const {
    const std::string* cell = Cell(column);
    if (cell == nullptr || cell->empty()) {
        return 0.0f;
    }
    if (auto value = CellParse::Float(*cell)) {
        return *value;
    }
    LogBadCell(column, *cell);
    return 0.0f;
}

std::string RefBase::GetString(std::string_view column) const {
    const std::string* cell = Cell(column);
    return cell == nullptr ? std::string() : *cell;
}

// Static, so the message can't give the row's class or line as LogBadCell does.
void RefBase::LogBadEnum(std::string_view column, std::string_view typeName,
                         std::string_view cell) {
    engine::Log::Error("字段名" + std::string(column) + ":填写错误 " + std::string(typeName) +
                       "枚举不存在" + std::string(cell) + "这个值, 将返回一个默认值");
}
