#pragma once
// HapticRequest: the model's way to ask for a haptic pulse. Like the settings manager's
// Vibrate, it asks only while the player's vibration switch ("OpenVibrate", on by default) is
// on, and the platform's slot in GameServices makes the pulse.

#include "game/framework/GameServices.h"

class HapticRequest {
public:
    static void Vibrate(HapticKind kind);
};
