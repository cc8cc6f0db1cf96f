/*
 * Builds the boost items and timers from RefBoost::cacheMap, so that table must be filled before
 * Init. A spent item passes from BoostInfo::Use through AddTime to its BoostTimer, which calls
 * GetTotalMul back when it is extended or runs out. QuitGame and StampTimers write the last-seen
 * times from which GetUseTimeDic works out what each boost had left.
 */
#include "game/model/BoostMgr.h"

#include <algorithm>

#include "game/framework/Send.h"
#include "game/framework/TimeMgr.h"
#include "game/refdata/RefBoost.h"

void BoostMgr::Init() {
    InitList();
    // CountTime marks a restored timer as running without recomputing the total, so the sum is
    // made once here, after all timers exist.
    GetTotalMul();
}

void BoostMgr::InitList() {
    infoList.clear();
    timerList.clear();
    for (const auto& [index, row] : RefBoost::cacheMap) {
        infoList.push_back(std::make_unique<BoostInfo>(*row));
    }
    for (const auto& entry : EnumTraits<BoostType>::entries) {
        timerList.push_back(std::make_unique<BoostTimer>(entry.value));
        timerList.back()->CountTime();
    }
}

float BoostMgr::GetTotalMul() {
    float sum = 0.0f;
    for (const auto& timer : timerList) {
        if (timer->inUse) {
            sum += timer->multiple;
        }
    }
    // With nothing running the factor must be neutral, not zero.
    if (sum == 0.0f) {
        sum = 1.0f;
    }
    // Exact comparison is enough, as the same timers added in the same order give the same sum.
    // The new total is stored before the message, so a listener reading totalMul sees it.
    if (sum != totalMul) {
        totalMul = sum;
        Send::SendMsg(SendType::TotalBoostMulChange);
    }
    return totalMul;
}

void BoostMgr::AddTime(BoostType type, std::int64_t seconds) {
    if (BoostTimer* timer = GetTimer(type)) {
        timer->AddTime(seconds);
    }
}

void BoostMgr::AddBoost(int index, bool use, bool showTip) {
    BoostInfo* info = GetInfo(index);
    if (info == nullptr) {
        return;
    }
    info->Add(showTip);
    if (use) {
        info->Use(1);
    }
}

BoostInfo* BoostMgr::GetInfo(int index) const {
    for (const auto& info : infoList) {
        if (info->index == index) {
            return info.get();
        }
    }
    return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType type) const {
    for (const auto& timer : timerList) {
        if (timer->type == type) {
            return timer.get();
        }
    }
    return nullptr;
}

void BoostMgr::QuitGame() {
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    for (const auto& timer : timerList) {
        timer->SetLastTime(now);
    }
}

void BoostMgr::StampTimers() {
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    for (const auto& timer : timerList) {
        // Once a stamp reaches the end it stops moving. With end 1000 and last stamp 900, a call
        // at 1200 writes 1200, and later calls skip the timer.
        if (timer->LastTime() < timer->TotalTime() && timer->LastTime() != now) {
            timer->SetLastTime(now);
        }
    }
}

std::vector<BoostMgr::UseTime> BoostMgr::GetUseTimeDic() const {
    std::vector<UseTime> list;
    for (const auto& timer : timerList) {
        // A zero stamp means never started. End 1000 and last stamp 900 list 100 seconds.
        if (timer->LastTime() != 0 && timer->LastTime() < timer->TotalTime()) {
            list.emplace_back(timer->multiple, timer->TotalTime() - timer->LastTime());
        }
    }
    // A stable sort keeps timer order between boosts with equal time left.
    std::stable_sort(list.begin(), list.end(),
                     [](const UseTime& a, const UseTime& b) { return a.second < b.second; });
    return list;
}

void BoostMgr::m_Update(float deltaTime) {
    for (const auto& timer : timerList) {
        timer->m_Update(deltaTime);
    }
}
