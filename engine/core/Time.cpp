/*
 * Advances both clocks once per frame: with the defaults, a 2 s hitch adds 2 to unscaled time but
 * 1/3 to game time.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

}  // namespace engine
