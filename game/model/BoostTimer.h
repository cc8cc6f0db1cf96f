#pragma once
// BoostTimer: the wall-clock timer of one multiplier kind (BoostType). It stores until when
// the multiplier runs (Unix seconds), so a boost keeps running while the game is closed.
// While playing it looks once a second (refreshTime) whether the boost has ended.

#include <cstdint>
#include <string>

#include "game/refdata/RefEnums.h"

class BoostTimer {
public:
    // Reads TotalTime and LastTime ("BoostTotalTime_" / "BoostLastTime_" + the type's name);
    // multiple and iconStr come from the first RefBoost row of the type (1.0 without one).
    explicit BoostTimer(BoostType boostType);

    std::int64_t TotalTime() const { return m_TotalTime; }
    void SetTotalTime(std::int64_t time);  // stores and saves
    std::int64_t LastTime() const { return m_LastTime; }
    void SetLastTime(std::int64_t time);  // stores and saves

    // Adds `seconds` to what remains, or starts from now when ended; the multiplier runs.
    void AddTime(std::int64_t seconds);
    // Whether the multiplier still runs (recomputes the total when it just ended); posts
    // BoostTime with the seconds left.
    void CountTime();
    // Counts play time; every refreshTime seconds, CountTime().
    void m_Update(float deltaTime);

    // ---- data
    BoostType type{};
    std::string iconStr;
    std::int64_t OffestTime = 0;  // seconds left at the last count (<= 0 once ended)
    float multiple = 1.0f;
    float curTime = 0.0f;      // seconds toward the next count
    float refreshTime = 1.0f;  // seconds between counts
    bool inUse = false;        // the multiplier runs

private:
    std::int64_t m_TotalTime = 0;  // Unix seconds at which the multiplier stops; 0 never started
    std::int64_t m_LastTime = 0;   // Unix seconds of the last leave or start from idle
    std::string totalTimeKey_;
    std::string lastTimeKey_;
};
