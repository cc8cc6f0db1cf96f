#pragma once
// AdvertisingId: the platform's request for the device's advertising identifier. A desktop or a
// browser has none: the answer is "tracking limited" with an empty identifier. A test or a
// platform port installs its own answer.

#include <functional>
#include <string>

namespace engine {

struct AdvertisingIdAnswer {
    std::string advertisingId;     // "" when the platform gives none
    bool trackingEnabled = false;  // the player allows ad tracking
    std::string error;             // "" unless the request failed
};

class AdvertisingId {
public:
    using Provider = std::function<AdvertisingIdAnswer()>;
    // Asks the platform (or the installed provider) and hands the answer to `callBack`.
    static void Request(const std::function<void(const AdvertisingIdAnswer&)>& callBack);
    // Null puts back the platform's own answer.
    static void SetProvider(Provider provider);
};

}  // namespace engine
