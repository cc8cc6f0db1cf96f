#pragma once
// RefBase: base of every reference row class. A loader hands it one parsed row at a time
// (LoadByLine); the row class then reads its cells into typed fields with the readers below.
//
// Readers report problems in the data as error lines naming the class, the row's line and the
// column (and the cell that cannot be read), and fall back to a default (0, 0.0, "", the
// enumeration's 0) so loading goes on. A cell that is not a number never becomes 0 silently:
// "abc", "2.5" or "0x10" in an int column, or a value beyond the type's range, is an error.

#include <string>
#include <string_view>

#include "game/refdata/EnumTraits.h"
#include "game/refdata/RawTable.h"

class RefBase {
public:
    explicit RefBase(std::string_view className) : className_(className) {}
    virtual ~RefBase() = default;

    // The row's position for messages: 3 plus its index among the rows the parser kept.
    int line = 0;
    // The row being read: set by LoadByLine, cleared by the loader right after.
    static inline const TableRow* lineValue = nullptr;

    // The name of the key column ("refbase" for the base).
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Stores the row and line; row classes then read their cells.
    virtual void LoadByLine(const TableRow& row, int line);

    // The row class name used in messages ("RefFloor").
    std::string_view ClassName() const { return className_; }

    // ---- typed cell readers over `lineValue`
    // An empty cell reads 0; an absent column or a cell that is not a whole number in the
    // int range logs and reads 0.
    int GetInt(std::string_view column) const;
    // "." is the separator; an empty cell reads 0; an absent column or a cell that is not a
    // finite number in the float range logs and reads 0.
    float GetFloat(std::string_view column) const;
    // The cell text; an absent column logs and reads "".
    std::string GetString(std::string_view column) const;
    // The value named (exact case) or numbered by the cell; empty reads the enumeration's 0;
    // an unknown value or an absent column logs and reads the enumeration's 0.
    template <NamedEnum E>
    E GetEnum(std::string_view column) const {
        const std::string* cell = Cell(column);
        if (cell == nullptr || cell->empty()) {
            return E{};
        }
        if (auto value = ParseEnum<E>(*cell)) {
            return *value;
        }
        LogBadEnum(column, EnumTypeName<E>(), *cell);
        return E{};
    }

private:
    // The cell of `column` in the row being read; null (after the absent-column error) when
    // the row has no such column.
    const std::string* Cell(std::string_view column) const;
    // "表"RefFloor"：第7行第GrindRate列数据填写错误: abc" (the cell is empty for an absent
    // column).
    void LogBadCell(std::string_view column, std::string_view cell) const;
    static void LogBadEnum(std::string_view column, std::string_view typeName,
                           std::string_view cell);

    std::string_view className_;
};
