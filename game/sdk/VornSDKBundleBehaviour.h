#pragma once
// VornSDKBundleBehaviour: the SDK bundle's scene component ("VornSDKBundle" at the root of
// the Main scene). When it wakes it loads the settings, starts the analytics service (events
// tracked earlier are sent then, in order) and, when advertising is on, the ad manager and
// its ad handler. A second copy destroys its own object.
//
// Analytics: the start-up counts the launch (the events "Application:Launch", and on the very
// first one "Application:FirstLaunch") and names the player (user identifier and launch count)
// on every event of the launch. Coming back to the app after leaving it is a resume
// ("Application:Resume"): a phone's app switcher, a minimised window restored, a desktop window
// regaining focus, a browser tab shown again — once per time away, however many of those
// signals the platform sends.
//
// Misplaced (not at the root) or without settings, the bundle does not start: the error line
// says why ("VornSDKBundle prefab HAS to be at the ROOT level!", "Can't find VornSDKBundle
// Settings file.") and the game plays on without ads or analytics.

#include "engine/core/Component.h"
#include "game/sdk/VornLog.h"

namespace VornGames::Bundles::Internal {

struct SDKBundleSettings;

class VornSDKBundleBehaviour : public engine::Component {
public:
    static constexpr const char* TAG = "VornSDKBundle";

    VornLogLevel logLevel = VornLogLevel::DEBUG;
    // The settings the start-up loaded (null when it did not start).
    const SDKBundleSettings* _Settings = nullptr;

    static VornSDKBundleBehaviour* instance();
    bool started() const { return started_; }
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void InitAnalytics();
    void InitAd();
    void Left();
    void CameBack();
    bool started_ = false;
    bool away_ = false;  // the app was left (paused or lost focus) and has not come back yet
};

}  // namespace VornGames::Bundles::Internal
