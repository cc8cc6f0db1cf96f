#pragma once
// NullRenderer: a renderer without a GPU. It builds the same render queues and 2D batches as
// the GL renderer and counts them, so tests and headless runs see real draw-call figures.
// A run that never looks at those figures (a scripted session headless) switches the scene's
// queue off: the cameras are still counted, nothing is sorted or culled.

#include "engine/gfx/RenderQueue.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    const char* backendName() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    void DrawCamera(World& world, Camera& camera) override;
    void DrawOverlay(const DrawList2D& list) override;
    void EndFrame() override;
    // No pixels without a GPU.
    bool ReadPixels(PixelBuffer& out) override;
    int framesDrawn() const { return frames_; }
    // Whether each camera's render queue is built and counted (on by default).
    bool buildsQueues() const { return buildsQueues_; }
    void SetBuildsQueues(bool build) { buildsQueues_ = build; }

protected:
    void ClearFrame(float, float, float) override {}

private:
    RenderQueue queue_;
    BatchedDrawList2D batches_;
    int frames_ = 0;
    bool buildsQueues_ = true;
};

}  // namespace engine
