#pragma once
// TimeMgr: the wall-clock time stamp every persisted timer uses (build timers, boosts,
// offline earnings): whole seconds since 1970-01-01 00:00:00 UTC, from engine::Clock.
//
// The stamp is rounded to the nearest whole second, a tie going to the even one (n + 0.5 s
// gives n for even n, n + 1 for odd n), not truncated.

#include <cstdint>

#include "game/framework/Singleton.h"

class TimeMgr : public Singleton<TimeMgr> {
public:
    // Now, in seconds (`bflag` true, what the game uses) or in milliseconds (`bflag` false).
    static std::int64_t GetTimeStamp(bool bflag);

    // `value` rounded to the nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4).
    static std::int64_t RoundHalfToEven(double value);
};
