#pragma once
// RenderSystem: the Render phase of the World's frame. It starts the renderer's frame at the
// screen's size, draws the scene's cameras, asks every overlay source (the UI's canvases) to
// fill the shared 2D list, draws it and ends the frame. The platform swaps buffers after Tick.

#include <vector>

#include "engine/core/World.h"
#include "engine/gfx/DrawList2D.h"
#include "engine/gfx/Renderer.h"

namespace engine {

// Something that draws 2D on top of the scene every frame (the UI's canvases).
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    // Appends this frame's geometry; use list.SetSortKey for the canvas order.
    virtual void BuildOverlay(World& world, DrawList2D& list) = 0;
};

class RenderSystem final : public WorldSystem {
public:
    // Registers itself with the world's Render phase; unregisters when destroyed.
    RenderSystem(World& world, Renderer& renderer);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void AddOverlay(OverlaySource* source);
    void RemoveOverlay(OverlaySource* source);

    Renderer& renderer() { return renderer_; }
    // The 2D list of the last frame (tests look at what the UI drew).
    const DrawList2D& overlay() const { return overlay_; }

    void OnFrame(World& world, FramePhase phase) override;

private:
    World& world_;
    Renderer& renderer_;
    std::vector<OverlaySource*> overlays_;
    DrawList2D overlay_;
};

}  // namespace engine
