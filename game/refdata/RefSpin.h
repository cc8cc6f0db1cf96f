#pragma once
// RefSpin: one segment of the spin wheel, in table order (table spin).

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefSpin : public RefRow<RefSpin> {
public:
    static constexpr std::string_view kClassName = "RefSpin";

    int Index = 0;              // segment id
    ::RewardType RewardType{};  // Coin: seconds of total income; Diamond: diamonds; Item: no payout
    int Value = 0;              // amount
    int Probability = 0;        // weight of the segment in the draw

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int line) override;
};
