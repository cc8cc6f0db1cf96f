/*
 * Keeps launch, game and success counts in the preferences and passes starts, ends and custom
 * events on to AnalyticsServiceProvider. The counts, the stored level and the gameStarted flag are
 * updated before the provider is called, so they change even when it drops the event. Launch and
 * resume go to the listener lists instead and send nothing to the service.
 */
#include "game/sdk/AnalyticsManager.h"

#include <cmath>

#include "engine/prefs/Prefs.h"
#include "game/sdk/AnalyticsServiceProvider.h"
#include "game/sdk/VornLog.h"

namespace VornGames::Bundles::Internal {
namespace {

// Set by TrackGameStarted and cleared by TrackGameFinished, whatever the outcome; it is not
// stored, so a new process begins with false.
bool gameStarted = false;

// Walks the live list, so a listener must not add to or remove from that list while it runs. Empty
// functions are skipped because calling one would throw.
void Raise(const std::vector<std::function<void()>>& listeners) {
    for (const auto& listener : listeners) {
        if (listener) {
            listener();
        }
    }
}

// A missing key reads as 0, so the first call stores and returns 1.
int Increment(const char* key) {
    const int count = engine::Prefs::GetInt(key, 0) + 1;
    engine::Prefs::SetInt(key, count);
    return count;
}

std::string LevelOrGame(const std::string& level) {
    return level.empty() ? AnalyticsManager::NO_GAME_LEVEL : level;
}

}  // namespace

void AnalyticsManager::Initialize(const SDKBundleSettings& /*settings*/, bool consent) {
    AnalyticsServiceProvider::Instance().Initialize(consent);
    // The social SDK starts with its defaults; this build links none, so it is only announced.
    VornLog::Log("VornSDKBundle", "Social SDK started with its defaults");
}

void AnalyticsManager::OnApplicationResume() {
    Raise(OnApplicationResumeEvent());
}

void AnalyticsManager::TrackApplicationLaunch() {
    // The count is 1 on the first launch, whose listeners run before the general launch listeners.
    if (Increment("VornBundle_AppLaunchCount") == 1) {
        Raise(OnApplicationFirstLaunchEvent());
    }
    Raise(OnApplicationLaunchEvent());
}

void AnalyticsManager::TrackGameStarted(const std::string& level) {
    gameStarted = true;
    Increment("VornBundle_GameCount");
    AnalyticsServiceProvider::Instance().OnGameStarted(LevelOrGame(level));
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, float score,
                                         const std::string& level) {
    gameStarted = false;
    // An empty level removes the key, so no earlier level remains stored; the service is given
    // "game" in that case.
    if (level.empty()) {
        engine::Prefs::DeleteKey("VornBundle_Level");
    } else {
        engine::Prefs::SetString("VornBundle_Level", level);
    }
    if (levelComplete) {
        Increment("VornBundle_SuccessfulGameCount");
    }
    AnalyticsServiceProvider::Instance().OnGameFinished(levelComplete, score, LevelOrGame(level));
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName) {
    AnalyticsServiceProvider::Instance().TrackCustomEvent(eventName);
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName,
                                        const std::vector<std::string>& values) {
    AnalyticsServiceProvider::Instance().TrackArrayCustomEvent(eventName, values);
}

bool AnalyticsManager::HasGameStarted() {
    return gameStarted;
}

std::vector<std::function<void()>>& AnalyticsManager::OnApplicationResumeEvent() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}
std::vector<std::function<void()>>& AnalyticsManager::OnApplicationFirstLaunchEvent() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}
std::vector<std::function<void()>>& AnalyticsManager::OnApplicationLaunchEvent() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}

}  // namespace VornGames::Bundles::Internal
