#include "game/sdk/AdManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/GameServices.h"
#include "game/sdk/AdsHandler.h"
#include "game/sdk/SDKBundle.h"

namespace VornGames {
namespace {

using Bundles::Internal::AdsHandler;

// Design events go through the game's analytics slot, like every design event of the game.
void DesignEvent(const std::string& name) {
    GameServices::Get().designEvent(name);
}

// A function-local static is built on first use, so the application can install the commit before
// any AdManager exists.
std::function<void()>& RewardCommit() {
    static std::function<void()> commit;
    return commit;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// Checks HasInstance() first so that a query, or a call during shutdown, gets null instead of
// asking for an instance that is not there.
AdsHandler* Handler() {
    return AdsHandler::HasInstance() ? &AdsHandler::Instance() : nullptr;
}

}  // namespace

void AdManager::SetRewardCommit(std::function<void()> commit) {
    RewardCommit() = std::move(commit);
}

void AdManager::Awake() {
    RemoveIfDuplicate();
}

void AdManager::Init() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    world().DontDestroyOnLoad(gameObject());
    curInterTime = SDKBundle::GetInterIntervalTime();
    // The stored value is 1 for removed and -1 for not removed; a missing key reads as -1, so
    // interstitials stay on.
    m_isRemoveAD = engine::Prefs::GetInt(REMOVE_AD_KEY, -1) == 1;
    AdsHandler& handler = AdsHandler::Instance();
    // The tokens are kept because OnDestroy() needs them to unsubscribe; the lambdas hold this
    // object's pointer.
    tokens_[0] = handler.OnInterCloseEvent.Add([this] { OnInterClose(); });
    tokens_[1] = handler.OnRVRewardUserEvent.Add([this] { OnRVRewardUser(); });
    tokens_[2] = handler.OnRVFailedToShowEvent.Add([this] { OnRVFailedToShow(); });
    // Comes after the subscriptions, so no event raised during the handler's start is missed.
    handler.Init();
}

void AdManager::OnDestroy() {
    // An object that never ran Init(), such as a removed duplicate, holds no real tokens and must
    // not remove anything.
    if (AdsHandler* handler = Handler(); handler && initialized_) {
        handler->OnInterCloseEvent.Remove(tokens_[0]);
        handler->OnRVRewardUserEvent.Remove(tokens_[1]);
        handler->OnRVFailedToShowEvent.Remove(tokens_[2]);
    }
    SceneSingleton<AdManager>::OnDestroy();
}

void AdManager::SetIsRemoveAD(bool value) {
    m_isRemoveAD = value;
    engine::Prefs::SetInt(REMOVE_AD_KEY, value ? 1 : -1);
}

void AdManager::RemoveAds() {
    SetIsRemoveAD(true);
    engine::Log::Info("【Remove Inter AD Success!");
}

void AdManager::ResetInterTime() {
    isReadyInterTime = false;
    // The interval starts again, but never earlier than the launch's grace would allow: a
    // rewarded ad watched in the first minutes does not bring the first interstitial forward.
    curInterTime = std::min(curInterTime, 0.0f);
}

void AdManager::OnInterClose() {
    ResetInterTime();
}

// With interTime 15 and a start value of 5, the first interstitial is allowed after 10 seconds.
// Once ready, the clock stands still until ResetInterTime().
void AdManager::Update() {
    if (!initialized_ || m_isRemoveAD || isReadyInterTime) {
        return;
    }
    curInterTime += world().time().deltaTime();
    if (curInterTime >= interTime) {
        isReadyInterTime = true;
        curInterTime = 0.0f;
    }
}

bool AdManager::IsInterstitialADReady() const {
    const AdsHandler* handler = Handler();
    return handler && handler->IsInterstitialADReady();
}

void AdManager::ShowShowInterstitialAD() {
    if (m_isRemoveAD || !isReadyInterTime) {
        engine::Log::Info(std::string("【Skip Inter! IsRemoveAD_") + TrueFalse(m_isRemoveAD) +
                          ":InterTime_" + TrueFalse(isReadyInterTime));
        return;
    }
    if (IsInterstitialADReady()) {
        Handler()->ShowInterstitialAD();
        // Restarts the pause at the show; OnInterClose() restarts it again, so the time spent
        // inside the ad does not count.
        ResetInterTime();
    }
}

bool AdManager::IsRewardADReady() const {
    const AdsHandler* handler = Handler();
    return handler && handler->IsRewardADReady();
}

void AdManager::ShowRewardAD(const std::string& _adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
    if (!IsRewardADReady()) {
        // Neither callback runs in this case, and those of an earlier call stay in place.
        return;  // the button does nothing; the handler keeps loading
    }
    AdName = _adName;
    rewardDoneCallBack = std::move(doneCallBack);
    rewardFailedCallBack = std::move(failedCallBack);
    DesignEvent("ad_" + _adName + "_Reward_Showed");
    Handler()->ShowRewardAD();
}

void AdManager::OnRVRewardUser() {
    DesignEvent("ad_" + AdName + "_Reward_Done");
    AdName.clear();
    // Paid here, on the main thread, in the frame the reward arrives: waiting (for a delay,
    // for the ad to close) would let a kill in between lose a reward the player watched for.
    if (auto done = std::exchange(rewardDoneCallBack, nullptr)) {
        done();
        // Runs after done(), so the commit includes what was just paid.
        if (RewardCommit()) {
            RewardCommit()();
        }
    }
    // A watched rewarded ad also pushes back the next interstitial by a full interTime.
    ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
    DesignEvent("ad_" + AdName + "_Reward_Showed_Failed");
    if (auto failed = std::exchange(rewardFailedCallBack, nullptr)) {
        failed();
    }
}

bool AdManager::IsBannerADReady() const {
    const AdsHandler* handler = Handler();
    return handler && handler->IsBannerLoad();
}

void AdManager::ShowBannerAD() {
    if (AdsHandler* handler = Handler()) {
        handler->ShowBanner();
    }
}

void AdManager::HideBannerAD() {
    if (AdsHandler* handler = Handler()) {
        handler->HideBanner();
    }
}

}  // namespace VornGames
