/*
 * Runs once at Awake; a box collider that is already there keeps its own size, as the default is
 * set only on an added one.
 */
#include "game/scene/RayButtonProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"

void RayButtonProxy::Awake() {
    auto* box = gameObject().GetComponent<engine::BoxCollider>();
    if (!box) {
        box = &gameObject().AddComponent<engine::BoxCollider>();
        box->SetSize({0.1f, 1.0f, 0.45f});
    }
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Ray"));
}
