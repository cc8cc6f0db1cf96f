#pragma once
// MeshFilter: which mesh an object shows — a primitive by type, or a small mesh of its own
// (from a template's vertex and index lists). MeshRenderer draws it.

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
    // Own geometry: positions and triangles (flat normals are made when none are given).
    void SetVertices(std::vector<Vector3> positions, std::vector<std::uint32_t> indices);

private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
