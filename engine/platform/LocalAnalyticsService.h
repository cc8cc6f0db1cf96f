#pragma once
// LocalAnalyticsService: the analytics service of this repository. Tracked events go to the
// persistent queue of an AnalyticsEventStore with the session, a sequence number, the game
// clock's time (engine::Clock, which the headless driver runs by hand) and the player.

#include <memory>

#include "engine/platform/AnalyticsEventStore.h"
#include "engine/platform/AnalyticsService.h"

namespace engine {

class LocalAnalyticsService final : public AnalyticsService {
public:
    // Begins the store's next session.
    explicit LocalAnalyticsService(std::unique_ptr<AnalyticsEventStore> store);

    std::string_view Name() const override { return "LocalAnalytics"; }
    bool Start() override;
    bool started() const override { return started_; }
    void Track(const AnalyticsEvent& event) override;
    void Hold(const AnalyticsEvent& event) override;
    void DiscardHeld() override;
    void SetUser(const std::string& userId, std::int64_t launchCount) override;

    AnalyticsEventStore& store() { return *store_; }

private:
    std::unique_ptr<AnalyticsEventStore> store_;
    bool started_ = false;
};

}  // namespace engine
