#include "engine/gfx/MeshFilter.h"

#include "engine/core/GameObject.h"

namespace engine {

MeshFilter::MeshFilter() : mesh_(Primitives::Get(PrimitiveType::Box)) {}

void MeshFilter::SetVertices(std::vector<Vector3> positions, std::vector<std::uint32_t> indices) {
    mesh_ = Mesh::FromLists("Mesh", std::move(positions), std::move(indices));
}

}  // namespace engine
