/*
 * Validates a new box size before storing it, then has the base class rebuild the physics shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void BoxCollider::SetSize(Vector3 localSize) {
    // One NaN or infinite axis rejects the whole size: the old one stays and no rebuild is asked
    // for.
    if (!std::isfinite(localSize.x) || !std::isfinite(localSize.y) || !std::isfinite(localSize.z)) {
        Log::Warning("BoxCollider: size of \"" + name() + "\" is not a number; kept");
        return;
    }
    if (localSize.x < 0 || localSize.y < 0 || localSize.z < 0) {
        Log::Warning("BoxCollider: negative size on \"" + name() + "\"; using its absolute value");
        localSize = {std::fabs(localSize.x), std::fabs(localSize.y), std::fabs(localSize.z)};
    }
    size_ = localSize;
    ShapeChanged();
}

}  // namespace engine
