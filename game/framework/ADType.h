#pragma once
// ADType: the placements of rewarded advertisements. The placement name handed to the ad
// layer (and used in its analytics events, "ad_Spin_Reward_Showed") is the value's name.
// Shared here so that the scene, the windows and the ad layer name placements alike without
// depending on one another.

#include <string_view>

enum class ADType : int {
    None = 0,
    Spin = 1,            // the spin wheel's advertisement button
    FlyCoin = 2,         // a flying reward paying cash
    FlyAutoCollect = 3,  // a flying reward paying auto-collect time
    FlyBoost = 4,        // a flying reward paying speed-boost time
    Offline = 5,         // doubling the offline payout
    SkipBuildTime = 6,   // skipping a floor's build timer
};

// The placement's name ("" for a value without one).
std::string_view EnumName(ADType value);
