/*
 * Validates capsule dimensions and has the base class rebuild the physics shape when one is
 * accepted.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A usable length from a setter's argument: finite and not negative (logged otherwise).
bool Checked(float& value, float current, const char* what, const std::string& object) {
    // A false result tells the setter to store nothing and skip the rebuild.
    if (!std::isfinite(value)) {
        Log::Warning(std::string("CapsuleCollider: ") + what + " of \"" + object +
                     "\" is not a number; kept");
        value = current;
        return false;
    }
    if (value < 0) {
        Log::Warning(std::string("CapsuleCollider: negative ") + what + " on \"" + object +
                     "\"; using its absolute value");
        // Flipped in place, so the setter stores the corrected length: -0.5 becomes 0.5.
        value = -value;
    }
    return true;
}

}  // namespace

void CapsuleCollider::SetRadius(float localRadius) {
    if (Checked(localRadius, radius_, "radius", name())) {
        radius_ = localRadius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float localHeight) {
    if (Checked(localHeight, height_, "height", name())) {
        height_ = localHeight;
        ShapeChanged();
    }
}

// Rebuilds even when the axis stays the same.
void CapsuleCollider::SetDirection(Axis axis) {
    direction_ = axis;
    ShapeChanged();
}

}  // namespace engine
