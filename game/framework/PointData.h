#pragma once
// PointData: a pose (position, Euler rotation in degrees, scale) handed between scene parts
// together with pooled objects.

#include "engine/core/math/Vector3.h"

namespace engine {
class Transform;
}

class PointData {
public:
    engine::Vector3 pos;
    engine::Vector3 euler;
    engine::Vector3 scale = engine::Vector3::one();

    PointData() = default;
    PointData(engine::Vector3 _pos, engine::Vector3 _euler, engine::Vector3 _scale)
        : pos(_pos), euler(_euler), scale(_scale) {}
    // The model's local pose (local true) or its world pose with its lossy scale.
    PointData(const engine::Transform& model, bool local);

    void SetPos(engine::Vector3 _pos) { pos = _pos; }
    void SetEuler(engine::Vector3 _euler) { euler = _euler; }
    void Reset() { *this = PointData(); }
};
