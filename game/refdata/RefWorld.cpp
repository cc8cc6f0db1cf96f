/*
 * Fills a world row; both factory ids are inclusive, so 1 and 5 span five factories.
 */
#include "game/refdata/RefWorld.h"

void RefWorld::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Index = GetInt("Index");
    WorldName = GetString("MapName");
    StartFactory = GetInt("StartFactory");
    EndFactory = GetInt("EndFactory");
}
