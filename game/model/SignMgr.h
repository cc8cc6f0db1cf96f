#pragma once
// SignMgr: the daily sign-in: one cash reward per calendar day (the player's local days), day after
// day along the sign-in table; missed days are not lost, and at most one day is claimed per
// calendar day.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/Singleton.h"
#include "game/model/SignInfo.h"

class SignMgr : public Singleton<SignMgr> {
public:
    // Reads SignDay and LastSignedTime, counts the days since the last sign-in, InitList().
    void Init();
    // One SignInfo per RefSign row, in table order, each refreshed.
    void InitList();
    void Clear() {}

    int SignDay() const { return m_SignDay; }
    // Saves "SignInDay", posts TaskValueChange (SignInDay) and SignDayChange (the day).
    void SetSignDay(int day);
    const std::string& LastSignedTime() const { return m_LastSignedTime; }
    // Saves "LastSignedTime" (a day's midnight as date text).
    void SetLastSignedTime(const std::string& text);

    SignInfo* GetSignInfo(int day) const;
    // Claims `day` when it can be signed now: SignDay + 1, today as the last sign-in, the
    // day's cash added to the wallet. An unknown day logs "signInfo is null:<day>".
    void TrySign(int day);

    // ---- data
    std::vector<std::unique_ptr<SignInfo>> signInfoList;
    int dayInterval = 0;  // whole days since the last sign-in

private:
    void CountDayInterval();

    int m_SignDay = 0;
    std::string m_LastSignedTime;
};
