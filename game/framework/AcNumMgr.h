#pragma once
// AcNumMgr: shortens big amounts for the screen: 12340 -> "12.34" + the first unit suffix.
// The amount is divided by 1000 while it is at or above 10^unitCount; each division moves one
// step along the units table, whose suffixes come through SetUnitTable (no table: no suffix).
//
// Stateless apart from the units source, so its operations are static: AcNumMgr::ACNum(x).

#include <functional>
#include <string>

#include "game/framework/Singleton.h"

class AcNumMgr : public Singleton<AcNumMgr> {
public:
    // The units table as AcNumMgr sees it: the number of rows and the suffix (`Part`) of the
    // row with a given key (keys count from 0). Either function may be empty.
    struct UnitTable {
        std::function<int()> count;
        std::function<std::string(int key)> part;
    };

    // The amount as shown on buttons and labels (the game passes getFloat false, unitCount 3).
    static std::string ACNum(double num, bool getFloat = false, int unitCount = 3);
    // The amount shortened the same way but shown as a whole number ("0" pattern).
    static std::string ACNumToRound(double num, int unitCount = 3);
    // The suffix after `units` divisions by 1000: the Part of row units - 1 when
    // 0 < units < row count, otherwise "".
    static std::string GetUnit(int units);

    // Installs where the suffixes come from; the composition root wires the units table in.
    static void SetUnitTable(UnitTable table);
};
