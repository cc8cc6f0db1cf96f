#include "game/ui/DailySignIn.h"

#include "game/framework/DateTime.h"
#include "game/framework/LocalSave.h"
#include "game/model/GuideMgr.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/ui/QuietOpener.h"

bool DailySignIn::OnLaunch() {
    const std::string today = DateTime::Today().ToText();
    if (LocalSave::GetString(SIGN_OFFER_DAY_KEY) == today) {
        return false;  // not the first launch of the day
    }
    LocalSave::SetString(SIGN_OFFER_DAY_KEY, today);
    if (GuideMgr::Instance().Active()) {
        return false;
    }
    bool claimable = false;
    for (const auto& day : SignMgr::Instance().signInfoList) {
        claimable = claimable || day->signState == SignState::CanSign;
    }
    if (!claimable) {
        return false;
    }
    QuietOpener::Request("SignWindow");
    return true;
}
