#pragma once
// RenderQueue: what one camera draws this frame, sorted and batched — the part both
// renderers share. Visible mesh renderers are culled by layer and view frustum, grouped by
// mesh and material kind into instanced batches (opaque front to back by kind, see-through
// back to front), shadow casters get their own batches, the particles of each particle system
// become one see-through batch of small unlit spheres, and world texts become one vertex list
// per font and outline. The GL renderer draws the batches; the null renderer counts them.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/gfx/DrawList2D.h"

namespace engine {

class Camera;
class Light;
class Mesh;
class MeshRenderer;
class Texture;
class World;

struct MeshInstance {
    Matrix4x4 model;
    Color color;
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    bool lit = true;
    bool receiveShadows = true;
    bool transparent = false;
    std::uint32_t firstInstance = 0;  // into instances() (or shadowInstances())
    std::uint32_t instanceCount = 0;
};

struct WorldTextVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct WorldTextBatch {
    const Texture* atlas = nullptr;
    Material2D material;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class RenderQueue {
public:
    // Fills the queue for `camera` (storage is reused: no allocations in steady state).
    void Build(const World& world, const Camera& camera, const Light* light);

    // ---- Camera
    const Matrix4x4& view() const { return view_; }
    const Matrix4x4& projection() const { return projection_; }
    const Matrix4x4& viewProjection() const { return viewProjection_; }
    Vector3 cameraPosition() const { return cameraPosition_; }
    bool drawSky() const { return drawSky_; }

    // ---- Meshes
    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<MeshBatch>& opaqueBatches() const { return opaque_; }
    const std::vector<MeshBatch>& transparentBatches() const { return transparent_; }

    // ---- Shadows (when the light casts them and something is in view)
    bool hasShadows() const { return hasShadows_; }
    const Matrix4x4& lightViewProjection() const { return lightViewProjection_; }
    // The width of one shadow-map texel in world units (receivers look up their shadow this
    // far out along their normal, which keeps lit faces free of self-shadowing).
    float shadowTexelWorld() const { return shadowTexelWorld_; }
    // The shadow map's side in texels, which the fit snaps to (the renderer's map size).
    void SetShadowMapTexels(int texels) { shadowMapTexels_ = texels > 0 ? texels : 1; }
    const std::vector<MeshInstance>& shadowInstances() const { return shadowInstances_; }
    const std::vector<MeshBatch>& shadowBatches() const { return shadowBatches_; }

    // ---- World texts
    const std::vector<WorldTextVertex>& textVertices() const { return textVertices_; }
    const std::vector<std::uint32_t>& textIndices() const { return textIndices_; }
    const std::vector<WorldTextBatch>& textBatches() const { return textBatches_; }

    // ---- Counts
    int drawCallCount() const;
    int objectsDrawn() const { return objectsDrawn_; }
    int objectsCulled() const { return objectsCulled_; }
    int triangleCount() const { return triangles_; }

private:
    struct Item {
        const Mesh* mesh;
        const MeshRenderer* renderer;
        Matrix4x4 model;
        Vector3 center;
        float radius;
        float distance;
        std::uint64_t key;  // mesh + material kind, for grouping
    };
    void CollectMeshes(const World& world, const Camera& camera, const Light* light);
    void BatchOpaque();
    void BatchTransparent();
    void BatchParticles(const World& world, const Camera& camera);
    void FitShadows(const Camera& camera, const Light& light);
    void CollectTexts(const World& world, const Camera& camera);

    Matrix4x4 view_;
    Matrix4x4 projection_;
    Matrix4x4 viewProjection_;
    Vector3 cameraPosition_;
    Vector3 cameraForward_;
    bool drawSky_ = false;

    std::vector<Item> opaqueItems_;
    std::vector<Item> transparentItems_;
    std::vector<Item> casterItems_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> opaque_;
    std::vector<MeshBatch> transparent_;

    bool hasShadows_ = false;
    Matrix4x4 lightViewProjection_;
    float shadowTexelWorld_ = 0.0f;
    int shadowMapTexels_ = 2048;
    std::vector<MeshInstance> shadowInstances_;
    std::vector<MeshBatch> shadowBatches_;

    struct TextItem {
        const void* text;
        float distance;
        std::uint64_t key;
    };
    std::vector<TextItem> textItems_;
    std::vector<WorldTextVertex> textVertices_;
    std::vector<std::uint32_t> textIndices_;
    std::vector<WorldTextBatch> textBatches_;

    int objectsDrawn_ = 0;
    int objectsCulled_ = 0;
    int triangles_ = 0;
};

}  // namespace engine
