#pragma once
// Mesh: triangles with per-vertex normals, in the object's local space. Primitives build them;
// small meshes come from templates as vertex and index lists, optionally with a colour per
// vertex (multiplied with the renderer's colour), so one mesh can carry a whole painted model.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // From vertex positions and triangle indices (three per triangle); normals are computed
    // flat per face when none are given. Colours, when given, belong to the positions (one
    // each; a list of another length is dropped with a warning). Out-of-range indices and
    // partial triangles are dropped. Logs and stays empty when there is nothing valid.
    static std::shared_ptr<Mesh> FromLists(std::string name, std::vector<Vector3> positions,
                                           std::vector<std::uint32_t> indices,
                                           std::vector<Vector3> normals = {},
                                           std::vector<Color> colors = {});

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the process, so renderers can cache GPU buffers per mesh.
    std::uint64_t id() const { return id_; }
    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // One colour per position, or empty (every vertex white).
    const std::vector<Color>& colors() const { return colors_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    // Replaces the geometry (bumps version; normals and colours must match positions or be
    // empty).
    void Set(std::vector<Vector3> positions, std::vector<Vector3> normals,
             std::vector<std::uint32_t> indices, std::vector<Color> colors = {});
    std::uint32_t version() const { return version_; }

    // Local bounds: centre and half extents of the box around every vertex.
    Vector3 boundsCenter() const { return boundsCenter_; }
    Vector3 boundsExtents() const { return boundsExtents_; }

    // Ids of meshes destroyed since the last call (renderers free their GPU buffers).
    static std::vector<std::uint64_t> TakeReleasedIds();

private:
    std::uint64_t id_;
    std::string name_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<std::uint32_t> indices_;
    std::vector<Color> colors_;
    Vector3 boundsCenter_;
    Vector3 boundsExtents_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
