#pragma once
// RefUnits: one suffix of shortened large numbers (table units).

#include <string>
#include <string_view>

#include "game/refdata/RefRow.h"

class RefUnits : public RefRow<RefUnits> {
public:
    static constexpr std::string_view kClassName = "RefUnits";

    int UnitsID = 0;   // unit step, counted from 0
    std::string Part;  // suffix written after a number shortened by that step

    std::string GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const TableRow& row, int line) override;
};
