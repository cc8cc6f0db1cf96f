// The bundle's ad handler: request pacing and the failure backoff, one load routine per kind,
// the ad_Total_ events of a rewarded ad, and callbacks that come from the network's thread.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SdkTestWorld.h"
#include "engine/core/Log.h"
#include "game/framework/GameServices.h"
#include "game/sdk/AdsHandler.h"
#include "game/sdk/WaitRequest.h"

namespace {

using sdktest::SdkTestWorld;
using namespace VornGames::Bundles::Internal;

// Drives WaitRequest by hand, without a network: failures and delays add to waitTime, Tick takes
// time off it, and the request is ready once nothing is left.
TEST(WaitRequestTest, FailuresAddADoublingBackoffThatASuccessClears) {
    WaitRequest request(RequestType::Reward);
    EXPECT_TRUE(request.IsReadyRequest());
    std::vector<float> added;
    for (int i = 0; i < 6; ++i) {
        const float before = request.waitTime;
        request.AddFailTime();
        added.push_back(request.waitTime - before);
    }
    // The first failure costs nothing, the second 1 s, and each one after that twice as much as
    // the last. The six add up to 31 s.
    EXPECT_EQ(added, (std::vector<float>{0, 1, 2, 4, 8, 16}));
    EXPECT_EQ(request.RequestCount, 6);
    request.AddDelayTime();
    // The plain delay adds 1 s to the 31 s already waiting.
    EXPECT_EQ(request.waitTime, 32.0f);
    // 32 less 31.5 leaves half a second, so the request is still held; the next tick brings it to
    // exactly zero, which counts as ready.
    request.Tick(31.5f);
    EXPECT_FALSE(request.IsReadyRequest());
    request.Tick(0.5f);
    EXPECT_TRUE(request.IsReadyRequest());
    request.AddFailTime();
    // A success clears both the remaining wait and the failure count, so the next failure starts
    // again from the free first step.
    request.RemoveFailTime();
    EXPECT_EQ(request.waitTime, 0.0f);
    EXPECT_EQ(request.RequestCount, 0);
    // A network down for a long time is still asked every few minutes, not once a day.
    for (int i = 0; i < 40; ++i) {
        request.AddFailTime();
    }
    request.RemoveFailTime();
    // The bound is checked at every step of a new run of failures. Plain doubling would pass 256 s
    // at the eleventh failure and reach 2^38 s at the fortieth.
    for (int i = 0; i < 40; ++i) {
        const float before = request.waitTime;
        request.AddFailTime();
        EXPECT_LE(request.waitTime - before, 256.0f);
    }
}

// Times (game seconds) at which rewarded requests go out.
std::vector<double> RequestTimes(SdkTestWorld& sdk, double seconds) {
    // Polls once per frame and notes the frame in which the requested flag goes from false to
    // true. The flag has to be seen down between two requests, or they would count as one.
    std::vector<double> times;
    bool was = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        sdk.Frames(1);
        const bool now = AdsHandler::Instance().IsRequested(RequestType::Reward);
        if (now && !was) {
            times.push_back(sdk.world().time().time());
        }
        was = now;
    }
    return times;
}

// Times at which rewarded requests go out, from the handler's log (one "【RequestRewardAD】"
// line each), so a retry sent in the frame of its failure counts too. Starts the ads first.
std::vector<double> LoggedRequestTimes(SdkTestWorld& sdk, double seconds) {
    engine::LogCapture log;
    sdk.StartAds(false);
    std::vector<double> times;
    std::size_t seen = 0;
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i) {
        std::size_t count = 0;
        for (const auto& line : log.Lines()) {
            count += line.text.find("【RequestRewardAD】") != std::string::npos ? 1 : 0;
        }
        for (; seen < count; ++seen) {
            times.push_back(sdk.world().time().time());
        }
        sdk.Frames(1);
    }
    return times;
}

TEST(AdsHandlerTest, FailedLoadsSpaceTheRequestsOneTwoThreeFiveNineSecondsApart) {
    engine::TestAdConfig config;
    config.latencySeconds = 0.1f;  // every failure is reported within the second
    config.failLoads = engine::AdErrorCode::NoFill;
    SdkTestWorld sdk(config);
    sdk.StartAds(false);
    const std::vector<double> times = RequestTimes(sdk, 25);
    // Six request times give the five gaps checked below, which add up to 20 s and so fit in the
    // 25 s watched.
    ASSERT_GE(times.size(), 6u);
    // Each gap is the 1 s delay between requests plus the failure backoff of 0, 1, 2, 4 and 8 s.
    // The fourth, for instance, is 1 + 4 = 5.
    const double expected[] = {1, 2, 3, 5, 9};
    for (int i = 0; i < 5; ++i) {
        // Requests are seen only at frame steps, hence a tolerance of two and a half frames.
        EXPECT_NEAR(times[i + 1] - times[i], expected[i], 2.5 / 60) << "gap " << i;
    }
    // The network recovers: the next load fills and clears the backoff.
    sdk.network().config().failLoads.reset();
    // The gap now running is 1 + 16 = 17 s long, so 40 s is enough for the next request to go out
    // and be filled.
    ASSERT_TRUE(sdk.Until([] { return AdsHandler::Instance().IsRewardADReady(); }, 40));
    const WaitRequest* reward = AdsHandler::Instance().FindRequest(RequestType::Reward);
    EXPECT_EQ(reward->RequestCount, 0);
    EXPECT_LE(reward->waitTime, 0.0f);
}

// On a slow network the failure comes after the request's own second has run out: every retry
// still waits its backoff from the failure, so the gaps are the latency plus 0, 1, 2, 4, 8 s
// (they were latency, latency, 4 s, latency... when the retry went out before the failure was
// counted).
TEST(AdsHandlerTest, LateFailuresStillSpaceTheRetriesByTheDoublingBackoff) {
    struct Case {
        float latency;  // seconds from a request to its failure
        double gaps[5];
    };
    const Case cases[] = {
        {0.1f, {1, 2, 3, 5, 9}},  // within the request's second: 1 s + backoff
        {1.5f, {1.5, 2.5, 3.5, 5.5, 9.5}},
        {3.0f, {3, 4, 5, 7, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latency);
        engine::TestAdConfig config;
        config.latencySeconds = c.latency;
        config.failLoads = engine::AdErrorCode::NoFill;
        SdkTestWorld sdk(config);
        const std::vector<double> times = LoggedRequestTimes(sdk, 50);
        ASSERT_GE(times.size(), 6u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(times[i + 1] - times[i], c.gaps[i], 2.5 / 60) << "gap " << i;
        }
    }
}

// Calls load and show again while a routine is already waiting out its delay. None of these calls
// may start a second routine or cut the wait short.
TEST(AdsHandlerTest, OneLoadRoutinePerKindAndAShowWithoutAnAdOnlyLoads) {
    engine::TestAdConfig config;
    config.latencySeconds = 0.2f;
    config.failLoads = engine::AdErrorCode::InternalError;
    SdkTestWorld sdk(config);
    sdk.StartAds(false);
    sdk.Seconds(1.0);  // the first request failed at 0.7 s; the next waits until 1.5 s
    AdsHandler& handler = AdsHandler::Instance();
    const int loads = sdk.network().stats().loads;
    // Loading counts as true during the wait as well, not only while a request is with the
    // network.
    ASSERT_TRUE(handler.IsLoading(RequestType::Reward));
    for (int i = 0; i < 5; ++i) {
        handler.LoadRewardAD();
        handler.ShowRewardAD();
    }
    // One frame gives a wrongly started routine the chance to send its request, and still ends
    // well before the 1.5 s at which the waiting one is due.
    sdk.Frames(1);
    EXPECT_EQ(sdk.network().stats().loads, loads) << "the waiting routine is the only one";
    EXPECT_EQ(sdk.network().stats().shows, 0);
}

TEST(AdsHandlerTest, ARewardedAdReportsEveryStepAndLoadsAgainAfterItCloses) {
    SdkTestWorld sdk;
    // Opened before StartAds, because the first lines looked for below are written during
    // start-up.
    engine::LogCapture log;
    sdk.StartAds();
    GameServices::Get().showRewardAD(ADType::Spin, [] {});
    // Presses close every frame until the network accepts it, which happens only once the ad may
    // be closed.
    ASSERT_TRUE(sdk.Until([&] { return sdk.network().PressClose(); }, 20));
    ASSERT_TRUE(sdk.Until([] { return AdsHandler::Instance().IsRewardADReady(); }, 5));
    // Both kinds are requested before either has loaded. After Reward_Closed the next request goes
    // out without anyone asking for it.
    EXPECT_EQ(sdk.AdPlacements(),
              (std::vector<std::string>{"ad_Total_Interstitial_Request", "ad_Total_Reward_Request",
                                        "ad_Total_Interstitial_Loaded", "ad_Total_Reward_Loaded",
                                        "ad_Total_Reward_Showed", "ad_Total_Reward_Displayed",
                                        "ad_Total_Reward_Closed", "ad_Total_Reward_Request",
                                        "ad_Total_Reward_Loaded"}));
    for (const char* line :
         {"【Ads Initialized】", "【RequestInterAD", "【RequestRewardAD】",
          "【HandleOnAdLoaded event received", "【HandleRewardedAdLoaded event received",
          "【HandleRewardedAdOpening event received", "【HandleUserEarnedReward event received",
          "【HandleRewardedAdClosed event received"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    }
    const auto stored = sdk.analytics().store().ReadAll();
    for (const auto& event : stored) {
        if (event.event.kind == engine::AnalyticsKind::Ad) {
            EXPECT_EQ(event.event.network, "TestAds");
        }
    }
}

// Both kinds fail with the same error, and each writes its own line carrying the network's text.
TEST(AdsHandlerTest, AFailedLoadLogsTheNetworksMessage) {
    engine::TestAdConfig config;
    config.failLoads = engine::AdErrorCode::NetworkError;
    SdkTestWorld sdk(config);
    engine::LogCapture log;
    sdk.StartAds(false);
    sdk.Seconds(3);
    EXPECT_TRUE(
        log.Contains("【HandleRewardedAdFailedToLoad event received with message: "
                     "Network error: the ad request timed out."));
    EXPECT_TRUE(log.Contains("【HandleOnAdFailedToLoad event received with message: Network"));
}

// Runs with real threads, so the network's delays pass in real time and not with the ticked
// frames.
TEST(AdsHandlerTest, CallbacksFromTheNetworksThreadAreHandledOnTheMainThread) {
    engine::TestAdConfig config;
    config.latencySeconds = 0.02f;
    config.initSeconds = 0.01f;
    SdkTestWorld sdk(config, true);
    // Without threaded delivery the comparison of thread ids below would say nothing.
    ASSERT_EQ(sdk.network().delivery(), engine::DelayedCourier::Form::Thread);
    const auto main = std::this_thread::get_id();
    std::thread::id network, handled;
    // The network's own callback thread, seen by a bare ad object.
    auto probe = sdk.network().CreateAd(engine::AdFormat::Interstitial, "probe");
    engine::AdListener listener;
    listener.loaded = [&] { network = std::this_thread::get_id(); };
    probe->SetListener(listener);
    probe->Load();
    sdk.StartAds(false);
    // No frame has been ticked since StartAds, so the load can't have been handled yet and this
    // listener is in time to hear it.
    AdsHandler::Instance().OnRVLoadSucceedEvent.Add([&] { handled = std::this_thread::get_id(); });
    // The limit is taken from the real clock, since the callback thread doesn't follow the game's
    // time. The loop ticks frames to bring its results over to the main thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!AdsHandler::Instance().IsRewardADReady() &&
           std::chrono::steady_clock::now() < deadline) {
        sdk.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(AdsHandler::Instance().IsRewardADReady());
    // A default id would mean the probe was never called. It also differs from the main thread's
    // id, so the next check alone would pass by mistake.
    EXPECT_NE(network, std::thread::id());
    EXPECT_NE(network, main) << "the network answers from its own thread";
    EXPECT_EQ(handled, main) << "the handler hears it on the main thread";
}

}  // namespace
