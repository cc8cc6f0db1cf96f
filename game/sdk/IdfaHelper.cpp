/*
 * Passes the platform's advertising identifier to the caller's callback, first swapping it for
 * zeros where tracking is limited and the Android flag asks for that.
 */
#include "game/sdk/IdfaHelper.h"

#include "engine/platform/AdvertisingId.h"

namespace VornGames::Bundles::Internal {

void IdfaHelper::RequestAdvertisingId(const CallBack& callBack,
                                      bool /*forceZerosForLimitedAdTrackingIos*/,
                                      bool forceZerosForLimitedAdTrackingAndroid) {
    engine::AdvertisingId::Request([&](const engine::AdvertisingIdAnswer& answer) {
        if (!callBack) {
            return;
        }
        // Only the identifier is masked; the tracking flag and the error text go through
        // unchanged.
        const bool zeros = !answer.trackingEnabled && forceZerosForLimitedAdTrackingAndroid;
        callBack(zeros ? std::string(LimitedAdTrackingId) : answer.advertisingId,
                 answer.trackingEnabled, answer.error);
    });
}

}  // namespace VornGames::Bundles::Internal
