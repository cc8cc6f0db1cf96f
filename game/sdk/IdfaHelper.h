#pragma once
// IdfaHelper: the device's advertising identifier for the ad and analytics services. Where
// the player limits ad tracking the identifier may be forced to zeros (LimitedAdTrackingId).

#include <functional>
#include <string>

namespace VornGames::Bundles::Internal {

class IdfaHelper {
public:
    static constexpr const char* LimitedAdTrackingId = "00000000-0000-0000-0000-000000000000";

    // (advertising identifier, tracking enabled, error)
    using CallBack = std::function<void(const std::string&, bool, const std::string&)>;

    // Asks the platform and calls back with its answer. With tracking disabled the identifier
    // becomes LimitedAdTrackingId when the flag of this platform is set (this game builds as
    // an Android one, so `forceZerosForLimitedAdTrackingAndroid`).
    static void RequestAdvertisingId(const CallBack& callBack,
                                     bool forceZerosForLimitedAdTrackingIos,
                                     bool forceZerosForLimitedAdTrackingAndroid);
};

}  // namespace VornGames::Bundles::Internal
