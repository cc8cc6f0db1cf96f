#pragma once
// AnalyticsServiceProvider: turns the facade's game events into the analytics service's
// events — a start is a progression Start, an end Complete or Fail with the score truncated
// to a whole number, a custom event a design event. When the service does not start, the
// provider stops listening (its events are dropped).

#include <string>
#include <vector>

namespace VornGames::Bundles::Internal {

class AnalyticsServiceProvider {
public:
    static AnalyticsServiceProvider& Instance();

    void Initialize(bool consent);
    bool registered() const { return registered_; }

    void OnGameStarted(const std::string& level);
    void OnGameFinished(bool levelComplete, float score, const std::string& level);
    void TrackCustomEvent(const std::string& eventName);
    void TrackArrayCustomEvent(const std::string& eventName,
                               const std::vector<std::string>& values);

private:
    bool registered_ = true;
};

}  // namespace VornGames::Bundles::Internal
