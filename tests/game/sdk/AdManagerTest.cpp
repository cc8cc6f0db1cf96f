// The ad manager as the windows use it: rewarded ads gated per placement, the interstitial
// pacing, the rating prompt, on the test network with callbacks arriving on frames.

#include <gtest/gtest.h>

#include "SdkTestWorld.h"
#include "engine/core/Log.h"
#include "engine/platform/StoreRating.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "game/framework/GameServices.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/AdsHandler.h"
#include "game/sdk/RateMgr.h"
#include "game/sdk/SDKBundle.h"

namespace {

using sdktest::SdkTestWorld;
using VornGames::AdManager;
using Handler = VornGames::Bundles::Internal::AdsHandler;

// How the rewarded ad of a case goes. NoFill is set before the ads start, so nothing becomes
// ready. FailedToShow is switched on only after an ad is ready, so the request is accepted and
// then fails. Watched and ClosedEarly share the same setup and differ in whether the ad is left
// after the reward or before it.
enum class Outcome { Watched, ClosedEarly, FailedToShow, NoFill };

// One row of the gating table. The suffixes are the complete list of design events in order, so an
// empty list means that the request must log none.
struct GatingCase {
    ADType placement;
    Outcome outcome;
    bool paid;
    std::vector<std::string> suffixes;  // the design events after "ad_<placement>"
};

// Gives the enumerator's name as a std::string to join into event names, so Spin with
// "_Reward_Done" is expected as "ad_Spin_Reward_Done". Renaming an enumerator therefore changes
// the events this test expects.
std::string Name(ADType type) {
    return std::string(EnumName(type));
}

// Runs each row in a world of its own, so payments and events are counted from nothing. Offline
// and SkipBuildTime come back with different outcomes, which shows that payment follows the
// outcome and not the placement.
TEST(AdManagerTest, ARewardIsPaidOnlyForAnAdWatchedToTheEnd) {
    const GatingCase cases[] = {
        {ADType::Spin, Outcome::Watched, true, {"_Reward_Showed", "_Reward_Done"}},
        {ADType::FlyCoin, Outcome::Watched, true, {"_Reward_Showed", "_Reward_Done"}},
        {ADType::FlyAutoCollect, Outcome::ClosedEarly, false, {"_Reward_Showed"}},
        {ADType::FlyBoost, Outcome::ClosedEarly, false, {"_Reward_Showed"}},
        {ADType::Offline,
         Outcome::FailedToShow,
         false,
         {"_Reward_Showed", "_Reward_Showed_Failed"}},
        {ADType::SkipBuildTime,
         Outcome::FailedToShow,
         false,
         {"_Reward_Showed", "_Reward_Showed_Failed"}},
        {ADType::Offline, Outcome::NoFill, false, {}},
        {ADType::SkipBuildTime, Outcome::Watched, true, {"_Reward_Showed", "_Reward_Done"}},
    };
    for (const GatingCase& c : cases) {
        SCOPED_TRACE(Name(c.placement) + " outcome " + std::to_string(static_cast<int>(c.outcome)));
        engine::TestAdConfig config;
        // Half a second of latency lets the 2 s wait below cover the loading before readiness is
        // checked.
        config.latencySeconds = 0.5f;
        if (c.outcome == Outcome::NoFill) {
            config.fillRate = 0.0f;
        }
        SdkTestWorld sdk(config);
        sdk.StartAds(c.outcome != Outcome::NoFill);
        sdk.Seconds(2);
        ASSERT_EQ(GameServices::Get().isRewardADReady(), c.outcome != Outcome::NoFill);
        // This must come after the readiness check: the ad has to load normally and fail only when
        // shown, which is why both "_Reward_Showed" and "_Reward_Showed_Failed" are expected.
        if (c.outcome == Outcome::FailedToShow) {
            sdk.network().config().failShow = true;
        }
        // A counter and not a flag, so that a reward paid twice fails the check below.
        int paid = 0;
        GameServices::Get().showRewardAD(c.placement, [&] { ++paid; });
        switch (c.outcome) {
            case Outcome::Watched:
                ASSERT_TRUE(sdk.Until([&] { return paid > 0; }, 20));
                EXPECT_TRUE(sdk.network().screen() != nullptr) << "paid before the ad closes";
                EXPECT_TRUE(sdk.network().PressClose());
                break;
            case Outcome::ClosedEarly:
                // The close button is refused before the end, so the back key is the only way out
                // used here. The frame between key down and key up is where the ad must close,
                // since the screen is checked without running another.
                sdk.Seconds(14);  // a second short of the end
                EXPECT_FALSE(sdk.network().PressClose()) << "no close button before the end";
                sdk.world().input().PushKeyDown(engine::KeyCode::Escape);  // the back key
                sdk.Frames(1);
                sdk.world().input().PushKeyUp(engine::KeyCode::Escape);
                EXPECT_EQ(sdk.network().screen(), nullptr);
                break;
            case Outcome::FailedToShow:
            case Outcome::NoFill:
                EXPECT_EQ(sdk.network().screen(), nullptr);
                break;
        }
        // Leaves time for callbacks still on their way, so a payment arriving after the close
        // would be counted too.
        sdk.Seconds(3);
        EXPECT_EQ(paid, c.paid ? 1 : 0);
        std::vector<std::string> expected;
        for (const std::string& suffix : c.suffixes) {
            expected.push_back("ad_" + Name(c.placement) + suffix);
        }
        // Compares the whole list, so an extra, missing or reordered event fails as well.
        EXPECT_EQ(sdk.Designs(), expected);
        // NoFill is left out because its fill rate of 0 lets no later load succeed either.
        if (c.outcome != Outcome::NoFill) {
            EXPECT_TRUE(sdk.Until([] { return Handler::Instance().IsRewardADReady(); }))
                << "every close or failure loads the next rewarded ad";
        }
    }
}

TEST(AdManagerTest, TheRewardIsPaidAndCommittedInTheFrameItArrives) {
    SdkTestWorld sdk;
    sdk.StartAds();
    std::vector<std::string> order;
    // Puts a recorder in place of the game's own commit, so this test sees when the commit runs;
    // what it stores is checked in the next test.
    AdManager::SetRewardCommit([&] { order.push_back("commit"); });
    Handler::Instance().OnRVRewardUserEvent.Add([&] { order.push_back("handler event"); });
    GameServices::Get().showRewardAD(ADType::Spin, [&] {
        order.push_back("paid");
        engine::Prefs::SetInt("SPIN_PAID", 1);
    });
    // The wait ends at the first entry and no frame runs before the comparison, so all three
    // entries must come from the same frame.
    ASSERT_TRUE(sdk.Until([&] { return !order.empty(); }, 20));
    // AdManager listens first (it subscribed at its start), pays, commits, then the rest hear.
    EXPECT_EQ(order, (std::vector<std::string>{"paid", "commit", "handler event"}));
    EXPECT_EQ(engine::Prefs::GetInt("SPIN_PAID"), 1);
}

TEST(AdManagerTest, APaidRewardIsInTheSavedGameBeforeTheAdCloses) {
    SdkTestWorld sdk;  // the game's own commit: LocalSave::SaveNow
    sdk.StartAds();
    bool paid = false;
    GameServices::Get().showRewardAD(ADType::Offline, [&] {
        paid = true;
        engine::Prefs::SetInt("OFFLINE_BONUS_PAID", 1);
    });
    ASSERT_TRUE(sdk.Until([&] { return paid; }, 20));
    // This test world commits no frames: only the reward's own commit can have stored it.
    EXPECT_EQ(engine::Prefs::Backend().GetInt("OFFLINE_BONUS_PAID"), std::optional<int>(1));
    EXPECT_NE(sdk.network().screen(), nullptr);
}

// A request made with no ad loaded is dropped, not queued. The 20 s wait outlasts a whole rewarded
// ad, so a late payment would show up.
TEST(AdManagerTest, ARequestWhileNothingIsLoadedChangesNothing) {
    engine::TestAdConfig config;
    config.failLoads = engine::AdErrorCode::NetworkError;
    SdkTestWorld sdk(config);
    sdk.StartAds(false);
    sdk.Seconds(3);
    bool paid = false;
    GameServices::Get().showRewardAD(ADType::Spin, [&] { paid = true; });
    sdk.Seconds(20);
    EXPECT_FALSE(paid);
    EXPECT_TRUE(sdk.Designs().empty());
    EXPECT_EQ(AdManager::Instance().AdName, "");
}

TEST(AdManagerTest, InterstitialsArePacedByTheTimer) {
    SdkTestWorld sdk;
    sdk.StartAds();
    AdManager& ads = AdManager::Instance();
    // The shipped settings start the timer at -600 s: the first interstitial is allowed
    // 615 s after the launch, whatever the player watches meanwhile.
    ASSERT_EQ(SDKBundle::GetInterIntervalTime(), -600.0f);
    sdk.Seconds(120);
    GameServices::Get().showRewardAD(ADType::FlyCoin, [] {});
    ASSERT_TRUE(sdk.Until([&] { return sdk.network().screen() != nullptr; }, 5));
    sdk.Seconds(16);  // watched to the end: the reward restarts the interval
    EXPECT_TRUE(sdk.network().PressClose());
    // 120 + 16 + 463 = 599 s, plus the short wait for the ad, is still under 615 s. Had the reward
    // set the timer to 0, the interval would have run out long before this point.
    sdk.Seconds(463);
    EXPECT_FALSE(ads.isReadyInterTime) << "ten minutes in: a rewarded ad shortened the grace";
    GameServices::Get().showInterstitialAD();
    EXPECT_EQ(sdk.network().screen(), nullptr);
    sdk.Seconds(16);
    EXPECT_TRUE(ads.isReadyInterTime) << "615 s after the launch";
    engine::LogCapture log;
    GameServices::Get().showInterstitialAD();
    ASSERT_NE(sdk.network().screen(), nullptr);
    EXPECT_EQ(sdk.network().screen()->format, engine::AdFormat::Interstitial);
    EXPECT_FALSE(ads.isReadyInterTime);
    sdk.Seconds(4);
    EXPECT_FALSE(sdk.network().PressClose()) << "an interstitial can be closed after 5 s";
    sdk.Seconds(1.1);
    EXPECT_TRUE(sdk.network().PressClose());
    // Lets the close reach the ad manager before the next request. The log line then names the
    // timer, not removed ads, as the reason for the skip.
    sdk.Frames(2);
    GameServices::Get().showInterstitialAD();
    EXPECT_EQ(sdk.network().screen(), nullptr);
    EXPECT_TRUE(log.Contains("【Skip Inter! IsRemoveAD_False:InterTime_False"));
    // The interval counts from the close: 14.5 s is too short and 15.1 s is enough. Counted from
    // the show, 5.1 + 14.5 = 19.6 s would already have passed.
    sdk.Seconds(14.5);
    EXPECT_FALSE(ads.isReadyInterTime);
    sdk.Seconds(0.6);
    EXPECT_TRUE(ads.isReadyInterTime) << "15 s after the close";

    // A paid rewarded ad restarts the interval.
    GameServices::Get().showRewardAD(ADType::FlyCoin, [] {});
    // The flag dropping is the sign that the reward has arrived; the ad is closed right after, and
    // 14 s later the 15 s are not yet over.
    ASSERT_TRUE(sdk.Until([&] { return !ads.isReadyInterTime; }, 20));
    sdk.network().PressClose();
    sdk.Seconds(14);
    EXPECT_FALSE(ads.isReadyInterTime);
}

TEST(AdManagerTest, RemovedAdsSkipEveryInterstitial) {
    SdkTestWorld sdk;
    // Stored before the ads start, as a player who removed ads earlier would have it.
    engine::Prefs::SetInt(AdManager::REMOVE_AD_KEY, 1);
    sdk.StartAds();
    engine::LogCapture log;
    sdk.Seconds(20);
    GameServices::Get().showInterstitialAD();
    EXPECT_EQ(sdk.network().screen(), nullptr);
    EXPECT_TRUE(log.Contains("【Skip Inter! IsRemoveAD_True:InterTime_False"));
    AdManager::Instance().SetIsRemoveAD(false);
    // Turning the removal off stores -1; it neither deletes the key nor writes 0.
    EXPECT_EQ(engine::Prefs::GetInt(AdManager::REMOVE_AD_KEY), -1);
    AdManager::Instance().RemoveAds();
    EXPECT_EQ(engine::Prefs::GetInt(AdManager::REMOVE_AD_KEY), 1);
    EXPECT_TRUE(log.Contains("【Remove Inter AD Success!"));
}

TEST(AdManagerTest, TheRatingPromptOpensOnceFloorOneReachesLevelFifteen) {
    SdkTestWorld sdk;
    std::vector<std::string> opened;
    GameServices::Get().openWindow = [&](const std::string& name) { opened.push_back(name); };
    // Only the last pair matches: level 14 is too low, floor 2 is the wrong floor, and 16 shows
    // that the level must be exactly 15, not at least 15.
    for (auto [floor, lv] : {std::pair{1, 14}, {2, 15}, {1, 16}, {1, 15}}) {
        GameServices::Get().showRateWindow(floor, lv);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"RateWindow"});
    // The count is shared by the whole process, so the check is on the difference and not on a
    // total.
    const int before = engine::StoreRating::requestCount();
    GameServices::Get().showRate();
    EXPECT_EQ(engine::StoreRating::requestCount(), before + 1);
}

TEST(AdManagerTest, TheBannerIsShownOnceItHasLoadedAndLoadedAfreshAfterHiding) {
    SdkTestWorld sdk;
    sdk.StartAds();
    AdManager& ads = AdManager::Instance();
    EXPECT_FALSE(ads.IsBannerADReady());
    // Nothing is loaded yet, so the call leaves a waiting flag and the banner appears by itself
    // when its load completes.
    ads.ShowBannerAD();
    EXPECT_TRUE(Handler::Instance().isWaitShowBanner());
    ASSERT_TRUE(sdk.Until([&] { return sdk.network().bannerVisible(); }, 5));
    sdk.network().ClickBanner();
    sdk.Frames(2);
    // Hiding also gives up the loaded banner, so the next show has to request one again.
    ads.HideBannerAD();
    EXPECT_FALSE(sdk.network().bannerVisible());
    EXPECT_FALSE(ads.IsBannerADReady());
    ads.ShowBannerAD();
    ASSERT_TRUE(sdk.Until([&] { return sdk.network().bannerVisible(); }, 5));
    // The banner is first requested by ShowBannerAD, after the two full-screen formats loaded at
    // the start. Its second request and load come from showing it again after the hide.
    EXPECT_EQ(sdk.AdPlacements(),
              (std::vector<std::string>{"ad_Total_Interstitial_Request", "ad_Total_Reward_Request",
                                        "ad_Total_Interstitial_Loaded", "ad_Total_Reward_Loaded",
                                        "ad_Total_Banner_Request", "ad_Total_Banner_Loaded",
                                        "ad_Total_Banner_User_Clicked", "ad_Total_Banner_Request",
                                        "ad_Total_Banner_Loaded"}));
}

}  // namespace
