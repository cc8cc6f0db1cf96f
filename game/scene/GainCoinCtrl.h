#pragma once
// GainCoinCtrl: bursts of coin icons that spread around a screen point and fly to a counter
// of the top bar, shown when a reward is paid. The top bar sets `canvas` (the system canvas of
// the window root) and calls ShowFlyEffect on the ShowFlyCoin message.

#include <string_view>

#include "engine/core/math/Vector3.h"
#include "game/framework/SceneSingleton.h"

namespace engine {
class Transform;
}

class GainCoinCtrl : public SceneSingleton<GainCoinCtrl> {
public:
    void ShowFlyEffect(double gain, engine::Vector3 start, engine::Vector3 final, int count,
                       std::string_view iconStr);
    engine::Transform* canvas = nullptr;  // parent of the coins; the pool root when unset
};
