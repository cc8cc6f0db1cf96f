#pragma once
// BoostMgr: the boost items the player holds (one BoostInfo per RefBoost row) and one timer
// per multiplier kind. Running multipliers add up (x2 and x5 give x7) to the total shown on
// the HUD; offline earnings use the time each boost still had when the game was left.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/framework/Singleton.h"
#include "game/model/BoostInfo.h"
#include "game/model/BoostTimer.h"
#include "game/refdata/RefEnums.h"

class BoostMgr : public Singleton<BoostMgr> {
public:
    // (multiple, seconds the boost still had to run when the game was last left)
    using UseTime = std::pair<float, std::int64_t>;

    // InitList() then GetTotalMul().
    void Init();
    // One BoostInfo per RefBoost row (table order), one timer per BoostType (each counted).
    void InitList();
    void Clear() {}

    // Sums the running multipliers (1 when none); posts TotalBoostMulChange when it changed.
    float GetTotalMul();
    // What a finished product's gain is multiplied by while playing: the total the HUD shows,
    // 1 before the first count.
    double EarnMul() const { return totalMul > 1.0f ? static_cast<double>(totalMul) : 1.0; }
    // Adds `seconds` to the timer of `type`.
    void AddTime(BoostType type, std::int64_t seconds);
    // Gives one item of the row with that Index and, with `use`, spends it at once.
    void AddBoost(int index, bool use, bool showTip);
    BoostInfo* GetInfo(int index) const;
    BoostTimer* GetTimer(BoostType type) const;
    // Every timer's LastTime = now (the game is being left).
    void QuitGame();
    // LastTime = now for every timer whose last stamp is before its end (a boost running, or
    // one that ended since): with the periodic coin save and after an offline payment, so a
    // crash never credits offline time a boost did not run. Writes nothing for the others.
    void StampTimers();
    // For every boost still running when the game was last left: its multiple and the seconds
    // it had left, shortest first. Two kinds with the same multiple are both listed.
    std::vector<UseTime> GetUseTimeDic() const;
    // Play time for the timers' once-a-second count.
    void m_Update(float deltaTime);

    // ---- data
    std::vector<std::unique_ptr<BoostInfo>> infoList;
    std::vector<std::unique_ptr<BoostTimer>> timerList;  // one per BoostType, in order
    float totalMul = 0.0f;                               // 0 until the first GetTotalMul
};
