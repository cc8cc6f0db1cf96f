#pragma once
// AnalyticsServiceProvider: turns the facade's events into the analytics service's — a game's
// start is a progression Start, its end Complete or Fail with the score truncated to a whole
// number, a custom event a design event with its properties (when it names the analytics
// service among its providers), an array event a design event with its values joined to the
// name; the app's first launch, each launch and each resume are the design events
// "Application:FirstLaunch", "Application:Launch" and "Application:Resume".
//
// It listens from its construction to its destruction; when the service does not start (no
// consent) it stops listening at once.

#include <string>
#include <vector>

#include "game/sdk/AnalyticsTypes.h"

namespace VornGames::Bundles::Internal {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void Initialize(bool consent) = 0;
};

class AnalyticsServiceProvider final : public IAnalyticsProvider {
public:
    static constexpr const char* FIRST_LAUNCH_EVENT = "Application:FirstLaunch";
    static constexpr const char* LAUNCH_EVENT = "Application:Launch";
    static constexpr const char* RESUME_EVENT = "Application:Resume";

    AnalyticsServiceProvider();
    ~AnalyticsServiceProvider() override;
    AnalyticsServiceProvider(const AnalyticsServiceProvider&) = delete;
    AnalyticsServiceProvider& operator=(const AnalyticsServiceProvider&) = delete;

    void Initialize(bool consent) override;
    void RegisterEvents();
    void UnregisterEvents();
    bool registered() const { return !tokens_.empty(); }

    void OnGameStarted(const std::string& level, const EventProperties& eventProperties);
    void OnGameFinished(bool levelComplete, float score, const std::string& level,
                        const EventProperties& eventProperties);
    void TrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties,
                          const std::string& type, const AnalyticsProviders& providers);
    void TrackArrayCustomEvent(const std::string& eventName, const EventValues& values);

private:
    std::vector<int> tokens_;  // one per facade event, in RegisterEvents' order
};

}  // namespace VornGames::Bundles::Internal
