#pragma once
// MissionState: where a scripted mission stands, saved as its number.

#include <string_view>

enum class MissionState : int {
    Idle = 0,      // not yet offered
    Doing = 1,     // offered in a slot
    Complete = 2,  // claimed; never offered again
};

constexpr std::string_view EnumName(MissionState state) {
    switch (state) {
        case MissionState::Idle:
            return "Idle";
        case MissionState::Doing:
            return "Doing";
        case MissionState::Complete:
            return "Complete";
    }
    return {};
}
