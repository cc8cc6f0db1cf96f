#pragma once
// AnalyticsStorageHelper: the bundle's counters in the preference store — games started and
// won (and the win rate), the last level finished, the best score, app launches, and the
// interstitials and rewarded videos shown. Counts read 0 until first written.

#include <string>

namespace VornGames::Bundles::Internal {

class AnalyticsStorageHelper {
public:
    static int GetGameCount();
    static void IncrementGameCount();
    static int GetSuccessfulGameCount();
    static void IncrementSuccessfulGameCount();
    // Games won / games started, 0 before any game and never above 1 (a count written by an
    // older build or by hand can disagree).
    static double GetWinRate();
    // A game has been counted (the game count's key exists).
    static bool HasWinRate();

    // The last level finished ("" when none); an empty level deletes it.
    static std::string GetLevel();
    static void UpdateLevel(const std::string& level);
    static bool HasLevel();

    static float GetGameHighestScore();
    static bool HasGameHighestScore();
    // Stores `score` when it beats the best so far (0 at first); true when it did.
    static bool UpdateGameHighestScore(float score);

    static int GetAppLaunchCount();
    static bool IsFirstAppLaunch();
    static void IncrementAppLaunchCount();

    static int GetInterstitialShownCount();
    static int IncrementInterstitialShownCount();  // the new count
    static int GetRewardedVideoShownCount();
    static int IncrementRewardedVideoShownCount();  // the new count
};

}  // namespace VornGames::Bundles::Internal
