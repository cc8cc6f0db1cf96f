#pragma once
// RotateProxy: spins its node at a constant rate (a rotor, a turbine, a portal ring).

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

class RotateProxy : public engine::Component {
public:
    engine::Vector3 speed{0, 90, 0};  // degrees per second about each axis

protected:
    void Update() override;
};
