/*
 * Sets up everything the ad code needs for one test: a world, prefs and analytics held in memory,
 * new game services and a test ad network. The constructor makes these the current ones for the
 * whole process and the destructor resets the shared managers, so two of these worlds must not
 * live at the same time. Tests then call StartAds and move time on with Frames or Seconds.
 */
#include "SdkTestWorld.h"

#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/GameServices.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/AdsHandler.h"
#include "game/sdk/AnalyticsServiceWrapper.h"
#include "game/sdk/RateMgr.h"
#include "game/sdk/SDKBundle.h"
#include "game/sdk/SdkServices.h"

namespace sdktest {

using VornGames::Bundles::Internal::AnalyticsServiceWrapper;

SdkTestWorld::SdkTestWorld(engine::TestAdConfig config, bool threaded) {
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
    world_.MakeCurrent();
    GameServices::Reset();
    SdkServices::Install(GameServices::Get());
    // Overwrites any delivery set in the config; only the threaded argument decides.
    config.delivery =
        threaded ? engine::TestAdConfig::Delivery::Thread : engine::TestAdConfig::Delivery::Timer;
    network_ = std::make_shared<engine::TestAdNetwork>(config);
    engine::AdNetwork::SetCurrent(network_);
    analytics_ =
        std::make_shared<engine::LocalAnalyticsService>(engine::AnalyticsEventStore::InMemory());
    engine::AnalyticsService::SetCurrent(analytics_);
    AnalyticsServiceWrapper::ResetForTests();
    // Consent is given here, so events tracked by the tests are not left pending.
    AnalyticsServiceWrapper::Initialize(true);
}

SdkTestWorld::~SdkTestWorld() {
    // The world's objects are destroyed first, while the managers they may use still exist.
    world_.Clear();
    SDKBundle::ShutdownForNextRun();
    engine::AnalyticsService::SetCurrent(nullptr);
    VornGames::AdManager::ResetForTests();
    VornGames::Bundles::Internal::AdsHandler::ResetForTests();
    VornGames::RateMgr::ResetForTests();
    GameServices::Reset();
}

void SdkTestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        world_.Tick(1.0f / 60.0f);
    }
}

void SdkTestWorld::Seconds(double seconds) {
    // The half rounds to the nearest frame, so 1.1 s is 66 frames even if the product falls just
    // below that.
    Frames(static_cast<int>(seconds * 60 + 0.5));
}

void SdkTestWorld::StartAds(bool waitForLoads) {
    VornGames::AdManager::Instance().Init();
    // Pass false when loads are meant to fail, or when the test steps through loading itself.
    if (waitForLoads) {
        auto& handler = VornGames::Bundles::Internal::AdsHandler::Instance();
        Until([&] { return handler.IsRewardADReady() && handler.IsInterstitialADReady(); });
    }
}

std::vector<std::string> SdkTestWorld::Designs() const {
    std::vector<std::string> out;
    for (const auto& stored : analytics_->store().ReadAll()) {
        if (stored.event.kind == engine::AnalyticsKind::Design) {
            out.push_back(stored.event.name);
        }
    }
    return out;
}

std::vector<std::string> SdkTestWorld::AdPlacements() const {
    std::vector<std::string> out;
    for (const auto& stored : analytics_->store().ReadAll()) {
        if (stored.event.kind == engine::AnalyticsKind::Ad) {
            out.push_back(stored.event.name);
        }
    }
    return out;
}

}  // namespace sdktest
