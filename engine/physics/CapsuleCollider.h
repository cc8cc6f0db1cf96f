#pragma once
// CapsuleCollider: a cylinder with half-sphere ends along one local axis. `height` is the total
// length including both ends; a height below twice the radius makes it a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    // A negative value is taken as its absolute value (logged).
    void SetRadius(float localRadius);
    float height() const { return height_; }
    void SetHeight(float localHeight);
    Axis direction() const { return direction_; }
    void SetDirection(Axis axis);

    Kind kind() const override { return Kind::Capsule; }

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine
