/*
 * Implements blending, stepping, angles and tolerance checks for the vector types, with small
 * thresholds instead of exact zero tests before a division.
 */
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace engine {

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

// Vectors of length 1e-5 or less become zero, so callers can test the result for a missing
// direction, as Quaternion::LookRotation does.
Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.magnitude();
    // Returning the target itself prevents overshoot and keeps the division below away from zero.
    if (distance <= maxDistanceDelta || distance < 1e-9f) {
        return target;
    }
    return current + delta / distance * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of near-parallel vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const float c = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

bool Vector3::Approximately(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

}  // namespace engine
