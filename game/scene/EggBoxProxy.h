#pragma once
// EggBoxProxy: a box that can fly along a small arc into a carrier slot. Init records its
// resting pose and parent; Show restores them (ignored mid-flight); MoveToCar waits, then
// flies (turning to the slot's orientation) and ends under the slot's parent.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/framework/PointData.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class EggBoxProxy : public engine::Component {
public:
    void Init();
    void Show(bool show);
    void MoveToCar(engine::Transform* target, float flyTime, float delay,
                   std::function<void()> action);
    void Fly();
    void Recycle();

    PointData defaultData;
    engine::Transform* defaultParent = nullptr;
    engine::Animator* m_anim = nullptr;
    engine::Tween tweener;
    bool inFly = false;
    float flyTime = 0.0f;
    float delayTime = 0.0f;
    engine::Transform* target = nullptr;
    std::function<void()> action;
    engine::RoutineHandle coDelay;

private:
    engine::Routine DelayFly();
};
