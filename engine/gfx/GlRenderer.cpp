/*
 * Draws a frame with OpenGL ES 3: cameras through a render queue, then 2D draw lists on top.
 * DrawCamera has the queue sort the world into batches, fills the shadow map, clears the camera's
 * rectangle, then draws opaque meshes, transparent meshes and world texts in that order. Meshes
 * and textures are copied to the GPU on first use, refreshed when their version changes, and freed
 * by id in BeginFrame. The passes share one instance buffer and the global GL state, so each sets
 * the state it depends on or relies on its caller having done so. A GL context must be current
 * throughout, construction and destruction included.
 */
#include "engine/gfx/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GlRendererParts.h"
#include "engine/gfx/GlShaders.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Mesh.h"

namespace engine {

namespace {

void SetColor(GLint location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

// Gives -1 for a uniform the program does not use. GL ignores writes to location -1, so callers
// need not check.
GLint U(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// A vertex array over a vertex buffer and an index buffer of V (position with `positionSize`
// floats, then uv and colour), as the overlay and world texts stream them each frame.
template <class V>
void MakeTexturedVertexArray(int positionSize, GLuint& vao, GLuint& vertices, GLuint& indices) {
    // The vertex array must be bound before the index buffer, because it remembers the
    // GL_ELEMENT_ARRAY_BUFFER binding. The GL_ARRAY_BUFFER binding is remembered only through the
    // glVertexAttribPointer calls, so the vertex buffer has to be bound when those run.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, color)));
}

}  // namespace

// Grows a buffer to hold `bytes` (doubling) and fills it.
void GlRenderer::Stream(unsigned target, unsigned buffer, size_t& capacity, const void* data,
                        size_t bytes) {
    // Leaves the buffer bound to the target. For GL_ELEMENT_ARRAY_BUFFER that binding belongs to
    // the bound vertex array, so the caller binds the right one first.
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Storage is reallocated only when it is too small, and never shrinks. With a capacity of
        // 1000, a request for 1200 bytes allocates 2000, while one for 5000 allocates exactly
        // 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
}

// Builds the programs, looks up their uniforms and creates the buffers. If a program fails it
// stops early with ok_ false, and DrawCamera and DrawOverlay then return at once, since the
// objects they need were not created.
GlRenderer::GlRenderer() : programs_(std::make_unique<Programs>()) {
    const auto compileStart = std::chrono::steady_clock::now();
    Programs& p = *programs_;
    p.mesh.id = GlShaders::Build(GlShaders::kMeshVertex, GlShaders::kMeshFragment, "mesh");
    p.shadow.id = GlShaders::Build(GlShaders::kShadowVertex, GlShaders::kShadowFragment, "shadow");
    p.sky.id = GlShaders::Build(GlShaders::kSkyVertex, GlShaders::kSkyFragment, "sky");
    p.sprite.id = GlShaders::Build(GlShaders::kOverlayVertex, GlShaders::kSpriteFragment, "sprite");
    p.text.id = GlShaders::Build(GlShaders::kOverlayVertex, GlShaders::kTextFragment, "text");
    p.worldText.id =
        GlShaders::Build(GlShaders::kWorldTextVertex, GlShaders::kTextFragment, "world text");
    // One program with id 0 is enough to turn all drawing off, so the passes can use their
    // programs without checking them.
    ok_ = p.mesh.id && p.shadow.id && p.sky.id && p.sprite.id && p.text.id && p.worldText.id;
    // The start-up timeline's share of the GL context (harborworks --timings).
    Log::Info("GL: the renderer's shaders built in " +
              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - compileStart)
                                 .count()) +
              " ms");
    if (!ok_) {
        Log::Error("GL: the renderer's shaders failed; nothing will be drawn");
        return;
    }
    auto& m = p.mesh;
    m.viewProjection = U(m.id, "uViewProjection");
    m.lightViewProjection = U(m.id, "uLightViewProjection");
    m.lightDirection = U(m.id, "uLightDirection");
    m.lightColor = U(m.id, "uLightColor");
    m.ambientSky = U(m.id, "uAmbientSky");
    m.ambientGround = U(m.id, "uAmbientGround");
    m.lit = U(m.id, "uLit");
    m.shadows = U(m.id, "uShadows");
    m.shadowStrength = U(m.id, "uShadowStrength");
    m.shadowTexel = U(m.id, "uShadowTexel");
    m.shadowMap = U(m.id, "uShadowMap");
    m.shadowNormalOffset = U(m.id, "uShadowNormalOffset");
    p.shadow.lightViewProjection = U(p.shadow.id, "uLightViewProjection");
    p.sky.top = U(p.sky.id, "uTop");
    p.sky.bottom = U(p.sky.id, "uBottom");
    // The three flat programs share one set of lookups, though they come from different shader
    // pairs. A uniform that one of them lacks gets location -1, which GL ignores.
    for (Programs::Flat* f : {&p.sprite, &p.text, &p.worldText}) {
        f->screen = U(f->id, "uScreen");
        f->viewProjection = U(f->id, "uViewProjection");
        f->texture = U(f->id, "uTexture");
        f->outline = U(f->id, "uOutline");
        f->outlineColor = U(f->id, "uOutlineColor");
        f->softness = U(f->id, "uSoftness");
    }

    glGenBuffers(1, &instanceBuffer_);
    // Stays without attributes: DrawSky needs a vertex array bound but feeds it no vertex data.
    glGenVertexArrays(1, &skyVao_);

    MakeTexturedVertexArray<Vertex2D>(2, overlayVao_, overlayVertices_, overlayIndices_);
    MakeTexturedVertexArray<WorldTextVertex>(3, textVao_, textVertices_, textIndices_);
    glBindVertexArray(0);
    CreateShadowTarget();
}

// Needs the context that owns these names to be current. GL skips the name 0, so a shadow
// framebuffer reset to 0 after a failed set-up does no harm here.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vertices);
        glDeleteBuffers(1, &m->indices);
    }
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t->name);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVertices_);
    glDeleteBuffers(1, &overlayIndices_);
    glDeleteVertexArrays(1, &textVao_);
    glDeleteBuffers(1, &textVertices_);
    glDeleteBuffers(1, &textIndices_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    Programs& p = *programs_;
    for (GLuint id : {p.mesh.id, p.shadow.id, p.sky.id, p.sprite.id, p.text.id, p.worldText.id}) {
        glDeleteProgram(id);
    }
}

// The size is clamped to 256..4096, so 100 becomes 256 and 8192 becomes 4096. The queue gets the
// clamped number, which keeps its texel count equal to that of the real texture.
void GlRenderer::SetShadowMapSize(int texels) {
    shadowSize_ = std::clamp(texels, 256, 4096);
    queue_.SetShadowMapTexels(shadowSize_);
    CreateShadowTarget();
}

// Makes a square depth-only target of shadowSize_ texels, replacing the previous one. It leaves
// framebuffer 0 bound.
void GlRenderer::CreateShadowTarget() {
    if (shadowFbo_) {
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTexture_);
    }
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a depth comparison instead of the depth itself. ES 3 also
    // allows linear filtering of a depth texture only in this mode; without it the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour writes and reads are switched off for this
    // framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("GL: no shadow map on this device");
        glDeleteFramebuffers(1, &shadowFbo_);
        // A framebuffer of 0 is the mark for "no shadows": DrawCamera tests it and skips the
        // shadow pass, and the meshes are drawn unshadowed.
        shadowFbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the GPU copy of a mesh, creating it on the first call for its id and refilling it when
// the version differs. The pointer stays owned by meshes_ and is good until ReleaseDead erases the
// entry. Creating or refilling unbinds the vertex array, so callers bind gpu->vao after this call,
// not before.
const GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    auto& slot = meshes_[mesh.id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vertices);
        glGenBuffers(1, &slot->indices);
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vertices);
        // Position, normal and vertex colour (white for meshes without colours).
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(7);
        // A vertex is 10 floats, 40 bytes: position at 0, normal at 12, colour at 24. The
        // interleaving below must keep this order.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 40, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(12));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, 40, reinterpret_cast<void*>(24));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->indices);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Attributes 2 to 6 hold the instance's matrix columns and colour, and advance once per
        // instance instead of once per vertex. Only the enables and divisors are fixed here;
        // BindInstances sets the pointers before each draw.
        for (GLuint a = 2; a <= 6; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }
    if (slot->version != mesh.version()) {
        const auto& positions = mesh.positions();
        const auto& normals = mesh.normals();
        const auto& colors = mesh.colors();
        std::vector<float> interleaved;
        interleaved.reserve(positions.size() * 10);
        for (size_t i = 0; i < positions.size(); ++i) {
            // Normal or colour lists shorter than the positions are filled up with the up vector
            // and white, so every vertex gets its full 10 floats.
            Vector3 n = i < normals.size() ? normals[i] : Vector3::up();
            Color c = i < colors.size() ? colors[i] : Color::white();
            interleaved.insert(interleaved.end(), {positions[i].x, positions[i].y, positions[i].z,
                                                   n.x, n.y, n.z, c.r, c.g, c.b, c.a});
        }
        // Binding the vertex array also selects this mesh's index buffer, so the
        // GL_ELEMENT_ARRAY_BUFFER upload below lands in the right place. The attribute pointers
        // survive the upload, because the buffer names do not change.
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        slot->indexCount = static_cast<GLsizei>(mesh.indices().size());
        slot->version = mesh.version();
    }
    return slot.get();
}

// Returns the GL name for a texture and leaves it bound to the active texture unit, so the caller
// must select the unit first. Null stands for the shared white texture. Pixels, size and filter
// are taken over together, when the version differs from the uploaded one.
unsigned GlRenderer::TextureFor(const Texture* texture) {
    if (!texture) {
        texture = Texture::White().get();
    }
    auto& slot = textures_[texture->id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->name);
    }
    glBindTexture(GL_TEXTURE_2D, slot->name);
    if (slot->version != texture->version()) {
        const GLint filter = texture->filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // RGBA8 rows are always a multiple of 4 bytes long, so this alignment means no padding
        // between rows.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        slot->version = texture->version();
        slot->width = texture->width();
        slot->height = texture->height();
    }
    return slot->name;
}

// Frees the GL objects of textures and meshes that reported their ids as released. An id that this
// renderer never uploaded is not in the map and is skipped.
void GlRenderer::ReleaseDead() {
    for (std::uint64_t id : Texture::TakeReleasedIds()) {
        if (auto it = textures_.find(id); it != textures_.end()) {
            glDeleteTextures(1, &it->second->name);
            textures_.erase(it);
        }
    }
    for (std::uint64_t id : Mesh::TakeReleasedIds()) {
        if (auto it = meshes_.find(id); it != meshes_.end()) {
            glDeleteVertexArrays(1, &it->second->vao);
            glDeleteBuffers(1, &it->second->vertices);
            glDeleteBuffers(1, &it->second->indices);
            meshes_.erase(it);
        }
    }
}

void GlRenderer::BeginFrame(int width, int height) {
    ResetStats(width, height);
    ReleaseDead();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Scissor and write masks left over from earlier drawing would also limit glClear, so they are
    // reset before anything clears the frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // At most one warming step runs per frame, until programsWarm() reports true.
    if (!programsWarm()) {
        WarmNextState();
    }
}

void GlRenderer::ClearFrame(float r, float g, float b) {
    // glClear obeys the scissor rectangle, so with the test left on only part of the frame would
    // be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// ES 3.0 draws have no base-instance parameter, so a batch's start is put into the attribute
// offsets instead. With firstInstance 10, matrix column 2 starts at 10 * sizeof(MeshInstance) + 32
// bytes. The pointers are stored in the bound vertex array, so the mesh's own must be bound
// already.
void GlRenderer::BindInstances(std::uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(MeshInstance);
    for (GLuint col = 0; col < 4; ++col) {
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + col * 16));
    }
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
}

// Draws the casters' depth as seen from the light. It uses the same instance buffer as the
// camera's meshes, so DrawCamera streams the visible instances again afterwards. Viewport and
// culling are not restored; DrawCamera sets both before its own passes.
void GlRenderer::DrawShadowMap() {
    const auto& instances = queue_.shadowInstances();
    Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instances.data(),
           instances.size() * sizeof(MeshInstance));
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The depth clear below has no effect while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces, pushed back a little: thin and open meshes still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(programs_->shadow.id);
    glUniformMatrix4fv(programs_->shadow.lightViewProjection, 1, GL_FALSE,
                       queue_.lightViewProjection().m);
    for (const MeshBatch& b : queue_.shadowBatches()) {
        const GpuMesh* gpu = Upload(*b.mesh);
        glBindVertexArray(gpu->vao);
        BindInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++stats_.drawCalls;
        ++stats_.sceneDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one triangle without vertex data, so the vertex shader has to produce the corners itself.
// Depth test and writes are off, which leaves the freshly cleared depth untouched and lets the
// meshes draw over the sky. DrawCamera turns both on again.
void GlRenderer::DrawSky(const Camera& camera) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(programs_->sky.id);
    SetColor(programs_->sky.top, camera.skyTopColor());
    SetColor(programs_->sky.bottom, camera.skyBottomColor());
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.sceneDrawCalls;
}

// Draws batches in the order given. Blending, depth and culling are the caller's business, and the
// instances that firstInstance counts into must already be in the instance buffer. Without a
// light, fixed colours and a slanted downward direction, about (0.26, -0.88, 0.40) once
// normalized, are used, with shadow strength 0.
void GlRenderer::DrawMeshBatches(const std::vector<MeshBatch>& batches, const Light* light) {
    if (batches.empty()) {
        return;
    }
    const auto& m = programs_->mesh;
    glUseProgram(m.id);
    glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, queue_.viewProjection().m);
    glUniformMatrix4fv(m.lightViewProjection, 1, GL_FALSE, queue_.lightViewProjection().m);
    Vector3 dir = light ? light->direction() : Vector3{0.3f, -1.0f, 0.45f}.normalized();
    glUniform3f(m.lightDirection, dir.x, dir.y, dir.z);
    Color lc = light ? light->color() : Color{0.8f, 0.8f, 0.8f, 1};
    float li = light ? light->intensity() : 1.0f;
    // Intensity scales the colour without a clamp: 0.8 at intensity 1.5 gives 1.2.
    glUniform3f(m.lightColor, lc.r * li, lc.g * li, lc.b * li);
    Color sky = light ? light->ambientSkyColor() : Color{0.55f, 0.6f, 0.7f, 1};
    Color ground = light ? light->ambientGroundColor() : Color{0.35f, 0.33f, 0.3f, 1};
    glUniform3f(m.ambientSky, sky.r, sky.g, sky.b);
    glUniform3f(m.ambientGround, ground.r, ground.g, ground.b);
    glUniform1f(m.shadowStrength, light ? light->shadowStrength() : 0.0f);
    glUniform2f(m.shadowTexel, 1.0f / shadowSize_, 1.0f / shadowSize_);
    // The offset is 1.5 shadow texels in world units, so it follows the shadow map's resolution
    // and coverage.
    glUniform1f(m.shadowNormalOffset, 1.5f * queue_.shadowTexelWorld());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(m.shadowMap, 1);
    // The shadow map stays on unit 1. Unit 0 is made active again because TextureFor binds to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    for (const MeshBatch& b : batches) {
        const GpuMesh* gpu = Upload(*b.mesh);
        glUniform1i(m.lit, b.lit ? 1 : 0);
        // A batch shows shadows only if it wants them and this camera's shadow map was really
        // drawn.
        glUniform1i(m.shadows, shadowsThisCamera_ && b.receiveShadows ? 1 : 0);
        glBindVertexArray(gpu->vao);
        BindInstances(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++stats_.drawCalls;
        ++stats_.sceneDrawCalls;
    }
}

// Draws the queue's texts from one shared vertex and index upload. Depth test and blend function
// come from DrawCamera: opaque meshes in front hide a text, but texts write no depth themselves.
void GlRenderer::DrawWorldTexts() {
    if (queue_.textBatches().empty()) {
        return;
    }
    Stream(GL_ARRAY_BUFFER, textVertices_, textVertexCapacity_, queue_.textVertices().data(),
           queue_.textVertices().size() * sizeof(WorldTextVertex));
    // Has to come before the index upload, which would otherwise change the index buffer of
    // whatever vertex array was bound.
    glBindVertexArray(textVao_);
    Stream(GL_ELEMENT_ARRAY_BUFFER, textIndices_, textIndexCapacity_, queue_.textIndices().data(),
           queue_.textIndices().size() * sizeof(std::uint32_t));
    const auto& f = programs_->worldText;
    glUseProgram(f.id);
    glUniformMatrix4fv(f.viewProjection, 1, GL_FALSE, queue_.viewProjection().m);
    glUniform1i(f.texture, 0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const WorldTextBatch& b : queue_.textBatches()) {
        glActiveTexture(GL_TEXTURE0);
        TextureFor(b.atlas);
        glUniform1f(f.outline, b.material.outlineWidth);
        SetColor(f.outlineColor, b.material.outlineColor);
        glUniform1f(f.softness, b.material.softness);
        // The last argument is a byte offset into the index buffer, with 4 bytes per index:
        // firstIndex 12 starts at byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * 4));
        ++stats_.drawCalls;
        ++stats_.sceneDrawCalls;
    }
}

// Draws the world as one camera sees it. The queue is built first, since the statistics, the
// shadow pass and the batches all read from it. On return the scissor test is off, depth writes
// are on and the viewport covers the whole frame again.
void GlRenderer::DrawCamera(World& world, Camera& camera) {
    if (!ok_) {
        return;
    }
    const Light* light = Light::Find(world);
    queue_.Build(world, camera, light);
    stats_.cameras += 1;
    stats_.triangles += queue_.triangleCount();
    stats_.objectsDrawn += queue_.objectsDrawn();
    stats_.objectsCulled += queue_.objectsCulled();

    // Kept in a member because DrawMeshBatches reads it for each batch.
    shadowsThisCamera_ = queue_.hasShadows() && shadowFbo_ != 0;
    if (shadowsThisCamera_) {
        DrawShadowMap();
    }
    const Rect r = camera.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(r.x));
    const GLint y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width));
    const GLsizei h = static_cast<GLsizei>(std::lround(r.height));
    // An empty rectangle leaves nothing to draw, and GL rejects negative viewport and scissor
    // sizes.
    if (w <= 0 || h <= 0) {
        return;
    }
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, but the scissor does. Without it, a camera covering
    // half the window would clear the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
        case CameraClear::SolidColor: {
            Color c = camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::Sky:
            // The colour needs no clear, because DrawSky paints over it. Depth in turn keeps the
            // colours already there, so a camera can draw on top of an earlier one, and Nothing
            // keeps the depth too.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera);
            break;
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }

    const auto& instances = queue_.instances();
    // Replaces the shadow instances in the shared buffer. The shadow draws were issued earlier,
    // and GL runs commands in order, so they still use the old contents.
    Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instances.data(),
           instances.size() * sizeof(MeshInstance));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed; the primitives wind clockwise seen from outside.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawMeshBatches(queue_.opaqueBatches(), light);

    glEnable(GL_BLEND);
    // Alpha uses its own factors so that the target's coverage is not lowered: alpha 0.5 over an
    // opaque 1.0 gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth, but do not write their own,
    // so they cannot hide one another or the texts drawn after them.
    glDepthMask(GL_FALSE);
    DrawMeshBatches(queue_.transparentBatches(), light);
    DrawWorldTexts();

    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glBindVertexArray(0);
}

// Draws a 2D list over the whole frame, in batch order and without depth, so later batches cover
// earlier ones. It sets all the state it needs and can follow any camera.
void GlRenderer::DrawOverlay(const DrawList2D& list) {
    if (!ok_) {
        return;
    }
    list.BuildBatches(batches_);
    if (batches_.batches.empty()) {
        return;
    }
    // Bound before streaming, so that the index buffer binding goes into this vertex array.
    glBindVertexArray(overlayVao_);
    Stream(GL_ARRAY_BUFFER, overlayVertices_, overlayVertexCapacity_, list.vertices().data(),
           list.vertices().size() * sizeof(Vertex2D));
    Stream(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_, overlayIndexCapacity_, batches_.indices.data(),
           batches_.indices.size() * sizeof(std::uint32_t));
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // 0 is never the id of a built program, so the first batch always sets up its program. After
    // that, the switch is made only where sprite and text batches alternate.
    GLuint current = 0;
    for (const Batch2D& b : batches_.batches) {
        const auto& f =
            b.material.kind == Material2DKind::Text ? programs_->text : programs_->sprite;
        if (f.id != current) {
            glUseProgram(f.id);
            // Keeps the screen size given to the shader at 1 or more, even for an empty frame.
            glUniform2f(f.screen, static_cast<float>(std::max(1, width_)),
                        static_cast<float>(std::max(1, height_)));
            glUniform1i(f.texture, 0);
            current = f.id;
        }
        // Set for each text batch, not only on a program switch, because neighbouring text batches
        // may differ in outline or softness.
        if (b.material.kind == Material2DKind::Text) {
            glUniform1f(f.outline, b.material.outlineWidth);
            SetColor(f.outlineColor, b.material.outlineColor);
            glUniform1f(f.softness, b.material.softness);
        }
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards so that partly covered pixels stay visible: a clip from 10.3 to 20.6
            // becomes 10 to 21, a width of 11. An inverted clip gives width 0 and draws nothing,
            // as GL does not accept negative sizes.
            const GLint x0 = static_cast<GLint>(std::floor(b.clip.xMin()));
            const GLint y0 = static_cast<GLint>(std::floor(b.clip.yMin()));
            const GLint x1 = static_cast<GLint>(std::ceil(b.clip.xMax()));
            const GLint y1 = static_cast<GLint>(std::ceil(b.clip.yMax()));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        TextureFor(b.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstIndex) * 4));
        ++stats_.drawCalls;
        ++stats_.overlayDrawCalls;
    }
    // Three indices make a triangle, so a quad of 6 indices counts as 2.
    stats_.triangles += static_cast<int>(batches_.indices.size() / 3);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Only closes the statistics; the buffers are not swapped here.
void GlRenderer::EndFrame() {
    FinishStats();
}

// Copies the frame from framebuffer 0 as RGBA bytes, with the bottom row first, as GL delivers it.
// Returns false for an empty frame, leaving the output untouched, or when GL reports an error.
bool GlRenderer::ReadPixels(PixelBuffer& out) {
    if (width_ <= 0 || height_ <= 0) {
        return false;
    }
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows of 4-byte pixels need no padding at this alignment, so width * height * 4 bytes is
    // exactly enough.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
