#pragma once
// TimeCountCtrl: counts the minutes played per calendar day while the factories earn, feeds
// the play-time missions one minute at a time, and reports the first 100 minutes of the first
// day to analytics ("minute:minute0007"). A day change is noticed at start and at each counted
// minute.

#include <map>
#include <string>
#include <string_view>

#include "game/framework/Boxed.h"
#include "game/framework/SceneSingleton.h"

class TimeCountCtrl : public SceneSingleton<TimeCountCtrl> {
public:
    static constexpr std::string_view LAST_COUNT_DATE_KEY = "LastCountDate";
    static constexpr std::string_view COUNT_DAY_KEY = "CountDay";
    static constexpr std::string_view COUNT_MINUTE_KEY = "CountMinute";

    // Reads the day being counted (default yesterday), the minutes and the days; CheckDate().
    void Init();
    void InitMsg() {}
    void ClearMsg() {}
    // A new calendar day restarts the minutes and counts one more day.
    void CheckDate();
    // Logs the day and minute; on the first day, up to minute 100, sends the analytics event.
    void LogEvent();
    // "day" and "minute" as boxed ints, for analytics parameters.
    std::map<std::string, Boxed> GetDateDic() const;

    // ---- saved properties (each setter stores and saves its key)
    const std::string& LastCountDate() const { return m_lastCountDate; }
    void SetLastCountDate(const std::string& text);
    int CountDay() const { return m_countDay; }
    void SetCountDay(int day);
    int CountMinute() const { return m_countMinute; }
    void SetCountMinute(int minute);

    // ---- data
    float countTime = 0.0f;  // seconds toward the next counted minute

protected:
    void Update() override;

private:
    std::string m_lastCountDate;  // the day counted, as its midnight's date text
    int m_countDay = 0;           // days counted (1 on the first day of play)
    int m_countMinute = 0;        // minutes counted today
    bool hasInit_ = false;        // counting starts with Init
};
