#pragma once
// BoxCollider: an oriented box, `size` along the object's local axes (local units).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    // Negative sizes are taken as their absolute value (logged).
    void SetSize(Vector3 localSize);

    Kind kind() const override { return Kind::Box; }

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
