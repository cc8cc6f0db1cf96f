#pragma once
// FinishedProductView: a product that left its floor's arc, as a physics body. For a quarter
// of a second it falls with the velocity it carried and turns to lie on its side; then it
// rolls along the factory's conveyor at 5 units per second (15 with the speed boost), hopping
// now and then, until the "Recycle" trigger at the ship takes it.

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/PointData.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine
class FactoryView;

class FinishedProductView : public engine::Component {
public:
    void Init(FactoryView* view, const PointData& pose, engine::Vector3 velocity);
    float GetSpeed() const { return baseSpeed; }
    // Stops physics and steering: the factory view moves it into the hatch.
    void MoveToBox();
    // Lets the body rotate freely (a tumble zone).
    void ChangeFreeze();
    void Reset();
    // Reset, then back to the object pool.
    void Recycle();

    // ---- Data
    FactoryView* factoryView = nullptr;
    engine::Rigidbody* m_rig = nullptr;
    engine::Collider* m_collider = nullptr;
    engine::Animator* anim = nullptr;
    float jumpTime = 4.0f;  // seconds between hop chances
    float jumpTimer = 0.0f;
    float moveTime = 0.25f;  // free fall after spawning, also the turn time
    bool run = false;
    float baseSpeed = 5.0f;  // units per second
    // How far below the factory's root a product counts as lost off the conveyor (metres).
    static constexpr float kLostDepth = 20.0f;
    engine::Vector3 curVelocity;
    float offsetZ = -0.2f;  // drift along world z, units per second

protected:
    void Update() override;

private:
    float fallTimer_ = 0.0f;
    bool falling_ = false;
};
