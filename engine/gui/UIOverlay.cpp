/*
 * Draws a world's canvases into a 2D list, layer by layer, one mesh per visible graphic. The
 * layout pass runs first because the meshes are built from the rects it settles. The mesh and
 * vertex buffers are reused from one graphic to the next.
 */
#include "engine/gui/UIOverlay.h"

#include "engine/core/World.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasLayerView.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/UILayoutPass.h"

namespace engine {

void UIOverlay::BuildOverlay(World& world, DrawList2D& list) {
    UILayoutPass::Run(world);
    layersDrawn_ = 0;
    graphicsDrawn_ = 0;
    Canvas::GetSortedLayers(world, layers_);
    const Vector2 screen = UILayoutPass::ScreenSize(world);
    const int previousKey = list.sortKey();
    for (size_t i = 0; i < layers_.size(); ++i) {
        const CanvasLayerView view(*layers_[i], screen);
        if (!view.usable()) {
            continue;
        }
        ++layersDrawn_;
        // The key is the layer's place in the sorted list; a skipped layer just leaves a gap.
        list.SetSortKey(static_cast<int>(i));
        view.Walk([&](const CanvasElementVisit& v) {
            if (v.hidden) {
                return;
            }
            Color tint = v.graphic.tint();
            // Group and tint alpha multiply: 0.5 and 0.5 give 0.25. At zero the mesh is not even
            // built.
            tint.a *= v.group.alpha;
            if (tint.a <= 0.0f || v.graphic.color().a <= 0.0f) {
                return;
            }
            mesh_.Clear();
            v.graphic.BuildMesh(mesh_);
            if (mesh_.empty()) {
                return;
            }
            // Pushed after the last early return, so each push meets its pop.
            if (v.clipped) {
                list.PushClip(v.clip);
            }
            const Texture* texture = v.graphic.mainTexture();
            const Material2D material = v.graphic.material();
            if (view.screenSpace()) {
                list.AddMesh(mesh_, texture, view.ScreenMatrix(v.localToWorld), tint, material);
            } else {
                // Outside screen space each vertex is projected here, and the tint is multiplied
                // in because AddTriangles is given neither matrix nor tint.
                projected_.assign(mesh_.vertices.begin(), mesh_.vertices.end());
                for (Vertex2D& vertex : projected_) {
                    vertex.position =
                        view.ToScreen(v.localToWorld, {vertex.position.x, vertex.position.y, 0.0f});
                    vertex.color = {vertex.color.r * tint.r, vertex.color.g * tint.g,
                                    vertex.color.b * tint.b, vertex.color.a * tint.a};
                }
                list.AddTriangles(texture, projected_, mesh_.indices, material);
            }
            if (v.clipped) {
                list.PopClip();
            }
            ++graphicsDrawn_;
        });
    }
    list.SetSortKey(previousKey);
    layers_.clear();
}

}  // namespace engine
