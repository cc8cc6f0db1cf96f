/*
 * Filters the bundle's messages by a level and an on/off switch, both shared by the whole process,
 * and passes the tagged line to the engine log. Formatting comes after the check, so a dropped
 * message builds no line.
 */
#include "game/sdk/VornLog.h"

#include "engine/core/Log.h"

namespace VornGames::Bundles::Internal {
namespace {
VornLogLevel currentLevel = VornLogLevel::DEBUG;
bool enabled = true;
}  // namespace

// Also turns logging back on after an earlier DisableLogs.
void VornLog::Initialize(VornLogLevel level) {
    currentLevel = level;
    enabled = true;
}

std::string VornLog::Format(std::string_view tag, std::string_view message) {
    // Tag "VornSDKBundle" with message "Initializing Ad" gives " SDKBundle/VornSDKBundle:
    // Initializing Ad".
    std::string line = " ";
    line += TAG;
    line += '/';
    line += tag;
    line += ": ";
    line += message;
    return line;
}

void VornLog::Log(std::string_view tag, std::string_view message) {
    if (enabled && currentLevel == VornLogLevel::DEBUG) {
        engine::Log::Info(Format(tag, message));
    }
}

void VornLog::LogW(std::string_view tag, std::string_view message) {
    if (enabled && currentLevel != VornLogLevel::ERROR) {
        engine::Log::Warning(Format(tag, message));
    }
}

void VornLog::LogE(std::string_view tag, std::string_view message) {
    if (enabled) {
        engine::Log::Error(Format(tag, message));
    }
}

void VornLog::EnableLogs() {
    enabled = true;
}
void VornLog::DisableLogs() {
    enabled = false;
}
bool VornLog::IsLogsEnabled() {
    return enabled;
}
VornLogLevel VornLog::level() {
    return currentLevel;
}

}  // namespace VornGames::Bundles::Internal
