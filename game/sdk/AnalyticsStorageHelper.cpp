/*
 * Keeps play counters, the last level and the best score straight in engine::Prefs. Nothing is
 * held in memory, so a getter always sees what was last written to the store. The counters rise
 * through one shared read-and-write helper, and the win rate is worked out from two of them on
 * request. The Has functions test whether a key exists, not its value, so a stored 0 counts as
 * present.
 */
#include "game/sdk/AnalyticsStorageHelper.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/framework/SaveKeys.h"

namespace VornGames::Bundles::Internal {
namespace {

using engine::Prefs;

// A missing key reads as 0, so the first call stores and returns 1.
int Increment(std::string_view key) {
    const int count = Prefs::GetInt(key, 0) + 1;
    Prefs::SetInt(key, count);
    return count;
}

}  // namespace

int AnalyticsStorageHelper::GetGameCount() {
    return Prefs::GetInt(SaveKeys::VORN_GAME_COUNT_KEY, 0);
}
void AnalyticsStorageHelper::IncrementGameCount() {
    Increment(SaveKeys::VORN_GAME_COUNT_KEY);
}
int AnalyticsStorageHelper::GetSuccessfulGameCount() {
    return Prefs::GetInt(SaveKeys::VORN_SUCCESSFUL_GAME_COUNT_KEY, 0);
}
void AnalyticsStorageHelper::IncrementSuccessfulGameCount() {
    Increment(SaveKeys::VORN_SUCCESSFUL_GAME_COUNT_KEY);
}

// 3 wins in 4 games give 0.75; 5 wins against 4 games give 1.25, cut to 1.0. The cast matters: in
// whole numbers 3 / 4 would be 0.
double AnalyticsStorageHelper::GetWinRate() {
    const int games = GetGameCount();
    if (games <= 0) {
        return 0.0;
    }
    const double rate = static_cast<double>(GetSuccessfulGameCount()) / games;
    return std::clamp(rate, 0.0, 1.0);
}
bool AnalyticsStorageHelper::HasWinRate() {
    return Prefs::HasKey(SaveKeys::VORN_GAME_COUNT_KEY);
}

std::string AnalyticsStorageHelper::GetLevel() {
    return Prefs::GetString(SaveKeys::VORN_LEVEL_KEY, "");
}
void AnalyticsStorageHelper::UpdateLevel(const std::string& level) {
    // The key is deleted rather than set to empty text, because HasLevel looks only at whether the
    // key exists.
    if (level.empty()) {
        if (HasLevel()) {
            Prefs::DeleteKey(SaveKeys::VORN_LEVEL_KEY);
        }
        return;
    }
    Prefs::SetString(SaveKeys::VORN_LEVEL_KEY, level);
}
bool AnalyticsStorageHelper::HasLevel() {
    return Prefs::HasKey(SaveKeys::VORN_LEVEL_KEY);
}

float AnalyticsStorageHelper::GetGameHighestScore() {
    return Prefs::GetFloat(SaveKeys::VORN_HIGH_SCORE_KEY, 0.0f);
}
bool AnalyticsStorageHelper::HasGameHighestScore() {
    return Prefs::HasKey(SaveKeys::VORN_HIGH_SCORE_KEY);
}
bool AnalyticsStorageHelper::UpdateGameHighestScore(float score) {
    // The comparison is strict, so an equal score writes nothing and returns false. An unset best
    // reads as 0, so a first score of 0 or less is not stored either.
    if (GetGameHighestScore() < score) {
        Prefs::SetFloat(SaveKeys::VORN_HIGH_SCORE_KEY, score);
        return true;
    }
    return false;
}

int AnalyticsStorageHelper::GetAppLaunchCount() {
    return Prefs::GetInt(SaveKeys::VORN_APP_LAUNCH_COUNT_KEY, 0);
}
bool AnalyticsStorageHelper::IsFirstAppLaunch() {
    // True only between the first and second increments: the count is 0 before the first launch is
    // counted and 2 after the next.
    return GetAppLaunchCount() == 1;
}
void AnalyticsStorageHelper::IncrementAppLaunchCount() {
    Increment(SaveKeys::VORN_APP_LAUNCH_COUNT_KEY);
}

int AnalyticsStorageHelper::GetInterstitialShownCount() {
    return Prefs::GetInt(SaveKeys::VORN_FS_SHOWN_COUNT_KEY, 0);
}
int AnalyticsStorageHelper::IncrementInterstitialShownCount() {
    return Increment(SaveKeys::VORN_FS_SHOWN_COUNT_KEY);
}
int AnalyticsStorageHelper::GetRewardedVideoShownCount() {
    return Prefs::GetInt(SaveKeys::VORN_RV_SHOWN_COUNT_KEY, 0);
}
int AnalyticsStorageHelper::IncrementRewardedVideoShownCount() {
    return Increment(SaveKeys::VORN_RV_SHOWN_COUNT_KEY);
}

}  // namespace VornGames::Bundles::Internal
