/*
 * Fills a boost row from one table line; the icon name is screened on each request, not at load.
 */
#include "game/refdata/RefBoost.h"

#include "game/framework/LocalAssetMgr.h"

void RefBoost::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Index = GetInt("Index");
    BoostType = GetEnum<::BoostType>("BoostType");
    Multiple = GetFloat("Multiple");
    Time = GetInt("Time");
    IconStr = GetString("IconStr");
}

// The view points into IconStr, so it must not outlive the row.
std::string_view RefBoost::GetIconName() const {
    return LocalAssetMgr::IsSafeName(IconStr, "RefBoost " + std::to_string(Index) + " IconStr")
               ? std::string_view(IconStr)
               : std::string_view();
}
