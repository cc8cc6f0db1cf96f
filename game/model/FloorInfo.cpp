/*
 * Runs one production floor: it derives speed, gain and prices from the saved level, the floor's
 * table row and the CEO bonuses, and turns frame time into products and cash. Upgrade is the hub
 * of level changes: it takes the price, starts or ends the build timer, raises the level,
 * refreshes the derived values and then tells the rest of the game. The tick takes one of two
 * paths: an open floor on screen moves its products with messages, while other floors go through
 * UpdateOffScreen. RefreshData has to follow a change of level or bonus, because the tick and the
 * income read cached fields.
 */
#include "game/model/FloorInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/framework/GameServices.h"
#include "game/framework/LocalSave.h"
#include "game/framework/NumberText.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefWorld.h"

namespace {
double PowerOfTen(double exponent) {
    return std::pow(10.0, exponent);
}
}  // namespace

FloorInfo::FloorInfo(FactoryInfo& factory, const RefFloor& ref)
    : factoryInfo(&factory),
      refFloor(&ref),
      lvKey_(SaveKeys::FloorLvKey(ref.Factory, ref.FloorID)),
      startUnlockTimeKey_(SaveKeys::FloorStartUnlockTimeKey(ref.Factory, ref.FloorID)) {
    // A damaged save: a negative level would make every price a payout, one past the table
    // would overflow the next level-up.
    m_Lv = LocalSave::GetIntInRange(lvKey_, 0, 0, maxLv);
    // A damaged time stamp (the game never writes one) reads as "no timer".
    m_StartUnlockTime = LocalSave::GetTimeStampInRange(startUnlockTimeKey_, 0);
    // Must come before RefreshData, which divides distance by the speed: 1 becomes 2, so a floor
    // at the fallback speed 0.55 needs about 3.64 s per product.
    distance *= baseDataMul;
    RefreshData();
    accList.reserve(FactoryMgr::accStepCount);
    while (static_cast<int>(accList.size()) < FactoryMgr::accStepCount) {
        accList.emplace_back(*this);
    }
}

// Leaves speed, gain and productTime as they were; Upgrade calls RefreshData right after it.
void FloorInfo::SetLv(int lv) {
    m_Lv = lv;
    LocalSave::SetInt(lvKey_, lv);
}

void FloorInfo::SetStartUnlockTime(std::int64_t time) {
    m_StartUnlockTime = time;
    LocalSave::SetTimeStamp(startUnlockTimeKey_, time);
}

void FloorInfo::RefreshData() {
    speed = GetSpeed();
    gain = GetGain();
    unlockTime = GetUnlockTime();
    int preLv = 0;
    int nextLv = 0;
    curStepLv = FactoryMgr::GetStepLv(m_Lv, preLv, nextLv);
}

// Writes productTime as a side effect. A locked floor returns before that, so its productTime
// stays 0 until the first refresh after opening.
float FloorInfo::GetSpeed() {
    if (m_Lv <= 0) {
        return baseSpeed;
    }
    const RefProduceSpeed* row = RefProduceSpeed::GetRef(m_Lv);
    const float s = row != nullptr ? row->Speed : baseSpeed;
    productTime = distance / s;
    return s;
}

// Floor 3 at level 5 without a bonus earns 10^2 * 38 * 2 = 7600 per product.
double FloorInfo::GetGain() const {
    if (m_Lv <= 0) {
        return 0.0;
    }
    const float profit = 1.0f + CEOMgr::Instance().GetTypeAddition(CEOSkillType::Profits);
    return PowerOfTen(refFloor->FloorID - 1.0) * (7.0 * m_Lv + 3.0) * static_cast<double>(profit) *
           baseDataMul;
}

// Floors 1, 11, 21 and so on open a factory and take the FactorTime bonus, the others FloorTime.
// The bonus is a signed share: -0.2 turns 10 minutes into 8.
float FloorInfo::GetUnlockTime() const {
    const CEOSkillType type = refFloor->FloorID % FactoryMgr::maxFloorCount == 1
                                  ? CEOSkillType::FactorTime
                                  : CEOSkillType::FloorTime;
    return refFloor->UnlockTime * (1.0f + CEOMgr::Instance().GetTypeAddition(type));
}

double FloorInfo::GetSecondIncome() const {
    if (m_Lv <= 0) {
        return 0.0;  // a locked floor has no product time yet
    }
    const double m = FactoryMgr::Instance().boostOpen ? FactoryMgr::boostMul : 1.0;
    return m * (gain / productTime * accSpeed);
}

// Floor 11 gives 1; floor 20 has remainder 0 and gives 10.
int FloorInfo::GetPlace() const {
    const int place = refFloor->FloorID % FactoryMgr::maxFloorCount;
    return place == 0 ? FactoryMgr::maxFloorCount : place;
}

// The price rests on the previous floor's row: floor 2 after a row with GrindRate 4 costs 2 * 10^3
// * 5 = 10000. Without such a row it is free.
double FloorInfo::GetUnlockCost() const {
    const int floorId = refFloor->FloorID;
    if (floorId <= 1) {
        return 0.0;
    }
    const RefWorld* world = FactoryMgr::refWorld;
    if (GetPlace() == 1 && world != nullptr && refFloor->Factory == world->StartFactory) {
        return 0.0;  // a world's first floor is free
    }
    const RefFloor* prev = RefFloor::GetRef(floorId - 1);
    if (prev == nullptr) {
        return 0.0;
    }
    // In double (a GrindRate of the int maximum must not wrap); a price is never negative.
    return std::max(0.0, 2.0 * PowerOfTen(floorId + 1.0) * (prev->GrindRate + 1.0));
}

// Floor 2 with GrindRate 3 at level 5 costs 100 * 4 * 3 * 5 = 6000 before the CEO factor. At level
// 0 the formula yields 0, which is why Upgrade asks GetUnlockCost there.
double FloorInfo::GetUpgradeCost() const {
    const CEOSkillType type =
        GetPlace() <= 5 ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
    const float factor = 1.0f + CEOMgr::Instance().GetTypeAddition(type);
    return std::max(0.0, PowerOfTen(refFloor->FloorID) * 4.0 * refFloor->GrindRate * m_Lv *
                             static_cast<double>(factor));
}

bool FloorInfo::CanUnlock() const {
    return GetUnlockCost() <= CurrencyMgr::Instance().Gold();
}

bool FloorInfo::CanUpgrade() const {
    return GetUpgradeCost() <= CurrencyMgr::Instance().Gold();
}

// A timed floor opens in two calls: the first pays and starts the timer, the second finds it
// running, clears it and raises the level. The price is taken before the timer is looked at, so
// the second call must be free. Progress is not checked here; the caller decides when the build is
// over.
void FloorInfo::Upgrade(bool isFree, bool skipTime) {
    if (!isFree) {
        const double price = m_Lv == 0 ? GetUnlockCost() : GetUpgradeCost();
        CurrencyMgr::Instance().AddCoin(-price);
    }
    if (m_Lv == 0 && unlockTime > 0.0f && !skipTime) {
        if (m_StartUnlockTime == 0) {
            SetStartUnlockTime(TimeMgr::GetTimeStamp(true));
            return;  // the build timer runs; the level stays 0
        }
        SetStartUnlockTime(0);
    }
    SetLv(m_Lv + 1);
    // The order matters: the income divides by productTime, which is still 0 on a floor just
    // opened until RefreshData sets it.
    RefreshData();
    FactoryMgr::Instance().CheckSecondIncome();

    const int factoryId = refFloor->Factory;
    const int floorId = refFloor->FloorID;
    const bool isCurrent = factoryInfo->IsCurFactor();
    GameServices& services = GameServices::Get();
    // The level was raised above, so 1 means the floor has opened in this very call.
    if (m_Lv == 1) {
        const int place = GetPlace();
        if (place == 1) {
            Send::SendMsg(SendType::MissionValueAdd,
                          {MissionType::UnlockFactory, static_cast<double>(factoryId), factoryId});
            services.designEvent("FactoryUnlock:" +
                                 NumberText::Format(std::int64_t{factoryId}, "0000"));
        }
        Send::SendMsg(SendType::MissionValueAdd,
                      {MissionType::ReachFloorAny, static_cast<double>(floorId), 0});
        Send::SendMsg(SendType::MissionValueAdd,
                      {MissionType::ReachFloor, static_cast<double>(place), factoryId});
        if (isCurrent) {
            Send::SendMsg(SendType::FloorUnlock);
        }
        services.designEvent("FloorUnlock:" + NumberText::Format(std::int64_t{floorId}, "0000"));
        SettingsMgr::Instance().Vibrate(HapticKind::MediumImpact);
    }
    if (isCurrent) {
        Send::SendMsg(SendType::FloorUpgrade, {factoryId, floorId});
    }
    if (factoryId == 1) {
        const FloorInfo* second = factoryInfo->GetFloorInfo(2);
        if (second != nullptr && second->Lv() <= 0) {
            services.showRateWindow(floorId, m_Lv);
        }
    }
}

float FloorInfo::GetUnlockTimeProgress() const {
    if (m_StartUnlockTime < 1) {
        return 0.0f;
    }
    const float buildSeconds = unlockTime * 60.0f;
    if (!(buildSeconds > 0.0f)) {
        return 1.0f;  // nothing left to build (a timer kept from before a bonus made it 0)
    }
    // Subtracts as integers first, since a float cannot hold Unix seconds exactly. After 150 s of
    // a 10-minute build the result is 0.25; a clock set back gives a negative value, clamped to 0.
    const float elapsed = static_cast<float>(TimeMgr::GetTimeStamp(true) - m_StartUnlockTime);
    return std::clamp(elapsed / buildSeconds, 0.0f, 1.0f);
}

// The cast drops the started minute: 10 minutes at progress 0.25 leave 7.5, so 7 * 5 + 5 = 40
// diamonds. Less than a minute still costs 5.
double FloorInfo::GetSkipCost() const {
    const float remaining = unlockTime * (1.0f - GetUnlockTimeProgress());
    return static_cast<double>(static_cast<std::int64_t>(remaining) * 5 + 5);
}

bool FloorInfo::CanSkipUnlockTime() const {
    return GetSkipCost() <= CurrencyMgr::Instance().Diamond();
}

void FloorInfo::SkipUnlockTime(bool isAD) {
    if (m_StartUnlockTime <= 0) {
        return;
    }
    if (!isAD) {
        // Charged before the timer is touched, because the cost is worked out from the remaining
        // time.
        CurrencyMgr::Instance().AddDiamond(-GetSkipCost());
    }
    if (refFloor->FloorID % FactoryMgr::maxFloorCount == 1) {
        // The timer is running, so this call opens the floor instead of starting a build; it is
        // free because only the wait is being skipped.
        Upgrade(true, false);
    } else {
        // Moves the start back by the whole build time, 600 s for 10 minutes, so that progress
        // reads as complete. The level stays 0 until a later Upgrade.
        SetStartUnlockTime(TimeMgr::GetTimeStamp(true) -
                           static_cast<std::int64_t>(unlockTime * 60.0f));
        Send::SendMsg(SendType::FloorUpgrade, {refFloor->Factory, refFloor->FloorID});
    }
    // Paid with diamonds or with a watched advertisement: kept at once.
    LocalSave::SaveNow();
}

void FloorInfo::m_Update(float speedMul, float deltaTime) {
    // Locked floors take this path even on screen, since UpdateOffScreen also runs the build
    // timer.
    if (m_Lv <= 0 || !factoryInfo->IsCurFactor()) {
        UpdateOffScreen(speedMul, deltaTime, deltaTime * speedMul * 2.0f);
        return;
    }
    curTime += deltaTime * accSpeed * speedMul;
    if (curTime >= productTime) {
        curTime = 0.0f;  // at most one product per frame; the excess is dropped
        Produce();
    }
    MoveProductsOnScreen(speedMul, deltaTime);
    if (accStep > 0) {
        UpdateTaps(deltaTime);
    }
}

// curTime only spaces out the checks here; progress comes from the clock, so time spent away from
// the game counts too.
void FloorInfo::UpdateBuildTimer(float deltaTime) {
    curTime += deltaTime;
    if (curTime < refreshTime) {
        return;
    }
    curTime = 0.0f;
    if (GetUnlockTimeProgress() < 1.0f) {
        return;
    }
    if (refFloor->FloorID % FactoryMgr::maxFloorCount == 1) {
        Upgrade(true, false);  // a factory's first floor opens by itself, free
        return;
    }
    // Built: reminds the scene once a second until the player completes the unlock.
    Send::SendMsg(SendType::FloorUpgrade, {refFloor->Factory, refFloor->FloorID});
}

void FloorInfo::MoveProductsOnScreen(float speedMul, float deltaTime) {
    // The factory on screen posts every product's progress and arrival; listeners may start
    // another product on this floor, which can grow the list: index it.
    for (std::size_t i = 0; i < productList.size(); ++i) {
        // The size is read again on each pass, so a product appended by a listener is reached in
        // the same walk.
        if (productList[i].inUse) {
            productList[i].m_Update(speedMul, deltaTime);
        }
    }
}

void FloorInfo::UpdateTaps(float deltaTime) {
    for (ProduceAcc& acc : accList) {
        if (acc.inUse) {
            acc.m_Update(deltaTime);
        }
    }
}

void FloorInfo::Produce() {
    GetProduct().Use();
}

// Reuses the first idle slot and grows the list only when all are flying. The slot is not marked
// here, so Produce calls Use() on it at once. Growth can move the products, so the reference must
// not be kept.
ProductInfo& FloorInfo::GetProduct() {
    for (ProductInfo& product : productList) {
        if (!product.inUse) {
            return product;
        }
    }
    const int index = static_cast<int>(productList.size());
    return productList.emplace_back(*this, index);
}

void FloorInfo::AddCoin() {
    // Bought boosts multiply what a product earns, as the HUD's "x" and the earnings text's
    // second line say; the text shows the gain and the multiplier, the coin gets their product.
    factoryInfo->AddCoin(gain * BoostMgr::Instance().EarnMul());
    // Asking for listeners first spares building a message for every product when nobody would
    // receive it.
    if (factoryInfo->IsCurFactor() && Send::HasListeners(SendType::FloorEarn)) {
        Send::SendMsg(SendType::FloorEarn, {refFloor->FloorID, gain});
    }
}

// Takes the first idle slot; when all are running the loop ends without a change, which keeps
// accStep in step with the slots.
void FloorInfo::Acc() {
    for (ProduceAcc& acc : accList) {
        if (!acc.inUse) {
            acc.Use();
            AccStepChange(1);
            return;
        }
    }
}

void FloorInfo::AccStepChange(int add) {
    accStep += add;
    // Worked out afresh from the count, so rounding does not build up over many taps: 6 running
    // taps give 1.5, all twelve give 2.
    accSpeed = 1.0f + accMaxSpeed / static_cast<float>(FactoryMgr::accStepCount) *
                          static_cast<float>(accStep);
    factoryInfo->CheckSecondIncome();
    if (factoryInfo->IsCurFactor()) {
        Send::SendMsg(SendType::FloorAccChange, {refFloor->FloorID});
    }
}
