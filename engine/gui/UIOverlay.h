#pragma once
// UIOverlay: draws every canvas of a world into the renderer's 2D list — layers in sort order
// (each its own sort key), elements in draw order, with mask clip rectangles, fade-group alpha
// and control tints multiplied in. Hook it into the render phase with
// RenderSystem::AddOverlay(&overlay); tests can call BuildOverlay on a list directly.

#include <vector>

#include "engine/gfx/DrawList2D.h"
#include "engine/gfx/Mesh2D.h"
#include "engine/gfx/RenderSystem.h"

namespace engine {

class Canvas;
class World;

class UIOverlay final : public OverlaySource {
public:
    void BuildOverlay(World& world, DrawList2D& list) override;

    // Counts of the last build (tests, the debug overlay).
    int layersDrawn() const { return layersDrawn_; }
    int graphicsDrawn() const { return graphicsDrawn_; }

private:
    // Scratch kept between frames, so a steady frame allocates nothing.
    std::vector<Canvas*> layers_;      // the layers of this build, bottom-most first
    Mesh2D mesh_;                      // reused every element
    std::vector<Vertex2D> projected_;  // world-space layers: vertices through the camera
    int layersDrawn_ = 0;
    int graphicsDrawn_ = 0;
};

}  // namespace engine
