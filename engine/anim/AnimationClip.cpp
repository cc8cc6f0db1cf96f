/*
 * Samples a keyframed curve by finding the two keys around a time and blending between them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationCurve::Evaluate(float time, float fallback) const {
    if (keys.empty()) {
        return fallback;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The checks above leave time strictly between the first and last key, so next has a key
    // before it. Keys (0, 0) and (2, 10) at 0.5 give f = 0.25 and the value 2.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimProperty::Active) {
        return a.value;
    }
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

}  // namespace engine
