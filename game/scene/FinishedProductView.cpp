/*
 * Drives one finished product through its pooled life. Init places the body and starts a timed
 * fall; once that is over, Update sets the body's velocity each frame along the direction
 * FactoryView gives for its position. The falling_ and run flags select the phase, and with both
 * false Update does nothing. Reset stops physics and steering, and Recycle also returns the object
 * to the pool.
 */
#include "game/scene/FinishedProductView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ObjectPool.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/FactoryView.h"

using engine::Vector3;

void FinishedProductView::Init(FactoryView* view, const PointData& pose, Vector3 velocity) {
    factoryView = view;
    transform().SetPosition(pose.pos);
    transform().SetEulerAngles(pose.euler);
    transform().SetLocalScale(Vector3::one());
    m_rig = gameObject().GetComponent<engine::Rigidbody>();
    // Reset leaves the body kinematic and the collider off, so a reused object needs both switched
    // back here.
    if (m_rig) {
        m_rig->SetIsKinematic(false);
        m_rig->SetPosition(pose.pos);
        m_rig->SetVelocity(velocity);
        m_rig->SetAngularVelocity(Vector3::zero());
    }
    offsetZ = -0.2f;
    m_collider = gameObject().GetComponent<engine::Collider>();
    if (m_collider) {
        m_collider->SetEnabled(true);
    }
    anim = gameObject().GetComponentInChildren<engine::Animator>();
    run = false;
    if (m_rig) {
        m_rig->SetUseGravity(true);
        m_rig->SetFreezeRotation(true);
    }
    jumpTimer = 0.0f;
    const float r = engine::Random::Range(-30.0f, 30.0f);
    // A turn left from an earlier use would compete with the new one, so it is killed first. The
    // target has z at 90 degrees and a random y within 30 degrees either way.
    engine::Tweens::Kill(transform());
    engine::Tweens::Rotate(transform(), {0.0f, r, 90.0f}, moveTime);
    fallTimer_ = 0.0f;
    falling_ = true;
}

void FinishedProductView::MoveToBox() {
    Reset();
}

void FinishedProductView::ChangeFreeze() {
    if (m_rig) {
        m_rig->SetFreezeRotation(false);
    }
}

void FinishedProductView::Reset() {
    run = false;
    falling_ = false;
    if (m_rig) {
        m_rig->SetIsKinematic(true);
    }
    if (m_collider) {
        m_collider->SetEnabled(false);
    }
    SetEnabled(false);
}

// The turn tween is killed before the hand-back, so it can't go on rotating an object that lies in
// the pool.
void FinishedProductView::Recycle() {
    Reset();
    engine::Tweens::Kill(transform());
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

void FinishedProductView::Update() {
    const float dt = world().time().deltaTime();
    if (falling_) {
        // The carried fall lasts moveTime; steering starts after it.
        fallTimer_ += dt;
        // The frame that ends the fall still returns below; steering begins on the next one.
        if (fallTimer_ >= moveTime) {
            falling_ = false;
            run = true;
        }
        return;
    }
    if (!run || !factoryView) {
        return;
    }
    // A product knocked off the conveyor never reaches the hatch: once it has fallen well
    // below the factory it goes back to the pool, so a long session keeps the pool the size
    // of what one factory shows.
    // Both read from the body's own pose: the Transform shows it between physics steps.
    const Vector3 at = m_rig ? m_rig->position() : transform().position();
    // With the factory root at y 5 the limit is y -15. The return matters: Recycle has just
    // stopped the body, so it must not be steered again this frame.
    if (at.y < factoryView->transform().position().y - kLostDepth) {
        factoryView->RecycleFinishedProduct(this);
        Recycle();
        return;
    }
    // Rotation is frozen until ChangeFreeze, so a tumbling product gets no more hops. Every
    // jumpTime seconds one random draw decides whether to hop.
    if (!m_rig || m_rig->freezeRotation()) {
        if (jumpTimer < jumpTime) {
            jumpTimer += dt;
        } else {
            jumpTimer = 0.0f;
            if (engine::Random::Range(0, 5) <= 1 && anim) {
                anim->SetTrigger("Jump");
            }
        }
    }
    const Vector3 d = factoryView->GetDirection(at);
    const FactoryMgr& factories = FactoryMgr::Instance();
    const float m = factories.boostOpen ? FactoryMgr::boostMul : 1.0f;
    // The boost scales only the conveyor part; the z drift stays at offsetZ.
    curVelocity = d * (baseSpeed * m) + Vector3{0.0f, 0.0f, offsetZ};
    if (m_rig) {
        m_rig->SetVelocity(curVelocity);
    }
}
