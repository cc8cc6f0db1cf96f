/*
 * Passes game progress and custom events to AnalyticsManager and answers questions about ads from
 * one held settings object. The getters go through SDKSettings, which loads on demand, and each
 * has a fallback for when loading gives null. The test network's configuration is built anew on
 * each request from the settings, the overrides and the timer switch, in that order.
 */
#include "game/sdk/SDKBundle.h"

#include "engine/platform/AdNetwork.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/AnalyticsServiceWrapper.h"
#include "game/sdk/VornLog.h"
#include "game/sdk/VornSDKBundleBehaviour.h"

using VornGames::Bundles::Internal::AnalyticsManager;
using VornGames::Bundles::Internal::SDKBundleSettings;
using VornGames::Bundles::Internal::VornLog;

namespace {
// A function-local static is built on first use, so it is ready even if called during static
// initialisation. The reference lets callers fill or reset the one shared pointer.
std::shared_ptr<SDKBundleSettings>& Held() {
    static std::shared_ptr<SDKBundleSettings> settings;
    return settings;
}
std::function<void(engine::TestAdConfig&)>& Overrides() {
    static std::function<void(engine::TestAdConfig&)> overrides;
    return overrides;
}
bool forceTimer = false;
}  // namespace

SDKBundleSettings* SDKBundle::SDKSettings() {
    // A failed load leaves the pointer null, so the next call tries again. Held() keeps ownership
    // of what is returned; a caller must not use the raw pointer after ResetForTests.
    if (!Held()) {
        Held() = SDKBundleSettings::Load();
    }
    return Held().get();
}

void SDKBundle::OnGameStarted(const std::string& levelNumber,
                              const EventProperties& eventProperties) {
    AnalyticsManager::TrackGameStarted(levelNumber, eventProperties);
}

void SDKBundle::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                               const EventProperties& eventProperties) {
    AnalyticsManager::TrackGameFinished(levelComplete, score, levelNumber, eventProperties);
}

void SDKBundle::TrackCustomEvent(const std::string& eventName,
                                 const EventProperties& eventProperties) {
    AnalyticsManager::TrackCustomEvent(eventName, eventProperties, "", {});
}

void SDKBundle::TrackCustomEvent(const std::string& eventName, const EventValues& objs) {
    if (static_cast<int>(objs.size()) > maxEventCount) {
        VornLog::LogE("Event Error", "More than  " + std::to_string(maxEventCount) +
                                         " events count, please use other methods!");
    }
    AnalyticsManager::TrackCustomEvent(eventName, objs);
}

float SDKBundle::GetInterIntervalTime() {
    // 15 matches the default in SDKBundleSettings, so missing settings pace interstitials like a
    // resource without that field.
    return SDKSettings() ? SDKSettings()->interstitialIntervalTime : 15.0f;
}
bool SDKBundle::IsEnableAds() {
    // Without settings ads are off, although the field itself defaults to true.
    return SDKSettings() && SDKSettings()->enableAds;
}
bool SDKBundle::IsEnableTestMode() {
    return SDKSettings() && SDKSettings()->enableTestmode;
}
std::string SDKBundle::GetRewardUnitID() {
    return SDKSettings() ? SDKSettings()->androidRewardAdUnitID : std::string();
}
std::string SDKBundle::GetInterUnitID() {
    return SDKSettings() ? SDKSettings()->androidInterstitialAdUnitID : std::string();
}
std::string SDKBundle::GetBannerUnitID() {
    return SDKSettings() ? SDKSettings()->androidBannerAdUnitID : std::string();
}

engine::TestAdConfig SDKBundle::TestNetworkConfig() {
    // This is a copy, so overrides never alter the held settings and do not pile up over repeated
    // calls.
    engine::TestAdConfig config =
        SDKSettings() ? SDKSettings()->testNetwork : engine::TestAdConfig{};
    if (Overrides()) {
        Overrides()(config);
    }
    // Applied after the overrides so that forced timer delivery wins over whatever delivery they
    // chose.
    if (forceTimer) {
        config.delivery = engine::TestAdConfig::Delivery::Timer;
    }
    // Comes last so that it works on the final values, overrides included.
    config.Normalize();
    return config;
}

void SDKBundle::SetTestNetworkOverrides(std::function<void(engine::TestAdConfig&)> overrides) {
    Overrides() = std::move(overrides);
}

void SDKBundle::SetForceTimerDelivery(bool force) {
    forceTimer = force;
}

// The held settings, the overrides and forceTimer are left alone, so the next run is configured
// like this one.
void SDKBundle::ShutdownForNextRun() {
    engine::AdNetwork::SetCurrent(nullptr);
    VornGames::Bundles::Internal::AnalyticsServiceWrapper::ResetForTests();
    VornGames::Bundles::Internal::AnalyticsManager::ResetForTests();
    VornGames::Bundles::Internal::VornSDKBundleBehaviour::ResetForTests();
}

void SDKBundle::ResetForTests() {
    Held().reset();
}
