/*
 * Turns a collider and a positive world scale into final dimensions, and those into a Bullet shape
 * or a volume. The three helpers scale and clamp the sizes, and SizeOf and Volume both use them,
 * so the weight given to a collider matches the shape it gets. The collider's centre plays no part
 * here; callers place the shape.
 */
#include "engine/physics/ColliderShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::ColliderShapes {
namespace {

// Bullet needs some thickness; flat shapes get a sliver.
constexpr float kMinExtent = 1e-4f;

struct CapsuleSize {
    int axis;
    float radius;
    float cylinder;  // length of the straight part
};

// The cross-section stays round, so the larger of the two scales across the axis sets the radius.
// Axis Y, radius 0.5, height 2 at scale (1, 3, 2): across is 2, radius 1, length 6, straight part
// 4. A length below twice the radius leaves a straight part of 0, a sphere.
CapsuleSize CapsuleOf(const CapsuleCollider& capsule, Vector3 s) {
    const int axis = static_cast<int>(capsule.direction());
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = std::max(capsule.radius() * across, kMinExtent);
    const float length = capsule.height() * s[axis];
    return {axis, radius, std::max(0.0f, length - 2.0f * radius)};
}

float SphereRadius(const SphereCollider& sphere, Vector3 s) {
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::max(sphere.radius() * std::max({s.x, s.y, s.z}), kMinExtent);
}

Vector3 BoxHalfExtents(const BoxCollider& box, Vector3 s) {
    const Vector3 size = Vector3::Scale(box.size(), s);
    // A size of (1, 0, 1) at scale 2 becomes half extents (1, 0.0001, 1).
    return {std::max(size.x * 0.5f, kMinExtent), std::max(size.y * 0.5f, kMinExtent),
            std::max(size.z * 0.5f, kMinExtent)};
}

}  // namespace

Size SizeOf(const Collider& collider, Vector3 s) {
    Size size;
    size.kind = collider.kind();
    switch (collider.kind()) {
        case Collider::Kind::Box:
            size.extent = BoxHalfExtents(static_cast<const BoxCollider&>(collider), s);
            break;
        case Collider::Kind::Sphere:
            size.extent = {SphereRadius(static_cast<const SphereCollider&>(collider), s), 0, 0};
            break;
        case Collider::Kind::Capsule: {
            const CapsuleSize c = CapsuleOf(static_cast<const CapsuleCollider&>(collider), s);
            size.extent = {c.radius, c.cylinder, 0};
            size.axis = c.axis;
            break;
        }
    }
    return size;
}

std::unique_ptr<btCollisionShape> Make(const Size& size) {
    const Vector3 e = size.extent;
    switch (size.kind) {
        case Collider::Kind::Box:
            return std::make_unique<btBoxShape>(btVector3(e.x, e.y, e.z));
        case Collider::Kind::Sphere:
            return std::make_unique<btSphereShape>(e.x);
        case Collider::Kind::Capsule:
            // Bullet's capsule height is the straight part alone, which is what `e.y` holds.
            if (size.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(e.x, e.y);
            }
            if (size.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(e.x, e.y);
            }
            return std::make_unique<btCapsuleShape>(e.x, e.y);
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

std::unique_ptr<btCollisionShape> Make(const Collider& collider, Vector3 s) {
    return Make(SizeOf(collider, s));
}

float Volume(const Collider& collider, Vector3 s) {
    constexpr float ball = 4.0f / 3.0f * Mathf::PI;
    switch (collider.kind()) {
        case Collider::Kind::Box: {
            const Vector3 h = BoxHalfExtents(static_cast<const BoxCollider&>(collider), s);
            // Half extents, so each axis counts twice: 2 * 2 * 2 = 8.
            return 8.0f * h.x * h.y * h.z;
        }
        case Collider::Kind::Sphere: {
            const float r = SphereRadius(static_cast<const SphereCollider&>(collider), s);
            return ball * r * r * r;
        }
        case Collider::Kind::Capsule: {
            const CapsuleSize c = CapsuleOf(static_cast<const CapsuleCollider&>(collider), s);
            // The two end caps make one ball: radius 1 and straight part 4 give about 12.57 + 4.19
            // = 16.76.
            return Mathf::PI * c.radius * c.radius * c.cylinder +
                   ball * c.radius * c.radius * c.radius;
        }
    }
    return 0.0f;
}

}  // namespace engine::ColliderShapes
