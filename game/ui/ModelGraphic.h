#pragma once
// ModelGraphic: draws the 3D meshes below its node as part of the UI, where the node lies in
// the window's draw order: a window's product model sits on its panel, turns, scales and
// fades with the window's own animations, and a mask or a window opened above covers it like
// any other control. Each mesh triangle is moved into the node's space, lit by one soft light
// from the top left (flat shading, as the scene's low-poly look), faces turned away are
// dropped, and the rest are drawn farthest first.
//
// The models are only looked at here: their MeshRenderers are switched off so the scene's
// cameras never draw them, and this graphic reads their meshes and colours.
//
// The node's own scale sizes the models: a node scaled 120 shows a model metre as 120 canvas
// units, and its child anchors place the models in metres.
//
//   auto& g = Util::AddMissingComponent<ModelGraphic>(node);
//   g.Refresh();          // after models were added below the node

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/gui/Graphic.h"

namespace engine {
class MeshRenderer;
}

class ModelGraphic : public engine::Graphic {
public:
    // Direction toward the light, in the node's space (+z points into the screen).
    engine::Vector3 lightDir{-0.45f, 0.7f, -0.55f};
    float ambient = 0.5f;
    float diffuse = 0.6f;

    // Looks for the models' renderers again (and switches them off for the 3D cameras).
    void Refresh();

    void BuildMesh(engine::Mesh2D& out) override;
    bool IsRaycastLocationValid(engine::Vector2) const override { return false; }

protected:
    void Awake() override;

private:
    struct Tri {
        float depth;
        std::uint32_t first;  // into corners_
    };
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<engine::Vector3> corners_;  // three per kept triangle, in the node's space
    std::vector<engine::Color> colors_;     // one per kept triangle
    std::vector<Tri> tris_;
};
