#pragma once
// AdsHandler: the SDK bundle's advertisement engine. It starts the ad network, keeps one
// interstitial and one rewarded ad loaded, loads a banner when one is to be shown, paces the
// requests of each kind (WaitRequest: 1 s apart, plus 0, 1, 2, 4 ... s after failures),
// reports every step as an analytics advertisement event ("ad_Total_Reward_Loaded", ...) and
// raises the events AdManager listens to. Its log lines begin with "【".
//
// The network calls back from its own thread (or a timer); every callback is posted to a
// MainThreadQueue and handled in Update, on the main thread. Update also runs the network's
// own frame (its timers and the test creative) and counts the request waits down.

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/framework/SceneSingleton.h"
#include "game/sdk/BundleEvent.h"
#include "game/sdk/WaitRequest.h"

namespace VornGames::Bundles::Internal {

class AdsHandler : public SceneSingleton<AdsHandler> {
public:
    // Starts the network (test network in test mode) and the handler; once per run.
    void Init();
    void InitUnitID(const std::string& reward, const std::string& inter, const std::string& banner);
    void InitEvent();

    void LoadInterAD();
    void LoadRewardAD();
    void LoadBenner();
    bool IsInterstitialADReady() const { return interLoaded_; }
    bool IsRewardADReady() const { return rewardLoaded_; }
    void ShowInterstitialAD();
    void ShowRewardAD();
    void ShowBanner();
    void HideBanner();
    bool IsBannerLoad() const { return isBannerLoad_; }

    bool IsReadyRequest(RequestType type) const;
    void AddRequestDelayTime(RequestType type);
    void AddRequestFailTime(RequestType type);
    void RemoveRequestFailTime(RequestType type);
    const WaitRequest* FindRequest(RequestType type) const;

    // A load routine of that kind is waiting to send its request.
    bool IsLoading(RequestType type) const;
    // A request of that kind went out and has not been answered yet.
    bool IsRequested(RequestType type) const { return requested_[static_cast<int>(type)]; }
    bool isInitSuccess() const { return isInitSuccess_; }
    bool networkReady() const { return networkReady_; }
    bool isWaitShowBanner() const { return isWaitShowBanner_; }
    engine::AdNetwork* network() const { return network_.get(); }
    // The network's short name, given with every advertisement event.
    const std::string& SDK_NAME() const { return sdkName_; }
    // The main-thread queue of the network's callbacks (tests post through it too).
    const std::shared_ptr<engine::MainThreadQueue>& callbacks() const { return queue_; }

    std::string rewardTestId, interTestId, bannerTestId;
    std::string rewardId, interId, bannerId;

    BundleEvent OnADInitEvent, OnInterLoadFailEvent, OnInterLoadSucceedEvent, OnInterShownEvent,
        OnInterCloseEvent, OnRVLoadSucceedEvent, OnRVLoadFailedEvent, OnRVShownEvent,
        OnRVCloseEvent, OnRVRewardUserEvent, OnRVFailedToShowEvent, OnBannerLoadSucceedEvent,
        OnBannerLoadFailEvent, OnBannerClickEvent, OnBannerShownEvent, OnBannerCloseEvent;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine(RequestType type);
    void StartLoad(RequestType type, engine::RoutineHandle& handle);
    WaitRequest* Request(RequestType type);
    void Track(const char* action, const char* adType, const std::string& placement);

    // Callbacks, on the main thread.
    void HandleInterLoaded();
    void HandleInterFailedToLoad(const engine::AdError& error);
    void HandleInterOpened();
    void HandleInterClosed();
    void HandleRewardedLoaded();
    void HandleRewardedFailedToLoad(const engine::AdError& error);
    void HandleRewardedOpening();
    void HandleRewardedFailedToShow(const engine::AdError& error);
    void HandleRewardedClosed();
    void HandleUserEarnedReward();
    void HandleBannerLoaded();
    void HandleBannerFailedToLoad(const engine::AdError& error);
    void HandleBannerOpened();
    void HandleBannerClosed();

    std::shared_ptr<engine::AdNetwork> network_;
    std::shared_ptr<engine::MainThreadQueue> queue_ = std::make_shared<engine::MainThreadQueue>();
    std::unique_ptr<engine::AdUnit> rewardedAd, interAd, bannerAD;
    WaitRequest waitRequestList[3] = {WaitRequest(RequestType::Inter),
                                      WaitRequest(RequestType::Reward),
                                      WaitRequest(RequestType::Banner)};
    engine::RoutineHandle CoLoadReward, CoLoadInter, CoLoadBanner;
    std::string sdkName_;
    bool isInitSuccess_ = false;
    bool networkReady_ = false;
    bool isBannerLoad_ = false;
    bool isWaitShowBanner_ = false;
    bool interLoaded_ = false;
    bool rewardLoaded_ = false;
    bool requested_[3] = {false, false, false};
};

}  // namespace VornGames::Bundles::Internal
