/*
 * Runs one factory: its floors, the coin they have earned but the player has not collected, and
 * its income per second. Gains pile up in memory through AddCoin and reach the store when
 * SaveCoinIfChanged finds a difference from the last saved value; CollectCoin moves them to the
 * wallet. OffTimeGain pays from the cached secondIncome, so CheckSecondIncome has to run first,
 * and again after floor incomes change.
 */
#include "game/model/FactoryInfo.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/Amount.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/refdata/RefFloor.h"

FactoryInfo::FactoryInfo(int factoryId)
    : factoryID(factoryId), coinKey_(SaveKeys::FactoryCoinKey(factoryId)) {
    // A damaged coin (NaN, negative) would stick for good and be written back: it reads as 0.
    m_Coin = LocalSave::GetAmount(coinKey_, 0.0);
    savedCoin_ = m_Coin;
}

void FactoryInfo::SetCoin(double coin) {
    m_Coin = coin;
    LocalSave::SetDouble(coinKey_, coin);
    savedCoin_ = coin;
}

void FactoryInfo::SaveCoinIfChanged() {
    if (m_Coin != savedCoin_) {
        SetCoin(m_Coin);
    }
}

// A repeated call for the same FloorID keeps the existing floor and its state.
void FactoryInfo::InitFloor(const RefFloor& ref) {
    if (!floorDic.Contains(ref.FloorID)) {
        floorDic.Add(ref.FloorID, std::make_unique<FloorInfo>(*this, ref));
    }
}

void FactoryInfo::RefreshData() {
    for (const auto& [floorId, floor] : floorDic) {
        floor->RefreshData();
    }
}

void FactoryInfo::m_Update(float speedMul, float deltaTime) {
    const float tripStep = deltaTime * speedMul * 2.0f;
    bool onScreen = IsCurFactor();
    for (const auto& [floorId, floor] : floorDic) {
        if (onScreen) {
            floor->m_Update(speedMul, deltaTime);
        } else if (floor->Lv() > 0) {
            // Since nothing is posted here, the screen cannot have changed and the check below is
            // skipped.
            floor->UpdateOffScreen(speedMul, deltaTime, tripStep);  // posts nothing
            continue;
        } else {
            floor->m_Update(speedMul, deltaTime);  // a build timer: an opening floor posts
        }
        // What posted may have moved the screen to another factory (or to this one).
        onScreen = IsCurFactor();
    }
}

void FactoryInfo::AddCoin(double gain) {
    m_Coin = Amount::Add(m_Coin, gain);
    // The message is built only for the factory on screen and when someone listens; it carries the
    // id alone, not the new coin.
    if (IsCurFactor() && Send::HasListeners(SendType::FactoryCoinChange)) {
        Send::SendMsg(SendType::FactoryCoinChange, {factoryID});
    }
}

void FactoryInfo::CollectCoin() {
    // Paid before the coin is cleared, since SetCoin overwrites the amount and saves the zero at
    // once.
    CurrencyMgr::Instance().AddCoin(m_Coin);
    SetCoin(0.0);
}

bool FactoryInfo::IsUnlock() const {
    return !floorDic.empty() && floorDic.At(0).Lv() > 0;
}

// Stops at the first closed floor: with levels 3, 1, 0, 0, true gives the second floor and false
// the third. With all floors open, false gives null; with none open, true does.
FloorInfo* FactoryInfo::GetLastFloor(bool isUnlock) const {
    FloorInfo* lastOpen = nullptr;
    for (const auto& [floorId, floor] : floorDic) {
        if (floor->Lv() <= 0) {
            return isUnlock ? lastOpen : floor.get();
        }
        lastOpen = floor.get();
    }
    return isUnlock ? lastOpen : nullptr;
}

// A factory without floors counts as finished.
bool FactoryInfo::IsFinished() const {
    for (const auto& [floorId, floor] : floorDic) {
        if (floor->Lv() <= 0) {
            return false;
        }
    }
    return true;
}

void FactoryInfo::CheckSecondIncome() {
    double sum = 0.0;
    for (const auto& [floorId, floor] : floorDic) {
        if (floor->Lv() > 0) {
            sum = Amount::Add(sum, floor->GetSecondIncome());
        }
    }
    secondIncome = sum;
}

double FactoryInfo::OffTimeGain(std::int64_t offTime) {
    if (offTime <= 0 || secondIncome <= 0.0) {
        return 0.0;
    }
    OfflineMgr& offline = OfflineMgr::Instance();
    const double reward =
        offline.CountBoostReward(secondIncome, offTime) * offline.GetOffTimeRewardMul();
    // Bounded once for both uses, so the returned amount is the one handed to AddCoin, even after
    // an overflow.
    const double paid = Amount::Bound(reward);
    AddCoin(paid);
    return paid;
}

float FactoryInfo::GetCollectAnimSpeedMul() const {
    float mul = 1.0f;
    for (const auto& [floorId, floor] : floorDic) {
        const int lv = floor->Lv();
        // Tested from the highest level down, so a floor adds one bonus only: levels 30, 12, 5 and
        // 2 give 1 + 0.3 + 0.1 + 0.05 = 1.45.
        if (lv >= 25) {
            mul += 0.3f;
        } else if (lv >= 15) {
            mul += 0.2f;
        } else if (lv >= 10) {
            mul += 0.1f;
        } else if (lv >= 5) {
            mul += 0.05f;
        }
    }
    return mul;
}
