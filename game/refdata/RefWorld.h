#pragma once
// RefWorld: one world, a range of consecutive factories (table world).

#include <string>
#include <string_view>

#include "game/refdata/RefRow.h"

class RefWorld : public RefRow<RefWorld> {
public:
    static constexpr std::string_view kClassName = "RefWorld";

    int Index = 0;          // world id; also names the portal template "Portal_" + id
    std::string WorldName;  // display name (the column is named MapName) (column MapName)
    int StartFactory = 0;   // first factory id of the world
    int EndFactory = 0;     // last factory id of the world

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int line) override;
};
