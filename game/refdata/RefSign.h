#pragma once
// RefSign: one day of the daily sign-in (table sign).

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefSign : public RefRow<RefSign> {
public:
    static constexpr std::string_view kClassName = "RefSign";

    int Day = 0;                // day number, from 1
    ::RewardType RewardType{};  // reward kind
    int RewardNum = 0;          // reward amount

    std::string GetFirstKeyName() const override { return "Day"; }
    void LoadByLine(const TableRow& row, int line) override;
};
