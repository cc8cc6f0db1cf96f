#pragma once
// GlRenderer: the OpenGL ES 3.0 renderer. Needs a current GL ES 3 context (the platform's
// window makes one) for its whole life. Meshes are drawn instanced per batch of the render
// queue, shadows come from a soft-filtered shadow map of the directional light, texts are
// signed-distance-field quads, and the 2D overlay is drawn last with scissor clips.
//
// Drivers finish a program for the state it is drawn in (blending, depth, the texture's
// filter and size) at its first draw in that state: 2-20 ms each on a software rasteriser
// and on many phones. The renderer's first frames therefore begin with one invisible draw
// (a triangle of no area) of one program in one of its states, until every pair is done
// (GlRendererWarmUp.cpp): the loading screen takes that cost, the first frame of play none.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/gfx/RenderQueue.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class Mesh;
class Texture;

class GlRenderer final : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    // False when the context lacks what is needed (shaders failed); logged.
    bool ok() const { return ok_; }

    const char* backendName() const override { return "gles3"; }
    void BeginFrame(int width, int height) override;
    void DrawCamera(World& world, Camera& camera) override;
    void DrawOverlay(const DrawList2D& list) override;
    void EndFrame() override;
    // The frame just drawn; call before the buffers are swapped.
    bool ReadPixels(PixelBuffer& out) override;

    // Edge of the square shadow map in texels (default 1024: with the mesh shader's four
    // half-texel taps, about as soft as sixteen taps on a map twice as fine).
    void SetShadowMapSize(int texels);

    bool programsWarm() const override;
    // Readies every remaining program state now (tests, tools that draw a single frame).
    void WarmAllPrograms();

protected:
    void ClearFrame(float r, float g, float b) override;

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Programs;
    const GpuMesh* Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    void ReleaseDead();
    void DrawShadowMap();
    void DrawSky(const Camera& camera);
    void DrawMeshBatches(const std::vector<MeshBatch>& batches, const Light* light);
    void DrawWorldTexts();
    void BindInstances(std::uint32_t firstInstance);
    void CreateShadowTarget();
    // One program in one state, drawn invisibly; then the frame's starting state again.
    void WarmNextState();
    // The bound mesh program's draws of a new mesh, in both of its vertex array's layouts.
    void DrawWarmMesh();
    static void Stream(unsigned target, unsigned buffer, size_t& capacity, const void* data,
                       size_t bytes);

    bool ok_ = false;
    std::unique_ptr<Programs> programs_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures_;
    RenderQueue queue_;
    BatchedDrawList2D batches_;

    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned skyVao_ = 0;
    unsigned overlayVao_ = 0;
    unsigned overlayVertices_ = 0;
    unsigned overlayIndices_ = 0;
    size_t overlayVertexCapacity_ = 0;
    size_t overlayIndexCapacity_ = 0;
    unsigned textVao_ = 0;
    unsigned textVertices_ = 0;
    unsigned textIndices_ = 0;
    size_t textVertexCapacity_ = 0;
    size_t textIndexCapacity_ = 0;
    unsigned shadowFbo_ = 0;
    unsigned shadowTexture_ = 0;
    int shadowSize_ = 1024;
    bool shadowsThisCamera_ = false;

    // The warm-up: the next state to draw, what it draws with, and its time so far.
    int warmStep_ = 0;
    std::shared_ptr<Texture> warmTextures_[4];  // linear and nearest, power of two or not
    double warmMilliseconds_ = 0.0;
};

}  // namespace engine
