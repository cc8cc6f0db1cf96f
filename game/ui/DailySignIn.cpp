/*
 * Decides at launch whether to ask for the sign-in window, at most once per local day. The checks
 * run in a fixed order: the stored day, the guidance, then whether a sign-in day is claimable.
 */
#include "game/ui/DailySignIn.h"

#include <optional>

#include "game/framework/DateTime.h"
#include "game/framework/LocalSave.h"
#include "game/model/GuideMgr.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/ui/QuietOpener.h"

bool DailySignIn::OnLaunch() {
    const DateTime today = DateTime::Today();
    const std::string stored = LocalSave::GetString(SIGN_OFFER_DAY_KEY);
    // Text that does not parse counts as no earlier launch. A launch yesterday gives 1 and goes
    // on; one earlier today gives 0 and stops.
    if (const std::optional<DateTime> last = DateTime::Parse(stored);
        last && DateTime::WholeDaysBetween(last->Date(), today) <= 0) {
        return false;  // not the first launch of a new day (or the clock was set back)
    }
    // Stored before the checks below, so their early returns use up the day too.
    LocalSave::SetString(SIGN_OFFER_DAY_KEY, today.ToText());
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
