/*
 * Looks up the animator once, then loops without end: wait, draw, fire a trigger; without an
 * animator the loop goes on but plays nothing.
 */
#include "game/scene/ZooPlay.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void ZooPlay::Start() {
    ani = gameObject().GetComponent<engine::Animator>();
    StartRoutine(IdleLoop(), "ZooPlay");
}

engine::Routine ZooPlay::IdleLoop() {
    for (;;) {
        co_await engine::WaitForSeconds{engine::Random::Range(3.0f, 5.0f)};
        const int draw = engine::Random::Range(0, 100);
        if (ani) {
            ani->SetTrigger(TriggerFor(draw));
        }
    }
}
