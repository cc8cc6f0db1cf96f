#pragma once
// AnalyticsUserIdHelper: the player's analytics identifier — a random GUID made on the first
// call, kept in the preference store ("VORN_ANALYTICS_USER_IDENTIFIER") and the same on every
// call and every launch after.

#include <string>

namespace VornGames::Bundles::Internal {

class AnalyticsUserIdHelper {
public:
    // The stored identifier, made and stored first when there is none (an empty stored value
    // counts as none and is replaced, logged).
    static std::string GetUserId();
    // A new random (version 4) GUID in its 36-character form, lower case:
    // "3f2b8c1e-9a4d-4f6b-8e2a-0c5d7e9f1a3b".
    static std::string NewGuid();
    // The 36-character hyphenated form of a GUID (hex digits, hyphens at 8, 13, 18, 23).
    static bool IsGuid(const std::string& text);
};

}  // namespace VornGames::Bundles::Internal
