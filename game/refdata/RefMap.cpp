/*
 * Fills a map row and hands out its template name only after a name check.
 */
#include "game/refdata/RefMap.h"

#include "game/framework/LocalAssetMgr.h"

void RefMap::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Index = GetInt("Index");
    MapName = GetString("MapName");
}

// The view points into this row's MapName, so it must not outlive the row or a change to that
// string.
std::string_view RefMap::GetTemplateName() const {
    return LocalAssetMgr::IsSafeName(MapName, "RefMap " + std::to_string(Index) + " MapName")
               ? std::string_view(MapName)
               : std::string_view();
}
