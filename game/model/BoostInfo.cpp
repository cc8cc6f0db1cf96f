/*
 * Keeps one boost's item count in step with LocalSave and converts spent items into seconds on the
 * BoostMgr timer of the row's type.
 */
#include "game/model/BoostInfo.h"

#include "engine/core/Log.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/BoostMgr.h"
#include "game/refdata/RefBoost.h"

BoostInfo::BoostInfo(const RefBoost& ref)
    : refBoost(&ref), index(ref.Index), key_(SaveKeys::BoostBackpackKey(ref.Index)) {
    // Read in the body because key_ is declared after the count and is therefore constructed
    // later.
    m_BoostBackpack = LocalSave::GetIntInRange(key_, 0, 0, LocalSave::maxCount);
}

void BoostInfo::SetBoostBackpack(int count) {
    m_BoostBackpack = count;
    LocalSave::SetInt(key_, count);
    Send::SendMsg(SendType::BoostBackpackChange);
}

void BoostInfo::Add(bool /*showTip*/) {
    SetBoostBackpack(m_BoostBackpack + 1);
}

void BoostInfo::Use(int count) {
    if (m_BoostBackpack < count) {
        engine::Log::Error("Not much boost_" + std::to_string(index));
        return;
    }
    SetBoostBackpack(m_BoostBackpack - count);
    // Widened before multiplying so a large count cannot overflow an int; three items of 3600
    // seconds add 10800.
    BoostMgr::Instance().AddTime(refBoost->BoostType,
                                 static_cast<std::int64_t>(refBoost->Time) * count);
}
