/*
 * Points an object at the mesh it shows, a box until told otherwise, and lets objects given equal
 * lists share one mesh. SetVertices turns its four lists into a byte key, looks for a living mesh
 * under that key and builds one only when there is none.
 */
#include "engine/gfx/MeshFilter.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Meshes built from template lists, by the bytes of those lists. Weak, so a mesh goes when the
// last object showing it is destroyed; expired entries are swept as the table grows.
std::unordered_map<std::string, std::weak_ptr<const Mesh>>& SharedMeshes() {
    static std::unordered_map<std::string, std::weak_ptr<const Mesh>> meshes;
    return meshes;
}

template <class T>
void Append(std::string& key, const std::vector<T>& values) {
    // The count goes in front of the bytes, so values moving from one list to the next change the
    // key.
    const size_t count = values.size();
    key.append(reinterpret_cast<const char*>(&count), sizeof(count));
    if (count > 0) {
        key.append(reinterpret_cast<const char*>(values.data()), count * sizeof(T));
    }
}

}  // namespace

MeshFilter::MeshFilter() : mesh_(Primitives::Get(PrimitiveType::Box)) {}

void MeshFilter::SetVertices(std::vector<Vector3> positions, std::vector<std::uint32_t> indices,
                             std::vector<Color> colors, std::vector<Vector3> normals) {
    std::string key;
    key.reserve(positions.size() * sizeof(Vector3) + indices.size() * sizeof(std::uint32_t) +
                colors.size() * sizeof(Color) + normals.size() * sizeof(Vector3) +
                4 * sizeof(size_t));
    // The key must be complete before the lists are moved into FromLists.
    Append(key, positions);
    Append(key, indices);
    Append(key, colors);
    Append(key, normals);
    auto& meshes = SharedMeshes();
    if (auto it = meshes.find(key); it != meshes.end()) {
        // An entry can outlive its mesh; lock() then gives null, and the mesh built below takes
        // over the entry.
        if (auto shared = it->second.lock()) {
            mesh_ = std::move(shared);
            return;
        }
    }
    // Sweeps at 64, 128, 192 entries and so on, not on each new mesh.
    if (meshes.size() >= 64 && meshes.size() % 64 == 0) {
        std::erase_if(meshes, [](const auto& entry) { return entry.second.expired(); });
    }
    std::shared_ptr<const Mesh> mesh = Mesh::FromLists(
        "Mesh", std::move(positions), std::move(indices), std::move(normals), std::move(colors));
    meshes[std::move(key)] = mesh;
    mesh_ = std::move(mesh);
}

}  // namespace engine
