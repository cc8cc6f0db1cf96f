#pragma once
// RefProduceSpeed: production speed by floor level (table producespeed).

#include <string>
#include <string_view>

#include "game/refdata/RefRow.h"

class RefProduceSpeed : public RefRow<RefProduceSpeed> {
public:
    static constexpr std::string_view kClassName = "RefProduceSpeed";

    int Lv = 0;          // floor level
    float Speed = 0.0f;  // products per 2 seconds at speed factor 1 (product time = 2 / Speed s)

    std::string GetFirstKeyName() const override { return "Lv"; }
    void LoadByLine(const TableRow& row, int line) override;
};
