#pragma once
// AdManager: the game's one entry to advertising (namespace VornGames). It offers rewarded
// ads under a placement name and pays the caller once the reward is earned, records a design
// event per step ("ad_Spin_Reward_Showed", "_Reward_Done", "_Reward_Showed_Failed"), paces
// interstitials (interTime, 15 s, starting from the settings' interstitialIntervalTime),
// keeps the "REMOVE_NO_KEY" flag that switches interstitials off, and forwards the banner.
// Loading and showing are the ad handler's (AdsHandler).
//
// A reward is never lost: the completion runs as soon as the handler reports the reward on
// the main thread, and the saved game is committed before anything else happens.

#include <functional>
#include <string>

#include "game/framework/SceneSingleton.h"

namespace VornGames {

class AdManager : public SceneSingleton<AdManager> {
public:
    static constexpr const char* REMOVE_AD_KEY = "REMOVE_NO_KEY";

    // Once, from the bundle's start-up when advertising is on.
    void Init();
    bool initialized() const { return initialized_; }

    bool IsRemoveAD() const { return m_isRemoveAD; }
    void SetIsRemoveAD(bool value);
    void RemoveAds();
    void ResetInterTime();

    bool IsInterstitialADReady() const;
    void ShowShowInterstitialAD();
    bool IsRewardADReady() const;
    void ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                      std::function<void()> failedCallBack);

    void OnInterClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();

    bool IsBannerADReady() const;
    void ShowBannerAD();
    void HideBannerAD();

    // State (tests, the dump).
    float curInterTime = 0.0f;
    std::string AdName;
    bool isReadyInterTime = false;
    float interTime = 15.0f;

    // Runs once a reward is paid, to commit the saved game (the application installs it).
    static void SetRewardCommit(std::function<void()> commit);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::function<void()> rewardDoneCallBack;
    std::function<void()> rewardFailedCallBack;
    bool m_isRemoveAD = false;
    bool initialized_ = false;
    int tokens_[3] = {0, 0, 0};
};

}  // namespace VornGames
