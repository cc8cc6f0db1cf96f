/*
 * Forwards haptic pulses to the platform, reading the saved switch anew on each call.
 */
#include "game/model/HapticRequest.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"

void HapticRequest::Vibrate(HapticKind kind) {
    if (LocalSave::GetBool(SaveKeys::OPEN_VIBRATE_KEY, true)) {
        GameServices::Get().hapticPulse(kind);
    }
}
