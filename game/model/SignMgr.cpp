/*
 * Keeps the number of claimed days and the date of the last claim, both mirrored in LocalSave, and
 * pays the reward of a claimed day. Loading and claiming follow the same order: the stored values
 * first, then dayInterval, then the SignInfo states that depend on them. TrySign can therefore
 * judge a claim by signState alone.
 */
#include "game/model/SignMgr.h"

#include "engine/core/Log.h"
#include "game/framework/DateTime.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/Amount.h"
#include "game/model/CurrencyMgr.h"
#include "game/refdata/RefSign.h"

void SignMgr::Init() {
    m_SignDay = LocalSave::GetIntInRange(SaveKeys::SIGN_IN_DAY_KEY, 0, 0, LocalSave::maxCount);
    m_LastSignedTime =
        LocalSave::GetString(SaveKeys::LAST_SIGNED_TIME_KEY, DateTime::Yesterday().ToText());
    // Without a saved date the text is yesterday's, so the interval comes out as 1. InitList
    // refreshes each entry and needs this count first.
    CountDayInterval();
    InitList();
}

void SignMgr::CountDayInterval() {
    std::optional<DateTime> last = DateTime::Parse(m_LastSignedTime);
    if (!last) {
        // A damaged date: count it as yesterday, so today's day can be signed.
        engine::Log::Error("LastSignedTime \"" + m_LastSignedTime + "\" is not a date");
        // Only the local value is replaced; the damaged text stays saved until the next claim
        // overwrites it.
        last = DateTime::Yesterday();
    }
    dayInterval = static_cast<int>(DateTime::WholeDaysBetween(last->Date(), DateTime::Today()));
}

void SignMgr::InitList() {
    // Destroys the old entries, so pointers handed out by GetSignInfo do not survive this call.
    signInfoList.clear();
    for (const auto& [day, row] : RefSign::cacheMap) {
        signInfoList.push_back(std::make_unique<SignInfo>(*row));
        signInfoList.back()->Refresh();
    }
}

void SignMgr::SetSignDay(int day) {
    m_SignDay = day;
    LocalSave::SetInt(SaveKeys::SIGN_IN_DAY_KEY, day);
    Send::SendMsg(SendType::TaskValueChange, {TaskType::SignInDay});
    Send::SendMsg(SendType::SignDayChange, {day});
}

void SignMgr::SetLastSignedTime(const std::string& text) {
    m_LastSignedTime = text;
    LocalSave::SetString(SaveKeys::LAST_SIGNED_TIME_KEY, text);
}

SignInfo* SignMgr::GetSignInfo(int day) const {
    for (const auto& info : signInfoList) {
        if (info->refSign->Day == day) {
            return info.get();
        }
    }
    return nullptr;
}

void SignMgr::TrySign(int day) {
    SignInfo* info = GetSignInfo(day);
    if (info == nullptr) {
        engine::Log::Error("signInfo is null:" + std::to_string(day));
        return;
    }
    if (info->signState != SignState::CanSign) {
        return;
    }
    // With SignDay at 4, claiming day 5 stores 5 and today's date, which brings dayInterval to 0.
    // These steps come before Refresh so that the entry leaves CanSign and a repeated call stops
    // at the test above.
    SetSignDay(m_SignDay + 1);
    SetLastSignedTime(DateTime::Today().ToText());
    CountDayInterval();
    info->Refresh();
    CurrencyMgr& wallet = CurrencyMgr::Instance();
    wallet.SetGold(wallet.Gold() + Amount::Reward(info->refSign->RewardNum, "sign",
                                                  info->refSign->Day, "RewardNum"));
}
