/*
 * Measures the time between leaving and returning from one saved time stamp, and works out what
 * that time is worth. OnPause drives it: leaving stores the stamp, returning measures against it,
 * moves it to now and announces the seconds. CEO bonuses lengthen the cap and raise the share
 * paid, and running boosts raise the cash.
 */
#include "game/model/OfflineMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/GameServices.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/framework/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"

void OfflineMgr::Init() {
    m_OfflineDate = LocalSave::GetTimeStampInRange(SaveKeys::OFFLINE_DATE_KEY, 0);
    hasInit = true;
}

void OfflineMgr::SetOfflineDate(std::int64_t date) {
    m_OfflineDate = date;
    LocalSave::SetTimeStamp(SaveKeys::OFFLINE_DATE_KEY, date);
}

std::int64_t OfflineMgr::CountOffTime() const {
    // A date of 0 means no departure was recorded; subtracting it would count the whole time stamp
    // as time away.
    const std::int64_t off = m_OfflineDate == 0 ? 0 : TimeMgr::GetTimeStamp(true) - m_OfflineDate;
    const std::int64_t cap = GetMaxOffTime();
    return off <= cap ? off : cap;
}

std::int64_t OfflineMgr::GetMaxOffTime() const {
    const float awayMinutes = CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayTime);
    // The bonus is in minutes: 10 of them give 300 + 600 = 900 seconds.
    return static_cast<std::int64_t>(static_cast<float>(maxOffTime) + awayMinutes * 60.0f);
}

void OfflineMgr::OnPause(bool pause) {
    // Before Init the saved date is not loaded, and a pause would overwrite it.
    if (!hasInit) {
        return;
    }
    if (pause) {
        SetOfflineDate(TimeMgr::GetTimeStamp(true));
        return;
    }
    // Both measurements must precede SetOfflineDate, which moves the date they subtract. Moving it
    // also keeps a second return from paying the same seconds again.
    const std::int64_t off = CountOffTime();
    lastAwayTime = m_OfflineDate == 0 ? 0 : TimeMgr::GetTimeStamp(true) - m_OfflineDate;
    engine::Log::Info("OffTime :" + std::to_string(off));
    SetOfflineDate(TimeMgr::GetTimeStamp(true));
    Send::SendMsg(SendType::OfflineTimeGain, {off});
    if (off >= showWindowTime) {
        GameServices::Get().openOfflineWindow(off);
    }
}

float OfflineMgr::GetOffTimeRewardMul() const {
    // An AwayProfit of 0.5 turns the 0.1 share into 0.15.
    return rewardMul * (1.0f + CEOMgr::Instance().GetTypeAddition(CEOSkillType::AwayProfit));
}

// With one boost of 2 with 100 seconds left and an income of 10, 300 seconds pay 2 * 10 * 100 plus
// 200 * 10, which is 4000.
double OfflineMgr::CountBoostReward(double income, std::int64_t time) const {
    std::vector<BoostMgr::UseTime> boosts = BoostMgr::Instance().GetUseTimeDic();
    if (boosts.empty()) {
        return static_cast<double>(time) * income;
    }
    double reward = 0.0;
    std::size_t next = 0;  // boosts before `next` are consumed
    while (next < boosts.size()) {
        const std::int64_t remaining = boosts[next].second;
        float left = static_cast<float>(time - remaining);
        if (left < 0.0f) {
            left = 0.0f;
        }
        const auto timeAfter = static_cast<std::int64_t>(left);
        // Multipliers of unconsumed boosts add up: 2 and 3 pay 5 times the income.
        float multipleSum = 0.0f;
        for (std::size_t i = next; i < boosts.size(); ++i) {
            multipleSum += boosts[i].first;
        }
        // The time away ends within this boost: 60 seconds of the same boost pay 2 * 10 * 60 =
        // 1200.
        if (timeAfter < 1) {
            return reward + multipleSum * income * static_cast<double>(time);
        }
        reward += multipleSum * income * static_cast<double>(remaining);
        ++next;
        time = timeAfter;
    }
    return time < 1 ? reward : reward + static_cast<double>(time) * income;
}
