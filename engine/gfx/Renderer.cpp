/*
 * Chooses which cameras draw and in what order, then leaves the drawing itself to the backend's
 * DrawCamera and ClearFrame.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"

namespace engine {

void Renderer::DrawScene(World& world) {
    cameras_.clear();
    for (Camera* c : Camera::All()) {
        // Camera::All() isn't limited to one world, so cameras of other worlds are filtered out
        // here along with inactive ones.
        if (&c->gameObject().world() == &world && c->isActiveAndEnabled()) {
            cameras_.push_back(c);
        }
    }
    if (cameras_.empty()) {
        ClearFrame(0, 0, 0);
        return;
    }
    // Lowest depth first; equal depths keep the order the cameras were made in.
    std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
        return a->depth() != b->depth() ? a->depth() < b->depth()
                                        : a->GetInstanceID() < b->GetInstanceID();
    });
    for (Camera* c : cameras_) {
        DrawCamera(world, *c);
    }
}

}  // namespace engine
