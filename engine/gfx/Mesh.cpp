/*
 * Builds a mesh's vertex and index arrays and tracks its identity for holders of data kept per
 * mesh. FromLists filters the triangles, splits them for flat shading when the normals do not fit,
 * and passes the result to Set, which stores it, raises the version and recomputes the bounds. A
 * dying mesh only queues its id under the mutex; TakeReleasedIds later hands the queue over.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Ids count up and are not reused, so data kept under a dead mesh's id cannot be mistaken for a
// new mesh's.
std::atomic<std::uint64_t> nextMeshId{1};
std::mutex releasedMutex;
std::vector<std::uint64_t> releasedIds;
}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

Mesh::~Mesh() {
    std::lock_guard<std::mutex> lock(releasedMutex);
    releasedIds.push_back(id_);
}

std::vector<std::uint64_t> Mesh::TakeReleasedIds() {
    std::lock_guard<std::mutex> lock(releasedMutex);
    std::vector<std::uint64_t> out;
    // The swap empties the queue, so an id is handed out once: a second consumer would miss it.
    out.swap(releasedIds);
    return out;
}

std::shared_ptr<Mesh> Mesh::FromLists(std::string name, std::vector<Vector3> positions,
                                      std::vector<std::uint32_t> indices,
                                      std::vector<Vector3> normals, std::vector<Color> colors) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    std::vector<std::uint32_t> valid;
    valid.reserve(indices.size());
    // Stops before an incomplete triangle: of 7 indices the last is left out, and 6 against 7 sets
    // off the warning below.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < positions.size() && indices[i + 1] < positions.size() &&
            indices[i + 2] < positions.size()) {
            valid.insert(valid.end(), {indices[i], indices[i + 1], indices[i + 2]});
        }
    }
    if (valid.size() != indices.size()) {
        Log::Warning("Mesh " + name + ": dropped invalid triangle indices");
    }
    if (valid.empty()) {
        Log::Error("Mesh " + name + ": no valid triangles");
        // The caller gets a named mesh without geometry, not null.
        return mesh;
    }
    if (!colors.empty() && colors.size() != positions.size()) {
        Log::Warning("Mesh " + name + ": " + std::to_string(colors.size()) + " colours for " +
                     std::to_string(positions.size()) + " vertices; drawn without them");
        colors.clear();
    }
    // A missing or wrong-sized normal list leads here. A quad of 4 vertices and 6 indices becomes
    // 6 vertices with indices 0 to 5, since corners with different normals cannot be shared.
    if (normals.size() != positions.size()) {
        // Flat shading: one vertex per triangle corner with the face normal.
        std::vector<Vector3> flatPositions;
        std::vector<Vector3> flatNormals;
        std::vector<Color> flatColors;
        std::vector<std::uint32_t> flatIndices;
        for (size_t i = 0; i < valid.size(); i += 3) {
            Vector3 a = positions[valid[i]];
            Vector3 b = positions[valid[i + 1]];
            Vector3 c = positions[valid[i + 2]];
            // The winding picks the side: swapping two corners turns the normal round.
            Vector3 n = Vector3::Cross(b - a, c - a).normalized();
            for (size_t corner = 0; corner < 3; ++corner) {
                flatIndices.push_back(static_cast<std::uint32_t>(flatPositions.size()));
                flatPositions.push_back(positions[valid[i + corner]]);
                flatNormals.push_back(n);
                if (!colors.empty()) {
                    flatColors.push_back(colors[valid[i + corner]]);
                }
            }
        }
        mesh->Set(std::move(flatPositions), std::move(flatNormals), std::move(flatIndices),
                  std::move(flatColors));
    } else {
        mesh->Set(std::move(positions), std::move(normals), std::move(valid), std::move(colors));
    }
    return mesh;
}

// Indices are not checked here; FromLists has already done so for its own.
void Mesh::Set(std::vector<Vector3> positions, std::vector<Vector3> normals,
               std::vector<std::uint32_t> indices, std::vector<Color> colors) {
    positions_ = std::move(positions);
    normals_ = std::move(normals);
    // Keeps one normal per vertex: a short list is filled with up, a long one cut.
    normals_.resize(positions_.size(), Vector3::up());
    colors_ = std::move(colors);
    if (!colors_.empty()) {
        colors_.resize(positions_.size(), Color::white());
    }
    indices_ = std::move(indices);
    ++version_;
    // The bounds below start from the first position, so an empty mesh must leave here.
    if (positions_.empty()) {
        boundsCenter_ = boundsExtents_ = Vector3::zero();
        return;
    }
    Vector3 lo = positions_[0];
    Vector3 hi = positions_[0];
    for (const Vector3& p : positions_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Centre and half size: from -1 to 3 on an axis gives 1 and 2.
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsExtents_ = (hi - lo) * 0.5f;
}

}  // namespace engine
