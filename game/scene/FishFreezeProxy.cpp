/*
 * Calls ChangeFreeze on an entering collider's FinishedProductView; colliders whose object has
 * none are ignored.
 */
#include "game/scene/FishFreezeProxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/scene/FinishedProductView.h"

void FishFreezeProxy::OnTriggerEnter(engine::Collider& other) {
    if (auto* view = other.gameObject().GetComponent<FinishedProductView>()) {
        view->ChangeFreeze();
    }
}
