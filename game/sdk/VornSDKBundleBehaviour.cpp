/*
 * Starts the bundle once, from the first valid object to wake. Awake checks its place, the
 * settings and any earlier instance, then starts analytics and after that ads. Pause and focus
 * changes both feed one away_ flag, through which a return to the game is reported to analytics.
 */
#include "game/sdk/VornSDKBundleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/AnalyticsServiceWrapper.h"
#include "game/sdk/AnalyticsStorageHelper.h"
#include "game/sdk/AnalyticsUserIdHelper.h"
#include "game/sdk/BundleCoDelegator.h"
#include "game/sdk/SDKBundle.h"

namespace VornGames::Bundles::Internal {
namespace {
engine::ObjectRef<VornSDKBundleBehaviour> _instance;
}  // namespace

VornSDKBundleBehaviour* VornSDKBundleBehaviour::instance() {
    return _instance.get();
}
void VornSDKBundleBehaviour::ResetForTests() {
    _instance = {};
}

void VornSDKBundleBehaviour::Awake() {
    if (transform().parent() != nullptr) {
        engine::Log::Error("VornSDKBundle prefab HAS to be at the ROOT level!");
        return;
    }
    const SDKBundleSettings* settings = SDKBundle::SDKSettings();
    if (settings == nullptr) {
        engine::Log::Error("Can't find VornSDKBundle Settings file.");
        return;
    }
    // A later copy, such as one from a reloaded scene, destroys its own object and returns before
    // starting anything, leaving the first in charge.
    if (_instance) {
        world().Destroy(gameObject());
        return;
    }
    _instance = this;
    // Must be set before InitAnalytics, which dereferences it.
    _Settings = settings;
    started_ = true;
    gameObject().AddComponent<BundleCoDelegator>();
    world().DontDestroyOnLoad(gameObject());
    // The level is set before the two Init calls because both write lines through VornLog.
    VornLog::Initialize(logLevel);
    InitAnalytics();
    InitAd();
}

void VornSDKBundleBehaviour::OnDestroy() {
    // A duplicate destroyed by Awake may also come through here; the check stops it from clearing
    // the reference to the running instance.
    if (_instance.get() == this) {
        _instance = {};
    }
}

void VornSDKBundleBehaviour::OnApplicationPause(bool paused) {
    paused ? Left() : CameBack();
}

void VornSDKBundleBehaviour::OnApplicationFocus(bool hasFocus) {
    hasFocus ? CameBack() : Left();
}

void VornSDKBundleBehaviour::Left() {
    away_ = true;
}

void VornSDKBundleBehaviour::CameBack() {
    // A return can bring both a resume and a focus call. The first reports it and clears away_, so
    // the second does nothing, and neither does a focus call with no departure before it.
    if (away_ && started_) {
        AnalyticsManager::OnApplicationResume();
    }
    away_ = false;
}

void VornSDKBundleBehaviour::InitAnalytics() {
    AnalyticsManager::Initialize(*_Settings, true);
    VornLog::Log(TAG, "Initializing Analytics");
    AnalyticsManager::TrackApplicationLaunch();
    // The launch count is read here, after TrackApplicationLaunch has run.
    AnalyticsServiceWrapper::SetUser(AnalyticsUserIdHelper::GetUserId(),
                                     AnalyticsStorageHelper::GetAppLaunchCount());
}

void VornSDKBundleBehaviour::InitAd() {
    if (SDKBundle::IsEnableAds()) {
        AdManager::Instance().Init();
    }
    VornLog::Log(TAG, "Initializing Ad");
}

}  // namespace VornGames::Bundles::Internal
