#pragma once
// SDKBundleSettings: the SDK bundle's settings, read from the resource "SDKBundle/Settings"
// (assets/SDKBundle/Settings.json): the services' keys and unit identifiers, the switches,
// the interstitial interval, and the test ad network's behaviour ("testNetwork").
//
// The analytics keys are secrets: they stay in this resource and are never logged, printed or
// written anywhere else. A field of the wrong type is an error line and keeps its default.

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/TestAdConfig.h"

namespace VornGames::Bundles::Internal {

struct SDKBundleSettings {
    static constexpr std::string_view SETTING_RESOURCES_PATH = "SDKBundle/Settings";

    std::string analyticsAndroidGameKey, analyticsAndroidSecretKey;
    std::string analyticsIosGameKey, analyticsIosSecretKey;
    std::string socialAppId;
    bool enableAds = true;
    bool enableTestmode = true;
    float interstitialIntervalTime = 15.0f;
    std::string androidAdAppID;
    std::string androidRewardAdUnitID, androidInterstitialAdUnitID, androidBannerAdUnitID;
    std::string iOSAdAppID, iOSRewardAdUnitID, iOSInterstitialAdUnitID, iOSBannerAdUnitID;
    std::string EditorIdfa;
    engine::TestAdConfig testNetwork;

    // The settings of that resource, or null (logged) when it is missing or not JSON.
    static std::shared_ptr<SDKBundleSettings> Load(std::string_view path = SETTING_RESOURCES_PATH);
    // The same from JSON text; `where` names it in messages.
    static std::shared_ptr<SDKBundleSettings> Parse(std::string_view text, std::string_view where);
};

}  // namespace VornGames::Bundles::Internal
