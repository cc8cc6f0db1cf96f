/*
 * Drives a box's flight as a chain: MoveToCar stores the request and starts the delay routine,
 * which calls Fly, whose tween ends by reparenting the box and calling the stored action. The
 * inFly flag is set at the request and cleared on landing, and both Show and Recycle test it. Init
 * must run before Show, which reads the pose and parent recorded there.
 */
#include "game/scene/EggBoxProxy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

void EggBoxProxy::Init() {
    defaultData = PointData(transform(), true);
    defaultParent = transform().parent();
    m_anim = gameObject().GetComponent<engine::Animator>();
}

void EggBoxProxy::Show(bool show) {
    // Only a repeated show is skipped; hiding a box that is already hidden still restores its
    // pose.
    if (inFly || (show && gameObject().activeSelf())) {
        return;
    }
    transform().SetParent(defaultParent, false);
    transform().SetLocalPosition(defaultData.pos);
    transform().SetLocalEulerAngles(defaultData.euler);
    transform().SetLocalScale(defaultData.scale);
    if (m_anim) {
        m_anim->ResetToDefaultPose();
    }
    gameObject().SetActive(show);
}

void EggBoxProxy::MoveToCar(engine::Transform* flyTarget, float seconds, float delay,
                            std::function<void()> done) {
    inFly = true;
    target = flyTarget;
    flyTime = seconds;
    delayTime = delay;
    action = std::move(done);
    coDelay = StartRoutine(DelayFly(), "EggBoxDelay");
}

engine::Routine EggBoxProxy::DelayFly() {
    co_await engine::WaitForSeconds{delayTime};
    // Cleared before Fly, so Recycle does not try to stop a routine whose wait is over.
    coDelay = {};
    Fly();
}

void EggBoxProxy::Fly() {
    if (!target) {
        inFly = false;
        return;
    }
    const Vector3 s = transform().position();
    const Vector3 e = target->position();
    // The path bends at its middle, 2 units up: from (0,0,0) to (4,0,0) it passes (2,2,0). The
    // length test avoids a division by zero when both ends coincide.
    const float length = Vector3::Distance(s, e);
    const Vector3 u = length > 0.0f ? (e - s) * (1.0f / length) : Vector3::zero();
    const Vector3 mid = s + u * (0.5f * length) + Vector3{0.0f, 2.0f, 0.0f};
    engine::Tweens::Rotate(transform(), target->eulerAngles(), 0.5f * flyTime);
    tweener = engine::Tweens::MovePath(transform(), {s, mid, e}, flyTime,
                                       {.type = engine::PathType::Linear, .resolution = 10})
                  .OnComplete([this] {
                      transform().SetParent(target ? target->parent() : nullptr, true);
                      // Cleared before the action runs, so the action may call Show on this box.
                      inFly = false;
                      if (action) {
                          action();
                      }
                  });
}

void EggBoxProxy::Recycle() {
    if (!inFly) {
        return;
    }
    inFly = false;
    if (coDelay) {
        StopRoutine(coDelay);
    }
    coDelay = {};
    tweener.Kill();
    gameObject().SetActive(false);
}
