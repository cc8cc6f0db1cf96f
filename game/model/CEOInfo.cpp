/*
 * Holds one CEO's level, saved on each change, and the skill rows its table row names. Upgrade
 * takes the diamonds from CurrencyMgr, raises the level and posts CEOUpgrade, on which CEOMgr
 * rebuilds its bonus sums. Table rows are kept by pointer and must outlive this object.
 */
#include "game/model/CEOInfo.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"

CEOInfo::CEOInfo(const RefCEO& ref) : refCEO(&ref), lvKey_(SaveKeys::CEOLvKey(ref.Index)) {
    // A level past the last one would multiply every skill (1000 gave +5040 %).
    m_Lv = LocalSave::GetIntInRange(lvKey_, 0, 0, maxLv);
    std::vector<std::string> badPieces;
    for (int key : ref.SkillKeys(&badPieces)) {
        // Null rows are left out, so users of skillList can dereference its entries unchecked.
        if (const RefCEOSkill* skill = RefCEOSkill::GetRef(key)) {
            skillList.push_back(skill);
        }
    }
    for (const std::string& piece : badPieces) {
        engine::Log::Error("CEO " + std::to_string(ref.Index) + ": skill key \"" + piece +
                           "\" is not a whole number, skipped");
    }
}

void CEOInfo::SetLv(int lv) {
    m_Lv = lv;
    LocalSave::SetInt(lvKey_, lv);
}

// With Cost 10 the price is 8 at level 0, 10 at level 1 and 14 at level 3.
double CEOInfo::GetCost() const {
    // In double: a Cost cell near the int maximum must not wrap; a price is never negative.
    return std::max(0.0, static_cast<double>(refCEO->Cost) + 2.0 * m_Lv - 2.0);
}

bool CEOInfo::CanUpgrade() const {
    return GetCost() <= CurrencyMgr::Instance().Diamond();
}

void CEOInfo::Upgrade(bool free) {
    if (!free && !CanUpgrade()) {
        return;
    }
    if (!free) {
        CurrencyMgr& wallet = CurrencyMgr::Instance();
        wallet.SetDiamond(wallet.Diamond() - GetCost());
    }
    // Raised only after paying, because GetCost depends on the current level.
    SetLv(m_Lv + 1);
    Send::SendMsg(SendType::CEOUpgrade);
}

float CEOInfo::GetSkillAddition(const RefCEOSkill& skill) const {
    return skill.Add * static_cast<float>(m_Lv);
}
