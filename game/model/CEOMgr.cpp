/*
 * Owns the CEO roster, sells random hires for diamonds and keeps the summed skill bonus per type.
 * Init reads the hire count, builds the list from RefCEO::cacheMap and then registers for
 * CEOUpgrade. A hire or a paid upgrade ends in CEOInfo::Upgrade, whose message leads back to
 * RefreshAddition, so additionDic follows the levels without the callers updating it.
 */
#include "game/model/CEOMgr.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/WeightedDraw.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"

CEOMgr::~CEOMgr() {
    // The registered callback points at this object, so it must be gone before the object is.
    ClearMsg();
}

void CEOMgr::Init() {
    // A damaged save: a negative count would make hiring pay diamonds out; there are no more
    // hires than CEOs in the roster.
    m_HireCount = LocalSave::GetIntInRange(SaveKeys::HIRE_CEO_COUNT_KEY, 0, 0,
                                           static_cast<int>(RefCEO::cacheMap.size()));
    InitList();
    InitMsg();
}

void CEOMgr::InitList() {
    infoList.clear();
    for (const auto& [key, row] : RefCEO::cacheMap) {
        infoList.push_back(std::make_unique<CEOInfo>(*row));
    }
    RefreshAddition();
}

void CEOMgr::InitMsg() {
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOMgr::CEOUpgrade));
}

void CEOMgr::ClearMsg() {
    // At shutdown Send may already have been destroyed, and there is then nothing to unregister
    // from.
    if (Send::HasInstance()) {
        Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &CEOMgr::CEOUpgrade));
    }
}

void CEOMgr::SetHireCount(int count) {
    m_HireCount = count;
    LocalSave::SetInt(SaveKeys::HIRE_CEO_COUNT_KEY, count);
}

double CEOMgr::GetHireCost() const {
    // The first hire is free; after three hires the next costs 60.
    return 20.0 * m_HireCount;
}

bool CEOMgr::CanHire() const {
    return GetHireCost() <= CurrencyMgr::Instance().Diamond();
}

bool CEOMgr::HasCEOLock() const {
    for (const auto& info : infoList) {
        if (info->Lv() < 1) {
            return true;
        }
    }
    return false;
}

void CEOMgr::RandomHire() {
    if (!CanHire()) {
        return;
    }
    std::vector<CEOInfo*> candidates;
    std::int64_t totalWeight = 0;
    for (const auto& info : infoList) {
        if (info->Lv() < 1) {
            candidates.push_back(info.get());
            // Weights are summed over unhired CEOs alone, the same set the draw walks through
            // below.
            totalWeight += weighted::Weight(info->refCEO->Probability);
        }
    }
    // Checked before any payment, so a full roster costs nothing.
    if (candidates.empty()) {
        return;
    }
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    // The price uses the count from before this hire, so it is taken before the count goes up.
    wallet.SetDiamond(wallet.Diamond() - 20.0 * m_HireCount);
    SetHireCount(m_HireCount + 1);

    CEOInfo* chosen = nullptr;
    // The count was just raised, so 1 means this is the first hire, which gives the first CEO of
    // the roster instead of a draw.
    if (m_HireCount == 1) {
        chosen = infoList.front().get();
    } else {
        const std::int64_t draw = weighted::Draw(totalWeight);
        std::int64_t runningSum = 0;
        for (CEOInfo* candidate : candidates) {
            runningSum += weighted::Weight(candidate->refCEO->Probability);
            // Each candidate covers a stretch as wide as its weight. With weights 10, 30 and 60, a
            // draw of 35 passes the sum 10 and stops at 40, the second candidate.
            if (runningSum >= draw) {
                chosen = candidate;
                break;
            }
        }
        // If no running sum reaches the draw, the last candidate is taken, so chosen is not null
        // below.
        if (chosen == nullptr) {
            chosen = candidates.back();
        }
    }
    // Free because the hire price is already paid; this lifts a drawn CEO from level 0 to 1.
    chosen->Upgrade(true);
}

CEOInfo* CEOMgr::GetInfo(int index) const {
    for (const auto& info : infoList) {
        if (info->refCEO->Index == index) {
            return info.get();
        }
    }
    return nullptr;
}

float CEOMgr::GetTypeAddition(CEOSkillType type) const {
    // Looked up with find, as operator[] would insert an entry and cannot be used in a const
    // method.
    auto it = additionDic.find(type);
    return it == additionDic.end() ? 0.0f : it->second;
}

void CEOMgr::RefreshAddition() {
    // Sums restart from zero, so repeated refreshes do not pile up.
    for (auto& [type, sum] : additionDic) {
        sum = 0.0f;
    }
    for (const auto& info : infoList) {
        for (const RefCEOSkill* skill : info->skillList) {
            // An unhired CEO has level 0 and adds nothing; an Add of 0.5 at level 3 contributes
            // 1.5.
            additionDic[skill->CEOSkillType] += skill->Add * static_cast<float>(info->Lv());
        }
    }
}

void CEOMgr::CEOUpgrade(const BoxArray& /*args*/) {
    RefreshAddition();
}
