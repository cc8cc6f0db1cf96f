/*
 * Disables the entering collider before a listener sees its object, then calls the listeners in
 * list order, skipping empty ones.
 */
#include "game/scene/RecycleProxy.h"

#include "engine/physics/Collider.h"

void RecycleProxy::OnTriggerEnter(engine::Collider& other) {
    other.SetEnabled(false);
    engine::GameObject* go = &other.gameObject();
    for (const auto& action : recycleAction) {
        if (action) {
            action(go);
        }
    }
}
