/*
 * Flattens 3D meshes into coloured 2D triangles, sorted by depth. Refresh collects the renderers,
 * and BuildMesh works from that list, so a change of models below the node needs another Refresh.
 * Kept triangles go into corners_, colors_ and tris_, which are emptied at the start of a build,
 * and are written out after the sort.
 */
#include "game/ui/ModelGraphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/MeshRenderer.h"

using engine::Color;
using engine::Vector3;

void ModelGraphic::Awake() {
    SetRaycastTarget(false);  // a picture: taps go to what lies beneath
}

void ModelGraphic::Refresh() {
    renderers_.clear();
    gameObject().GetComponentsInChildren(renderers_, true);
    for (engine::MeshRenderer* renderer : renderers_) {
        renderer->SetEnabled(false);  // drawn here, in the UI, not by the scene's cameras
    }
}

void ModelGraphic::BuildMesh(engine::Mesh2D& out) {
    corners_.clear();
    colors_.clear();
    tris_.clear();
    const engine::Matrix4x4 toNode = transform().worldToLocalMatrix();
    const Vector3 light = lightDir.normalized();
    const Color base = color();
    for (const engine::MeshRenderer* renderer : renderers_) {
        const engine::GameObject& object = renderer->gameObject();
        // Tested at build time, so a listed model can be shown or hidden without another Refresh.
        if (!object.activeInHierarchy()) {
            continue;
        }
        const auto* filter = object.GetComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter != nullptr ? filter->mesh().get() : nullptr;
        if (mesh == nullptr) {
            continue;
        }
        // Mesh space -> the node's space.
        const engine::Matrix4x4 toLocal = toNode * object.transform().localToWorldMatrix();
        const auto& positions = mesh->positions();
        const auto& colors = mesh->colors();
        const auto& indices = mesh->indices();
        const Color tint = renderer->color();
        // An incomplete last triple is left out: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t ia = indices[i];
            const std::uint32_t ib = indices[i + 1];
            const std::uint32_t ic = indices[i + 2];
            if (ia >= positions.size() || ib >= positions.size() || ic >= positions.size()) {
                continue;
            }
            const Vector3 a = toLocal.MultiplyPoint3x4(positions[ia]);
            const Vector3 b = toLocal.MultiplyPoint3x4(positions[ib]);
            const Vector3 c = toLocal.MultiplyPoint3x4(positions[ic]);
            // Clockwise triangles face the viewer (left-handed, looking along +z): their
            // normal points back toward the screen (-z).
            const Vector3 n = Vector3::Cross(b - a, c - a);
            // For a (0,0,0), b (0,1,0), c (1,0,0), clockwise on screen, n is (0,0,-1) and the face
            // stays. Zero means edge-on or without area; dropping it too keeps normalized() from a
            // zero vector.
            if (n.z >= 0.0f) {
                continue;
            }
            // With the default values a face turned straight to the viewer gets about 0.83, one
            // turned away from the light 0.5, and one facing it 1.1, which the cap below cuts per
            // channel.
            const float lit =
                ambient + diffuse * std::max(0.0f, Vector3::Dot(n.normalized(), light));
            Color col = tint;
            // The first corner's colour stands for the whole face, in keeping with the flat
            // shading.
            if (!colors.empty() && ia < colors.size()) {
                col = {col.r * colors[ia].r, col.g * colors[ia].g, col.b * colors[ia].b,
                       col.a * colors[ia].a};
            }
            col = {std::min(1.0f, col.r * lit) * base.r, std::min(1.0f, col.g * lit) * base.g,
                   std::min(1.0f, col.b * lit) * base.b, col.a * base.a};
            // Taken before the corners are added, so first is a multiple of 3: the third kept
            // triangle has 6, and 6 / 3 finds its colour at 2. The sort moves only these records.
            tris_.push_back(
                {(a.z + b.z + c.z) / 3.0f, static_cast<std::uint32_t>(corners_.size())});
            corners_.insert(corners_.end(), {a, b, c});
            colors_.push_back(col);
        }
    }
    // Farthest first, so nearer faces paint over them.
    std::sort(tris_.begin(), tris_.end(),
              [](const Tri& l, const Tri& r) { return l.depth > r.depth; });
    for (const Tri& tri : tris_) {
        // Counted from what out already holds, so the indices stay right if it is not empty.
        const auto base_index = static_cast<std::uint32_t>(out.vertices.size());
        const Color& col = colors_[tri.first / 3];
        for (std::uint32_t k = 0; k < 3; ++k) {
            const Vector3& p = corners_[tri.first + k];
            out.vertices.push_back({{p.x, p.y}, {0.5f, 0.5f}, col});
        }
        out.indices.insert(out.indices.end(), {base_index, base_index + 1, base_index + 2});
    }
}
