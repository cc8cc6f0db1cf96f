#pragma once
// RefBoost: one boost item (table boost).

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefBoost : public RefRow<RefBoost> {
public:
    static constexpr std::string_view kClassName = "RefBoost";

    int Index = 0;            // item id; names the stored count "BoostBackpack_" + id
    ::BoostType BoostType{};  // multiplier kind (one timer per kind)
    float Multiple = 0.0f;    // income multiplier
    int Time = 0;             // seconds of boost one item gives
    std::string IconStr;      // icon sprite name for the views; use GetIconName()

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int line) override;

    // IconStr when it is a safe sprite name; otherwise "" after an error line.
    std::string_view GetIconName() const;
};
