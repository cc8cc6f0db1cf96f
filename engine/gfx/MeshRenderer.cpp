#include "engine/gfx/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::mesh() const {
    // The filter is looked up again whenever it is missing or was removed.
    MeshFilter* filter = filter_.get();
    if (!filter || filter->isDestroying()) {
        filter = GetComponent<MeshFilter>();
        if (filter && filter->isDestroying()) {
            filter = nullptr;
        }
        filter_ = ObjectRef<MeshFilter>(filter);
    }
    return filter ? filter->mesh().get() : nullptr;
}

}  // namespace engine
