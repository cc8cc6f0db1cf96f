#pragma once
// OfflineMgr: earnings while the game is closed or in the background. It records when the
// player left, measures the (capped) time away on return and when play starts, and announces
// it (OfflineTimeGain): the factories are paid into their uncollected coin at a tenth of their
// income, boosts still running when the player left included. From a minute away the offline
// window opens with its own offer.

#include <cstdint>

#include "game/framework/Singleton.h"

class OfflineMgr : public Singleton<OfflineMgr> {
public:
    // Reads OfflineDate ("OfflineDate"; a damaged text reads 0) and arms OnPause.
    void Init();
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}

    std::int64_t OfflineDate() const { return m_OfflineDate; }
    // Stores and saves "OfflineDate".
    void SetOfflineDate(std::int64_t date);

    // Seconds since OfflineDate, capped at maxOffTime plus the AwayTime minutes; 0 on the
    // first run; negative when the clock was set back (which pays nothing).
    std::int64_t CountOffTime() const;
    // The cap of the time away paid: maxOffTime plus the AwayTime minutes, in seconds.
    std::int64_t GetMaxOffTime() const;
    // pause: records the time of leaving. Otherwise (play starts or the game is back): counts,
    // records, posts OfflineTimeGain and, from showWindowTime seconds, opens the window.
    void OnPause(bool pause);
    // rewardMul * (1 + AwayProfit).
    float GetOffTimeRewardMul() const;
    // Cash earned over `time` seconds at `income` per second, the boosts that were running
    // when the game was left included for the seconds they had left.
    double CountBoostReward(double income, std::int64_t time) const;

    // ---- data
    bool hasInit = false;
    int maxOffTime = 300;     // seconds paid without the AwayTime bonus
    int showWindowTime = 60;  // seconds away from which the offline window opens
    float rewardMul = 0.1f;   // share of the normal income earned offline
    // Seconds away measured at the last return, before the cap (the offline window says both).
    std::int64_t lastAwayTime = 0;

private:
    std::int64_t m_OfflineDate = 0;
};
