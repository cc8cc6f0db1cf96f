#include "game/model/BoostTimer.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/framework/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/refdata/RefBoost.h"

BoostTimer::BoostTimer(BoostType boostType)
    : type(boostType),
      totalTimeKey_(SaveKeys::BoostTotalTimeKey(boostType)),
      lastTimeKey_(SaveKeys::BoostLastTimeKey(boostType)) {
    for (const auto& [index, row] : RefBoost::cacheMap) {
        if (row->BoostType == boostType) {
            multiple = row->Multiple;
            iconStr = row->IconStr;
            break;
        }
    }
    // A damaged time stamp (the game never writes one) reads as "never started"; one out of
    // range as the nearest stamp in range, so no sum or difference of stamps overflows.
    m_TotalTime = LocalSave::GetTimeStampInRange(totalTimeKey_, 0);
    m_LastTime = LocalSave::GetTimeStampInRange(lastTimeKey_, 0);
}

void BoostTimer::SetTotalTime(std::int64_t time) {
    m_TotalTime = time;
    LocalSave::SetTimeStamp(totalTimeKey_, time);
}

void BoostTimer::SetLastTime(std::int64_t time) {
    m_LastTime = time;
    LocalSave::SetTimeStamp(lastTimeKey_, time);
}

void BoostTimer::AddTime(std::int64_t seconds) {
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    if (now >= m_TotalTime) {
        SetTotalTime(now);
        SetLastTime(now);
    }
    SetTotalTime(m_TotalTime + seconds);
    if (m_LastTime != now) {
        SetLastTime(now);  // stamped at every start or extension
    }
    inUse = true;
    BoostMgr::Instance().GetTotalMul();
}

void BoostTimer::CountTime() {
    const std::int64_t now = TimeMgr::GetTimeStamp(true);
    if (now < m_TotalTime) {
        inUse = true;
    } else if (inUse) {
        inUse = false;
        // Stamped when it ends in play: a crash after this must not find it still running.
        if (m_LastTime < m_TotalTime) {
            SetLastTime(now);
        }
        BoostMgr::Instance().GetTotalMul();
    }
    OffestTime = m_TotalTime - now;
    Send::SendMsg(SendType::BoostTime, {type, OffestTime, multiple});
}

void BoostTimer::m_Update(float deltaTime) {
    curTime += deltaTime;
    if (curTime < refreshTime) {
        return;
    }
    curTime = 0.0f;
    CountTime();
}
