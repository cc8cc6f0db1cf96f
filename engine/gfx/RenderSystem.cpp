/*
 * Ties a renderer to the world's frame loop, from registration in the constructor to removal in
 * the destructor. Overlay sources are kept as plain pointers and called in the order they were
 * added, so a source has to be removed before it is destroyed.
 */
#include "engine/gfx/RenderSystem.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {
    world_.AddSystem(FramePhase::Render, this);
}

RenderSystem::~RenderSystem() {
    world_.RemoveSystem(this);
}

void RenderSystem::AddOverlay(OverlaySource* source) {
    if (source && std::find(overlays_.begin(), overlays_.end(), source) == overlays_.end()) {
        overlays_.push_back(source);
    }
}

void RenderSystem::RemoveOverlay(OverlaySource* source) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), source), overlays_.end());
}

void RenderSystem::OnFrame(World& world, FramePhase phase) {
    if (phase != FramePhase::Render) {
        return;
    }
    renderer_.BeginFrame(world.screen().width(), world.screen().height());
    renderer_.DrawScene(world);
    // The list outlives the frame, so the previous geometry must go before the sources append
    // theirs.
    overlay_.Clear();
    for (OverlaySource* source : overlays_) {
        source->BuildOverlay(world, overlay_);
    }
    if (!overlay_.empty()) {
        renderer_.DrawOverlay(overlay_);
    }
    renderer_.EndFrame();
}

}  // namespace engine
