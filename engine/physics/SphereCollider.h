#pragma once
// SphereCollider: a ball of `radius` (local units, scaled by the largest axis of lossyScale).

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    // A negative radius is taken as its absolute value (logged).
    void SetRadius(float localRadius);

    Kind kind() const override { return Kind::Sphere; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
