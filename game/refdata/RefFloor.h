#pragma once
// RefFloor: one production floor (table floor). Floors are numbered consecutively, ten per factory:
// a floor's place in its factory is FloorID mod 10, 0 meaning 10.

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefFloor : public RefRow<RefFloor> {
public:
    static constexpr std::string_view kClassName = "RefFloor";

    int FloorID = 0;              // floor id
    int Factory = 0;              // id of the owning factory
    int GrindRate = 0;            // price factor of the floor's unlock and upgrade costs
    float UnlockTime = 0.0f;      // build time in minutes (the cell is read as a whole number)
    ::ProductType ProductType{};  // kind of product the floor shows
    int ProductID = 0;            // product model shown in the new-product window

    std::string GetFirstKeyName() const override { return "FloorID"; }
    void LoadByLine(const TableRow& row, int line) override;
};
