/*
 * Works out one day's state from SignMgr's SignDay and dayInterval, so both must be current before
 * Refresh() runs.
 */
#include "game/model/SignInfo.h"

#include "game/model/SignMgr.h"
#include "game/refdata/RefSign.h"

void SignInfo::Refresh() {
    const SignMgr& sign = SignMgr::Instance();
    const int day = refSign->Day;
    const int signedDays = sign.SignDay();
    if (day <= signedDays) {
        signState = SignState::Signed;
    } else if (day == signedDays + 1) {
        // With SignDay 3, day 4 opens from an interval of 1; 0, or less after a clock set back,
        // keeps it locked.
        signState = sign.dayInterval >= 1 ? SignState::CanSign : SignState::SignLock;
    } else {
        signState = SignState::SignLock;
    }
}
