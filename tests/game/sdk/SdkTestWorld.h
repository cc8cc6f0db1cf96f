#pragma once
// SdkTestWorld: a World with the SDK bundle's services, as the game has them, on the test ad
// network with timer delivery (callbacks arrive on frames) and an in-memory analytics store.
// Frames run at 1/60 s; Seconds(s) runs that much game time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/TestAdNetwork.h"

namespace sdktest {

class SdkTestWorld {
public:
    // `config` is the test network's; its delivery is forced to Timer unless `threaded`.
    explicit SdkTestWorld(engine::TestAdConfig config = {}, bool threaded = false);
    ~SdkTestWorld();

    void Frames(int count);
    void Seconds(double seconds);
    // Frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Pred>
    bool Until(Pred done, double seconds = 30.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) {
                return true;  // asked once per frame: `done` may act (press a button)
            }
            Frames(1);
        }
        return done();
    }
    // The ad manager started as the bundle starts it (Init); frames until both full-screen
    // ads have loaded (when the network fills).
    void StartAds(bool waitForLoads = true);

    engine::TestAdNetwork& network() { return *network_; }
    engine::World& world() { return world_; }
    engine::LocalAnalyticsService& analytics() { return *analytics_; }
    // Stored events of a kind, as identifiers (design) or placements (ad), oldest first.
    std::vector<std::string> Designs() const;
    std::vector<std::string> AdPlacements() const;

private:
    engine::LogCapture quiet_;  // the ad layer's lines stay out of the test output
    engine::World world_;
    std::shared_ptr<engine::TestAdNetwork> network_;
    std::shared_ptr<engine::LocalAnalyticsService> analytics_;
};

}  // namespace sdktest
