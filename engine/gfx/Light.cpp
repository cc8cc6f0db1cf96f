/*
 * Finds a world's first active light by scanning the list that enabled lights join, and derives
 * its direction from the transform.
 */
#include "engine/gfx/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Light* Light::Find(const World& world) {
    for (Light* l : All()) {
        if (&l->gameObject().world() == &world && l->isActiveAndEnabled()) {
            return l;
        }
    }
    return nullptr;
}

Vector3 Light::direction() const {
    return transform().forward().normalized();
}

}  // namespace engine
