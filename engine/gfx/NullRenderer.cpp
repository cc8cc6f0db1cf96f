#include "engine/gfx/NullRenderer.h"

#include "engine/gfx/Light.h"

namespace engine {

void NullRenderer::BeginFrame(int width, int height) {
    ResetStats(width, height);
}

void NullRenderer::DrawCamera(World& world, Camera& camera) {
    queue_.Build(world, camera, Light::Find(world));
    stats_.cameras += 1;
    stats_.sceneDrawCalls += queue_.drawCallCount();
    stats_.drawCalls += queue_.drawCallCount();
    stats_.triangles += queue_.triangleCount();
    stats_.objectsDrawn += queue_.objectsDrawn();
    stats_.objectsCulled += queue_.objectsCulled();
}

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

bool NullRenderer::ReadPixels(PixelBuffer& out) {
    out = {};
    return false;
}

}  // namespace engine
