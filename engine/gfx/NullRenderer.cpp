/*
 * Does a frame's bookkeeping without drawing: each camera and overlay list adds to the statistics
 * reset in BeginFrame, and EndFrame closes them.
 */
#include "engine/gfx/NullRenderer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/TextMesh.h"

namespace engine {

void NullRenderer::BeginFrame(int width, int height) {
    ResetStats(width, height);
}

// The camera is counted even when queue building is off; the other scene figures then stay
// untouched.
void NullRenderer::DrawCamera(World& world, Camera& camera) {
    stats_.cameras += 1;
    if (!buildsQueues_) {
        return;
    }
    if (MeshRenderer::All().empty() && ParticleSystem::All().empty() && TextMesh::All().empty()) {
        // Nothing to sort or cull (a headless run without the 3-D scene): the queue would
        // hold the sky alone, if the camera clears to it.
        const int sky = camera.clearFlags() == CameraClear::Sky ? 1 : 0;
        stats_.sceneDrawCalls += sky;
        stats_.drawCalls += sky;
        return;
    }
    // The queue does the real sorting and culling, so these counts come from the scene itself.
    queue_.Build(world, camera, Light::Find(world));
    stats_.sceneDrawCalls += queue_.drawCallCount();
    stats_.drawCalls += queue_.drawCallCount();
    stats_.triangles += queue_.triangleCount();
    stats_.objectsDrawn += queue_.objectsDrawn();
    stats_.objectsCulled += queue_.objectsCulled();
}

// Batches are built just to be counted: one draw call per batch, three indices per triangle.
void NullRenderer::DrawOverlay(const DrawList2D& list) {
    list.BuildBatches(batches_);
    const int calls = static_cast<int>(batches_.batches.size());
    stats_.overlayDrawCalls += calls;
    stats_.drawCalls += calls;
    stats_.triangles += static_cast<int>(batches_.indices.size() / 3);
}

void NullRenderer::EndFrame() {
    ++frames_;
    FinishStats();
}

// Empties the buffer so the caller cannot mistake old contents for a frame.
bool NullRenderer::ReadPixels(PixelBuffer& out) {
    out = {};
    return false;
}

}  // namespace engine
