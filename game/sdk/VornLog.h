#pragma once
// VornLog: the SDK bundle's logger. Every line reads " SDKBundle/" + tag + ": " + message
// (with the leading blank). Information lines are written only at DEBUG, warnings at WARNING
// or DEBUG, errors always; DisableLogs silences the bundle's lines altogether. The ad
// handler writes its own lines (those beginning with "【") straight to the engine log.

#include <string>
#include <string_view>

namespace VornGames::Bundles::Internal {

enum class VornLogLevel : int { ERROR = 0, WARNING = 1, DEBUG = 2 };

class VornLog {
public:
    static constexpr std::string_view TAG = "SDKBundle";

    static void Initialize(VornLogLevel level);
    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);
    static std::string Format(std::string_view tag, std::string_view message);
    static void EnableLogs();
    static void DisableLogs();
    static bool IsLogsEnabled();
    static VornLogLevel level();
};

}  // namespace VornGames::Bundles::Internal
