#pragma once
// ProductView: one product slot of a floor. While the floor model moves a product (progress
// 0..1) it shows a product model on the arc from the floor's produce point up and over onto
// the conveyor; when the trip ends it hands the model's pose and velocity to the factory view,
// which turns it into a finished product rolling to the ship.

#include <array>

#include "engine/core/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
class FloorView;
class RefFloor;

class ProductView {
public:
    static constexpr int kArcSamples = 15;

    explicit ProductView(FloorView* view);
    void SetBezier();
    void SetProgress(float progress);
    void HideAll();

    // ---- Data
    FloorView* floorView = nullptr;
    engine::GameObject* go = nullptr;
    engine::Rigidbody* m_rig = nullptr;
    const RefFloor* refFloor = nullptr;
    std::array<engine::Vector3, kArcSamples> bezier{};  // relative to the floor's position
    bool isShow = false;
    bool isNewGo = false;
    engine::Vector3 curPos;
};
