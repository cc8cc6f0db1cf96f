/*
 * Fills the game's service slots with small functions that forward to the ad manager, the
 * analytics wrapper and the rating code. The ad slots look the manager up at each call instead of
 * capturing it, so Install may run before the bundle has started advertising.
 */
#include "game/sdk/SdkServices.h"

#include <string>
#include <utility>

#include "engine/data/ComponentRegistry.h"
#include "game/framework/GameServices.h"
#include "game/framework/LocalSave.h"
#include "game/sdk/AdManager.h"
#include "game/sdk/AnalyticsServiceWrapper.h"
#include "game/sdk/BundleCoDelegator.h"
#include "game/sdk/RateMgr.h"
#include "game/sdk/VornSDKBundleBehaviour.h"

namespace SdkServices {
namespace {

using VornGames::AdManager;

// The ad manager when the bundle started it (advertising on); null otherwise.
AdManager* Ads() {
    // Asked first, so Instance() is called here only once a manager exists.
    if (!AdManager::HasInstance()) {
        return nullptr;
    }
    AdManager& ads = AdManager::Instance();
    return ads.initialized() ? &ads : nullptr;
}

}  // namespace

void Install(GameServices& services) {
    services.isRewardADReady = [] {
        AdManager* ads = Ads();
        return ads != nullptr && ads->IsRewardADReady();
    };
    // Without a started manager this does nothing and done is not called; isRewardADReady answers
    // false in that same state.
    services.showRewardAD = [](ADType placement, std::function<void()> done) {
        if (AdManager* ads = Ads()) {
            ads->ShowRewardAD(std::string(EnumName(placement)), std::move(done), nullptr);
        }
    };
    services.showInterstitialAD = [] {
        if (AdManager* ads = Ads()) {
            ads->ShowShowInterstitialAD();
        }
    };
    services.designEvent = [](const std::string& name) {
        VornGames::Bundles::Internal::AnalyticsServiceWrapper::TrackDesignEvent(name);
    };
    services.showRate = [] { VornGames::RateMgr::ShowRate(); };
    // A paid reward reaches the saved game at once, not at the end of the frame.
    AdManager::SetRewardCommit([] { LocalSave::SaveNow(); });
    // Shares the one definition of this slot with callers that want only the rating prompt.
    InstallRatePrompt(services);
}

void InstallRatePrompt(GameServices& services) {
    services.showRateWindow = [](int floorId, int lv) {
        VornGames::RateMgr::Instance().ShowRateWindow(floorId, lv);
    };
}

// Templates refer to components by these strings, so renaming one breaks the templates that use
// it.
void RegisterComponents(engine::ComponentRegistry& registry) {
    using namespace VornGames::Bundles::Internal;
    registry.Register<VornSDKBundleBehaviour>("VornSDKBundleBehaviour", {});
    registry.Register<BundleCoDelegator>("BundleCoDelegator", {});
}

}  // namespace SdkServices
