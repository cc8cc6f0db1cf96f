/*
 * Takes a new radius, refuses infinity and NaN, flips a negative one, and calls ShapeChanged once
 * the value is stored.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SphereCollider::SetRadius(float localRadius) {
    // Tested first because NaN would slip through the sign check.
    if (!std::isfinite(localRadius)) {
        Log::Warning("SphereCollider: radius of \"" + name() + "\" is not a number; kept");
        return;
    }
    if (localRadius < 0) {
        Log::Warning("SphereCollider: negative radius on \"" + name() +
                     "\"; using its absolute value");
        localRadius = -localRadius;
    }
    radius_ = localRadius;
    ShapeChanged();
}

}  // namespace engine
