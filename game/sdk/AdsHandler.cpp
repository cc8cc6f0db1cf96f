/*
 * Runs interstitial, rewarded and banner ads on whichever ad network is installed, from loading
 * through showing to analytics. Init must run first: it picks the network, creates one ad object
 * per format and attaches the listeners. Network callbacks are posted to a main-thread queue that
 * Update drains, and the Handle methods then update the loaded flags, track the step, raise events
 * and start the next load. Loads go through a coroutine per format that waits until its
 * WaitRequest is ready, so retries after a failure are spaced out. A Show call uses up a loaded
 * full-screen ad, or starts a load when there is none.
 */
#include "game/sdk/AdsHandler.h"

#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/TestAdCreative.h"
#include "engine/platform/TestAdNetwork.h"
#include "game/sdk/AnalyticsServiceWrapper.h"
#include "game/sdk/BundleCoDelegator.h"
#include "game/sdk/SDKBundle.h"

namespace VornGames::Bundles::Internal {
namespace {

using engine::Log;

// The analytics service's advertisement kinds.
constexpr const char* kInterstitial = "Interstitial";
constexpr const char* kRewardedVideo = "RewardedVideo";
constexpr const char* kBanner = "Banner";

// The test network's QA setting: show this format as soon as it has loaded.
bool Demo(const char* format) {
    const engine::TestAdNetwork* test = engine::TestAdNetwork::Active();
    // Without an active test network this is false for every format, so the automatic shows never
    // happen on another network.
    return test != nullptr && test->config().demo == format;
}

}  // namespace

void AdsHandler::Init() {
    // network_ is assigned only after a network was found, so an Init that ended early for lack of
    // one can be called again.
    if (network_) {
        return;  // once per run
    }
    world().DontDestroyOnLoad(gameObject());
    const bool testMode = SDKBundle::IsEnableTestMode();
    if (testMode) {
        if (auto* installed = engine::TestAdNetwork::Active()) {
            (void)installed;  // a test or tool installed its own test network
        } else {
            engine::AdNetwork::SetCurrent(
                std::make_shared<engine::TestAdNetwork>(SDKBundle::TestNetworkConfig()));
        }
    }
    engine::AdNetwork* current = engine::AdNetwork::Current();
    if (!current) {
        Log::Error("【Ads: no ad network in this build, advertisements stay off");
        return;
    }
    // The handler keeps the network alive while it runs, even if another is installed.
    network_ = engine::AdNetwork::Shared();
    sdkName_ = std::string(current->Name());
    if (auto* test = engine::TestAdNetwork::Active()) {
        // The creative is built from this World's objects, which is why OnDestroy has to take it
        // away from the network again.
        test->SetView(std::make_unique<engine::TestAdCreative>(world()));
    }

    // 1. Start the network; its completion comes back on the main thread.
    std::weak_ptr<engine::MainThreadQueue> queue = queue_;
    // The completion is only queued here, so even a network that answers at once cannot start
    // loading before the ad objects below exist; the work runs at a later Drain. The weak pointer
    // lets a completion that arrives after the queue is gone be dropped instead of touching a dead
    // handler.
    current->Initialize([queue, this] {
        if (auto q = queue.lock()) {
            q->Post([this] {
                networkReady_ = true;
                Log::Info("【Ads network initialization complete");
                LoadInterAD();
                LoadRewardAD();
                if (Demo("banner")) {
                    ShowBanner();
                }
            });
        }
    });
    // 2-3. The units of the settings, or the network's samples in test mode.
    rewardTestId = current->TestUnitId(engine::AdFormat::Rewarded);
    interTestId = current->TestUnitId(engine::AdFormat::Interstitial);
    bannerTestId = current->TestUnitId(engine::AdFormat::Banner);
    rewardId = SDKBundle::GetRewardUnitID();
    interId = SDKBundle::GetInterUnitID();
    bannerId = SDKBundle::GetBannerUnitID();
    if (testMode) {
        InitUnitID(rewardTestId, interTestId, bannerTestId);
        current->OpenMediationTestSuite();
    } else {
        InitUnitID(rewardId, interId, bannerId);
    }
    // 4-6.
    InitEvent();
    OnADInitEvent.Raise();
    Log::Info("【Ads Initialized】");
    // Set last, because it opens the gate for loading: until then FindRequest returns null, load
    // routines keep waiting and Update does not tick the waits.
    isInitSuccess_ = true;
}

// Needs network_ to be set, and must come before InitEvent, which uses all three ad objects
// without checking them.
void AdsHandler::InitUnitID(const std::string& reward, const std::string& inter,
                            const std::string& banner) {
    rewardedAd = network_->CreateAd(engine::AdFormat::Rewarded, reward);
    interAd = network_->CreateAd(engine::AdFormat::Interstitial, inter);
    bannerAD = network_->CreateAd(engine::AdFormat::Banner, banner);
}

void AdsHandler::InitEvent() {
    // Every callback may come from the network's thread: it only posts to the main thread.
    auto post = [queue = std::weak_ptr<engine::MainThreadQueue>(queue_)](std::function<void()> f) {
        // The lock fails once the handler's queue is gone, and the late callback is then
        // discarded.
        if (auto q = queue.lock()) {
            q->Post(std::move(f));
        }
    };
    engine::AdListener inter;
    inter.loaded = [this, post] { post([this] { HandleInterLoaded(); }); };
    inter.failedToLoad = [this, post](const engine::AdError& e) {
        // The error is captured by value because the handler runs later, when the network's
        // reference may no longer be valid.
        post([this, e] { HandleInterFailedToLoad(e); });
    };
    inter.opened = [this, post] { post([this] { HandleInterOpened(); }); };
    inter.closed = [this, post] { post([this] { HandleInterClosed(); }); };
    interAd->SetListener(std::move(inter));

    engine::AdListener reward;
    reward.loaded = [this, post] { post([this] { HandleRewardedLoaded(); }); };
    reward.failedToLoad = [this, post](const engine::AdError& e) {
        post([this, e] { HandleRewardedFailedToLoad(e); });
    };
    reward.opened = [this, post] { post([this] { HandleRewardedOpening(); }); };
    reward.failedToShow = [this, post](const engine::AdError& e) {
        post([this, e] { HandleRewardedFailedToShow(e); });
    };
    reward.closed = [this, post] { post([this] { HandleRewardedClosed(); }); };
    reward.earnedReward = [this, post] { post([this] { HandleUserEarnedReward(); }); };
    rewardedAd->SetListener(std::move(reward));

    engine::AdListener banner;
    banner.loaded = [this, post] { post([this] { HandleBannerLoaded(); }); };
    banner.failedToLoad = [this, post](const engine::AdError& e) {
        post([this, e] { HandleBannerFailedToLoad(e); });
    };
    banner.opened = [this, post] { post([this] { HandleBannerOpened(); }); };
    banner.closed = [this, post] { post([this] { HandleBannerClosed(); }); };
    bannerAD->SetListener(std::move(banner));
}

// The order matters within a frame: the network advances first, then the queue is drained, so
// callbacks it posted during this update are handled in the same frame. The waits tick last, which
// means a delay added by one of those handlers already loses this frame's time.
void AdsHandler::Update() {
    if (network_) {
        network_->Update(world().time().unscaledDeltaTime());
        // The key is passed on only while a full-screen ad covers the game; otherwise Escape is
        // left to the rest of the game.
        if (network_->IsShowingFullScreen() &&
            world().input().GetKeyDown(engine::KeyCode::Escape)) {
            network_->OnBackKey();  // leaving early: a rewarded ad then pays nothing
        }
    }
    queue_->Drain();
    if (isInitSuccess_) {
        const float elapsed = world().time().deltaTime();
        for (WaitRequest& request : waitRequestList) {
            request.Tick(elapsed);
        }
    }
}

void AdsHandler::OnDestroy() {
    // The cast gives null both for another kind of network and when Init never found one, so
    // neither case needs its own check.
    if (auto* test = dynamic_cast<engine::TestAdNetwork*>(network_.get())) {
        test->SetView(nullptr);  // its objects go with this World
    }
    SceneSingleton<AdsHandler>::OnDestroy();
}

WaitRequest* AdsHandler::Request(RequestType type) {
    // The enum value is the array index here and in requested_, so a new RequestType needs a slot
    // in both. Unlike FindRequest, this does not look at isInitSuccess_.
    return &waitRequestList[static_cast<int>(type)];
}

const WaitRequest* AdsHandler::FindRequest(RequestType type) const {
    return isInitSuccess_ ? &waitRequestList[static_cast<int>(type)] : nullptr;
}

bool AdsHandler::IsReadyRequest(RequestType type) const {
    // A null request, meaning initialization has not finished, counts as not ready, so LoadRoutine
    // waits instead of failing.
    const WaitRequest* request = FindRequest(type);
    return request != nullptr && request->IsReadyRequest();
}

void AdsHandler::AddRequestDelayTime(RequestType type) {
    Request(type)->AddDelayTime();
}
void AdsHandler::AddRequestFailTime(RequestType type) {
    Request(type)->AddFailTime();
}
void AdsHandler::RemoveRequestFailTime(RequestType type) {
    Request(type)->RemoveFailTime();
}

// True while a load routine is still waiting to send its request. The routine ends once the
// request is sent, so this turns false before the network has answered.
bool AdsHandler::IsLoading(RequestType type) const {
    switch (type) {
        case RequestType::Inter:
            return CoLoadInter.IsRunning();
        case RequestType::Reward:
            return CoLoadReward.IsRunning();
        case RequestType::Banner:
            return CoLoadBanner.IsRunning();
    }
    return false;
}

void AdsHandler::Track(const char* action, const char* adType, const std::string& placement) {
    AnalyticsServiceWrapper::TrackAdEvent(action, adType, sdkName_, placement);
}

// Sends one request and ends; it does not wait for the result. The loaded and failed handlers
// clear requested_ later. The delay added after Load holds back the next routine of the same kind,
// and a failure adds its own fail time on top.
engine::Routine AdsHandler::LoadRoutine(RequestType type) {
    while (!IsReadyRequest(type)) {
        co_await engine::NextFrame{};
    }
    requested_[static_cast<int>(type)] = true;
    switch (type) {
        case RequestType::Inter:
            interAd->Load();
            Track("Request", kInterstitial, "ad_Total_Interstitial_Request");
            AddRequestDelayTime(type);
            Log::Info("【RequestInterAD");
            break;
        case RequestType::Reward:
            rewardedAd->Load();
            Track("Request", kRewardedVideo, "ad_Total_Reward_Request");
            AddRequestDelayTime(type);
            Log::Info("【RequestRewardAD】");
            break;
        case RequestType::Banner:
            // From here until HandleBannerLoaded, a ShowBanner call is remembered rather than
            // carried out.
            isBannerLoad_ = false;
            bannerAD->Load();
            Track("Request", kBanner, "ad_Total_Banner_Request");
            AddRequestDelayTime(type);
            Log::Info("【RequestBannerAD");
            break;
    }
}

void AdsHandler::StartLoad(RequestType type, engine::RoutineHandle& handle) {
    // The handle is taken by reference so that the check and the new routine use the same member.
    // A call during the wait is dropped, since the waiting routine will send the request anyway.
    if (!network_ || handle.IsRunning()) {
        return;  // one load routine per kind
    }
    handle = BundleCoDelegator::Coroutine(LoadRoutine(type));
}

void AdsHandler::LoadInterAD() {
    StartLoad(RequestType::Inter, CoLoadInter);
}
void AdsHandler::LoadRewardAD() {
    StartLoad(RequestType::Reward, CoLoadReward);
}
void AdsHandler::LoadBenner() {
    StartLoad(RequestType::Banner, CoLoadBanner);
}

void AdsHandler::ShowInterstitialAD() {
    if (interLoaded_) {
        // A loaded ad is good for one show. With the flag cleared first, a second call goes to the
        // load branch, and HandleInterClosed requests the next ad.
        interLoaded_ = false;
        interAd->Show();
    } else {
        LoadInterAD();
    }
}

void AdsHandler::ShowRewardAD() {
    if (rewardLoaded_) {
        // Cleared before showing for the same reason; both closing and a failed show request a
        // replacement.
        rewardLoaded_ = false;
        rewardedAd->Show();
    } else {
        LoadRewardAD();
    }
}

// Showing may take two passes. If no banner is loaded, the first call starts a load and sets
// isWaitShowBanner_; HandleBannerLoaded then calls this again, and that pass shows the banner and
// raises the event. Before Init has created the banner, the call does nothing.
void AdsHandler::ShowBanner() {
    if (!bannerAD) {
        return;
    }
    if (!isBannerLoad_) {
        LoadBenner();
        isWaitShowBanner_ = true;
        return;
    }
    isWaitShowBanner_ = false;
    bannerAD->Show();
    Log::Info("【bannerAD show");
    OnBannerShownEvent.Raise();
}

void AdsHandler::HideBanner() {
    if (bannerAD) {
        bannerAD->Hide();
    }
    // Dropping both flags cancels a show that is still waiting for its load, and makes the next
    // ShowBanner request a new banner.
    isBannerLoad_ = false;
    isWaitShowBanner_ = false;
}

// ---- Callbacks (main thread)

void AdsHandler::HandleInterLoaded() {
    requested_[static_cast<int>(RequestType::Inter)] = false;
    Log::Info("【HandleOnAdLoaded event received");
    Track("Loaded", kInterstitial, "ad_Total_Interstitial_Loaded");
    // Set before the event and the demo show, because ShowInterstitialAD would otherwise find no
    // ad and start another load.
    interLoaded_ = true;
    OnInterLoadSucceedEvent.Raise();
    RemoveRequestFailTime(RequestType::Inter);
    if (Demo("interstitial")) {
        ShowInterstitialAD();
    }
}

void AdsHandler::HandleInterFailedToLoad(const engine::AdError& error) {
    requested_[static_cast<int>(RequestType::Inter)] = false;
    Log::Info("【HandleOnAdFailedToLoad event received with message: " + error.message);
    OnInterLoadFailEvent.Raise();
    // The failure is counted before the retry starts: a failure that comes after the request's
    // own wait has run out would otherwise send the retry at once, before its backoff.
    AddRequestFailTime(RequestType::Inter);
    LoadInterAD();
}

void AdsHandler::HandleInterOpened() {
    Log::Info("【HandleOnAdOpened event received");
    Track("Show", kInterstitial, "ad_Total_Interstitial_Showed");
    OnInterShownEvent.Raise();
}

void AdsHandler::HandleInterClosed() {
    Log::Info("【HandleAdClosed event received");
    Track("Undefined", kInterstitial, "ad_Total_Interstitial_Closed");
    // AdManager listens to this event and restarts its interstitial interval.
    OnInterCloseEvent.Raise();
    LoadInterAD();
}

void AdsHandler::HandleRewardedLoaded() {
    requested_[static_cast<int>(RequestType::Reward)] = false;
    Log::Info("【HandleRewardedAdLoaded event received");
    Track("Loaded", kRewardedVideo, "ad_Total_Reward_Loaded");
    rewardLoaded_ = true;
    RemoveRequestFailTime(RequestType::Reward);
    OnRVLoadSucceedEvent.Raise();
    if (Demo("rewarded")) {
        ShowRewardAD();
    }
}

void AdsHandler::HandleRewardedFailedToLoad(const engine::AdError& error) {
    requested_[static_cast<int>(RequestType::Reward)] = false;
    Log::Info("【HandleRewardedAdFailedToLoad event received with message: " + error.message);
    OnRVLoadFailedEvent.Raise();
    // The failure is counted before the retry starts: a failure that comes after the request's
    // own wait has run out would otherwise send the retry at once, before its backoff.
    AddRequestFailTime(RequestType::Reward);
    LoadRewardAD();
}

void AdsHandler::HandleRewardedOpening() {
    Log::Info("【HandleRewardedAdOpening event received");
    Track("Show", kRewardedVideo, "ad_Total_Reward_Showed");
    OnRVShownEvent.Raise();
}

// The loaded flag was already cleared by ShowRewardAD, so a new ad has to be requested here.
// AdManager answers the event by running the caller's failure callback.
void AdsHandler::HandleRewardedFailedToShow(const engine::AdError& error) {
    Log::Info("【HandleRewardedAdFailedToShow event received with message: " + error.message);
    // The error text takes the place of the usual placement name in this analytics event.
    Track("FailedShow", kRewardedVideo, error.message);
    OnRVFailedToShowEvent.Raise();
    LoadRewardAD();
}

// Closing pays nothing by itself; payment depends only on HandleUserEarnedReward, whether or not
// the ad was watched to its end.
void AdsHandler::HandleRewardedClosed() {
    Log::Info("【HandleRewardedAdClosed event received");
    Track("Undefined", kRewardedVideo, "ad_Total_Reward_Closed");
    OnRVCloseEvent.Raise();
    LoadRewardAD();
}

void AdsHandler::HandleUserEarnedReward() {
    Log::Info("【HandleUserEarnedReward event received");
    Track("RewardReceived", kRewardedVideo, "ad_Total_Reward_Displayed");
    // AdManager pays the caller and commits the save inside this call, on the main thread. No load
    // starts here, as the close handler does that.
    OnRVRewardUserEvent.Raise();
}

void AdsHandler::HandleBannerLoaded() {
    requested_[static_cast<int>(RequestType::Banner)] = false;
    Log::Info("【HandleBannerAdLoaded event received");
    // Must precede the ShowBanner call below, which would otherwise request another load. When a
    // show was waiting, listeners hear of the banner being shown before they hear that it loaded.
    isBannerLoad_ = true;
    Track("Loaded", kBanner, "ad_Total_Banner_Loaded");
    if (isWaitShowBanner_) {
        ShowBanner();
    }
    OnBannerLoadSucceedEvent.Raise();
}

// isWaitShowBanner_ is left as it is, so a show asked for before the failure still happens when a
// retry succeeds.
void AdsHandler::HandleBannerFailedToLoad(const engine::AdError& error) {
    requested_[static_cast<int>(RequestType::Banner)] = false;
    Log::Info("【HandleFailedToReceiveAd event received with message: " + error.message);
    OnBannerLoadFailEvent.Raise();
    // The failure is counted before the retry starts: a failure that comes after the request's
    // own wait has run out would otherwise send the retry at once, before its backoff.
    AddRequestFailTime(RequestType::Banner);
    LoadBenner();
}

// For a banner, opening is tracked as a click; the shown event comes from ShowBanner instead.
void AdsHandler::HandleBannerOpened() {
    Log::Info("【HandleBannerAdOpened event received");
    Track("Clicked", kBanner, "ad_Total_Banner_User_Clicked");
    OnBannerClickEvent.Raise();
}

void AdsHandler::HandleBannerClosed() {
    Log::Info("【HandleAdClosed event received");
    // The closed banner no longer counts as loaded, so a ShowBanner call made before the
    // replacement arrives waits for it.
    isBannerLoad_ = false;
    Track("Undefined", kBanner, "ad_Total_Banner_Closed");
    OnBannerCloseEvent.Raise();
    LoadBenner();
}

}  // namespace VornGames::Bundles::Internal
