#pragma once
// Renderer: draws a frame — the world's cameras, then 2D overlays (UI) on top.
//
//   BeginFrame(w, h) -> DrawScene(world) -> DrawOverlay(list)... -> EndFrame()
//
// Implementations: GlRenderer (OpenGL ES 3 through SDL) and NullRenderer (no GPU: walks the
// same component data and counts what would be drawn, for tests and headless runs). Both batch
// the same way, so their draw-call counts agree.

#include <cstdint>
#include <vector>

#include "engine/gfx/DrawList2D.h"
#include "engine/gfx/PixelBuffer.h"

namespace engine {

class Camera;
class World;

struct RenderStats {
    int drawCalls = 0;       // scene + overlay
    int sceneDrawCalls = 0;  // meshes, shadows, sky, world texts
    int overlayDrawCalls = 0;
    int triangles = 0;
    int objectsDrawn = 0;   // mesh renderers that passed culling (summed over cameras)
    int objectsCulled = 0;  // outside the view or the camera's culling mask
    int cameras = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual const char* backendName() const = 0;
    // Starts a frame of `width` x `height` drawable pixels.
    virtual void BeginFrame(int width, int height) = 0;
    // Draws one camera's view of the world (its layers, viewport and clear).
    virtual void DrawCamera(World& world, Camera& camera) = 0;
    // Draws a 2D list over what was drawn so far (screen pixels, bottom-left origin).
    virtual void DrawOverlay(const DrawList2D& list) = 0;
    virtual void EndFrame() = 0;
    // The pixels of the frame drawn last (after EndFrame). False when unavailable.
    virtual bool ReadPixels(PixelBuffer& out) = 0;
    // False while the renderer still readies its programs over its first frames (GlRenderer
    // draws each once in every state it uses, so no frame of play waits for the driver).
    virtual bool programsWarm() const { return true; }

    // Every enabled camera of the world on an active object, lowest depth first; with no
    // camera the frame is cleared to black.
    void DrawScene(World& world);

    // Counts of the last finished frame.
    const RenderStats& stats() const { return lastStats_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }

protected:
    // Implementations count into `stats_` and call this from EndFrame.
    void FinishStats() { lastStats_ = stats_; }
    void ResetStats(int width, int height) {
        stats_ = {};
        width_ = width;
        height_ = height;
    }
    // Clears the whole frame when the scene had no camera.
    virtual void ClearFrame(float r, float g, float b) = 0;

    RenderStats stats_;
    RenderStats lastStats_;
    std::vector<Camera*> cameras_;  // scratch for DrawScene
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
