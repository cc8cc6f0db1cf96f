/*
 * Counts played minutes and days and keeps them in the local save. Init() loads the saved values
 * and checks the date; after that Update() gathers frame time, and at each full minute it saves
 * the count, notifies the missions, logs and checks the date again. Nothing is counted before
 * Init() has run.
 */
#include "game/scene/TimeCountCtrl.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/DateTime.h"
#include "game/framework/GameServices.h"
#include "game/framework/LocalSave.h"
#include "game/framework/NumberText.h"
#include "game/framework/Send.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefEnums.h"

void TimeCountCtrl::Init() {
    // With nothing saved, yesterday's date makes CheckDate() see one day passed, so a new player
    // goes from day 0 to day 1 at once.
    m_lastCountDate = LocalSave::GetString(LAST_COUNT_DATE_KEY, DateTime::Yesterday().ToText());
    m_countMinute = LocalSave::GetIntInRange(COUNT_MINUTE_KEY, 0, 0, LocalSave::maxCount);
    m_countDay = LocalSave::GetIntInRange(COUNT_DAY_KEY, 0, 0, LocalSave::maxCount);
    countTime = 0.0f;
    hasInit_ = true;
    CheckDate();
}

void TimeCountCtrl::SetLastCountDate(const std::string& text) {
    m_lastCountDate = text;
    LocalSave::SetString(LAST_COUNT_DATE_KEY, text);
}

void TimeCountCtrl::SetCountDay(int day) {
    m_countDay = day;
    LocalSave::SetInt(COUNT_DAY_KEY, day);
}

void TimeCountCtrl::SetCountMinute(int minute) {
    m_countMinute = minute;
    LocalSave::SetInt(COUNT_MINUTE_KEY, minute);
}

void TimeCountCtrl::CheckDate() {
    const DateTime today = DateTime::Today();
    std::int64_t days = 0;
    if (std::optional<DateTime> last = DateTime::Parse(m_lastCountDate)) {
        days = DateTime::WholeDaysBetween(last->Date(), today);
    } else {
        // A damaged date: start a new day, which writes a sound one.
        engine::Log::Error("LastCountDate \"" + m_lastCountDate + "\" is not a date");
        days = 1;
    }
    // A gap of five days still adds one day, since days with play are counted. A saved date later
    // than today gives no positive difference, so the current day goes on.
    if (days > 0) {
        SetLastCountDate(today.ToText());
        SetCountMinute(0);
        SetCountDay(m_countDay + 1);
        countTime = 0.0f;
        LogEvent();
    }
}

void TimeCountCtrl::LogEvent() {
    engine::Log::Info("【log】day :" + std::to_string(m_countDay) +
                      ",minute : " + std::to_string(m_countMinute));
    // The first CheckDate() of a new player arrives here with day 1 and minute 0, so a
    // "minute0000" event precedes the first counted minute.
    if (m_countDay <= 1 && m_countMinute <= 100) {
        GameServices::Get().designEvent("minute:minute" +
                                        NumberText::Format(std::int64_t{m_countMinute}, "0000"));
    }
}

std::map<std::string, Boxed> TimeCountCtrl::GetDateDic() const {
    return {{"day", m_countDay}, {"minute", m_countMinute}};
}

void TimeCountCtrl::Update() {
    if (!hasInit_ || FactoryMgr::Instance().secondIncome == 0.0) {
        return;  // time before the first floor produces does not count
    }
    countTime += world().time().deltaTime();
    if (countTime < 60.0f) {
        return;
    }
    SetCountMinute(m_countMinute + 1);
    // The part of the frame beyond 60 seconds is dropped, not carried over.
    countTime = 0.0f;
    Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 0});
    LogEvent();
    // Comes last, so a minute that ends just after midnight is still reported for the old day
    // before the count restarts at 0.
    CheckDate();
}
