#pragma once
// MeshFilter: which mesh an object shows — a primitive by type, or a small mesh of its own
// (from a template's vertex, index, colour and normal lists). MeshRenderer draws it. Filters given
// the same lists share one mesh, so every copy of a template is drawn in the same instanced batch.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Primitives.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter();

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    // A shared primitive (the default is a box).
    void SetPrimitive(PrimitiveType type) { mesh_ = Primitives::Get(type); }
    // A box with rounded edges of `radius` (0..0.5 of the unit box).
    void SetRoundedBox(float radius) { mesh_ = Primitives::RoundedBox(radius); }
    // Own geometry: positions, triangles, optional colours and optional normals per position
    // (without normals each face is shaded flat). Lists equal to ones given before reuse that
    // mesh while it is alive.
    void SetVertices(std::vector<Vector3> positions, std::vector<std::uint32_t> indices,
                     std::vector<Color> colors = {}, std::vector<Vector3> normals = {});

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
