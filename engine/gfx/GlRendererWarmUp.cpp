// The GL renderer's warm-up: each of its first frames begins with one program drawn in one of
// the states the frame's passes use, so that the driver's work for that pair is done while the
// loading screen shows. The draws cover no pixel (their triangle has no area; the sky's three
// corners fall on one point) and count in no statistic; afterwards the frame's starting state
// is set again, as BeginFrame leaves it.
//
// The mesh passes (the shadow pass and the meshes that sample its map) are drawn the way a
// mesh of the scene goes through its first frames. Mesa builds a vertex program for the layout
// of the vertex array's buffers as well as for the shaders: a mesh's array is first drawn as
// uploaded (the instance columns merged into one buffer binding), and once its instance
// offsets have moved a few times (BindInstances, every batch of every frame) the driver treats
// the array as dynamic and lays it out again, one binding per attribute: a second vertex
// program, built on the third frame with shadows (60-90 ms a pass on a software rasteriser)
// unless the warm-up has built it.

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/GlRendererParts.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Mesh2D.h"
#include "engine/gfx/Texture.h"

namespace engine {
namespace {

// The states: first what the loading screen itself draws (the sky, linear sprites, texts),
// which its first frame would ready anyway, so that the first frame pays for nothing more;
// then the factory's: the shadow pass, opaque and blended meshes, world texts and the
// overlay's other sprites (textures nearest, or not power-of-two sized: drivers specialise on
// both).
enum WarmState : int {
    kSky,
    kSpriteLinear,
    kOverlayText,
    kShadowPass,
    kOpaqueMesh,
    kBlendedMesh,
    kWorldText,
    kSpriteNearest,
    kSpriteLinearOddSize,
    kSpriteNearestOddSize,
    kStateCount
};

// The texture of a state: 0, 1 power-of-two sized (linear, nearest), 2, 3 not.
int TextureOf(int state) {
    switch (state) {
        case kSpriteNearest:
            return 1;
        case kSpriteLinearOddSize:
            return 2;
        case kSpriteNearestOddSize:
            return 3;
        default:
            return 0;
    }
}

// Blending as the blended passes set it.
void EnableBlending() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws of a warm-up mesh whose instance offsets move between them: more than the driver
// needs to call its vertex array dynamic (Mesa: after a few updates of a bound array).
constexpr int kDrawsWithMovingInstances = 8;

}  // namespace

bool GlRenderer::programsWarm() const {
    return !ok_ || warmStep_ >= kStateCount;
}

void GlRenderer::WarmAllPrograms() {
    while (!programsWarm()) {
        WarmNextState();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::WarmNextState() {
    const auto started = std::chrono::steady_clock::now();
    if (!warmTextures_[0]) {
        const int sizes[4] = {2, 2, 3, 3};
        for (int i = 0; i < 4; ++i) {
            warmTextures_[i] = std::make_shared<Texture>(sizes[i], sizes[i], Color::white());
            warmTextures_[i]->SetFilter(i % 2 == 0 ? TextureFilter::Linear
                                                   : TextureFilter::Nearest);
        }
    }
    const int state = warmStep_++;
    const Programs& p = *programs_;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);

    // Three equal corners: a triangle of no area, in the layouts the passes stream.
    const Vertex2D flat[3] = {};
    const WorldTextVertex placed[3] = {};
    const std::uint32_t corners[3] = {0, 1, 2};
    const MeshInstance instances[2] = {};

    switch (state) {
        case kShadowPass:
        case kOpaqueMesh:
        case kBlendedMesh: {
            Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instances,
                   sizeof instances);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            if (state == kShadowPass) {
                if (!shadowFbo_) {
                    break;
                }
                glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
                glViewport(0, 0, shadowSize_, shadowSize_);
                glDepthMask(GL_TRUE);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(1.5f, 2.0f);
                glUseProgram(p.shadow.id);
            } else {
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(GL_CW);
                if (state == kBlendedMesh) {
                    EnableBlending();
                } else {
                    glDepthMask(GL_TRUE);
                }
                glUseProgram(p.mesh.id);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, shadowTexture_);
                glUniform1i(p.mesh.shadowMap, 1);
                glActiveTexture(GL_TEXTURE0);
            }
            DrawWarmMesh();
            glDisable(GL_POLYGON_OFFSET_FILL);
            break;
        }
        case kSky:
            glUseProgram(p.sky.id);
            glBindVertexArray(skyVao_);
            // The sky makes its corners from the vertex number: from 3 on they all meet.
            glDrawArrays(GL_TRIANGLES, 3, 3);
            break;
        case kWorldText:
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            EnableBlending();
            glBindVertexArray(textVao_);
            Stream(GL_ARRAY_BUFFER, textVertices_, textVertexCapacity_, placed, sizeof placed);
            Stream(GL_ELEMENT_ARRAY_BUFFER, textIndices_, textIndexCapacity_, corners,
                   sizeof corners);
            glUseProgram(p.worldText.id);
            glUniform1i(p.worldText.texture, 0);
            TextureFor(warmTextures_[0].get());
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
            break;
        default: {  // the overlay
            EnableBlending();
            glBindVertexArray(overlayVao_);
            Stream(GL_ARRAY_BUFFER, overlayVertices_, overlayVertexCapacity_, flat, sizeof flat);
            Stream(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_, overlayIndexCapacity_, corners,
                   sizeof corners);
            const auto& f = state == kOverlayText ? p.text : p.sprite;
            glUseProgram(f.id);
            glUniform1i(f.texture, 0);
            TextureFor(warmTextures_[TextureOf(state)].get());
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
            break;
        }
    }

    // The frame's starting state (BeginFrame's), as if nothing had been drawn.
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    warmMilliseconds_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    if (programsWarm()) {
        char line[96];
        std::snprintf(line, sizeof line, "GL: %d program states warmed in %.1f ms", kStateCount,
                      warmMilliseconds_);
        Log::Info(line);
        for (auto& texture : warmTextures_) {
            texture.reset();
        }
    }
}

// A fresh mesh (a vertex array as uploaded), drawn with the bound program and state, then
// again while its instance offsets move from draw to draw, as the batches of every frame move
// them: both of the driver's layouts of a mesh's vertex array are built.
void GlRenderer::DrawWarmMesh() {
    const Vector3 point{0.0f, 0.0f, 0.0f};
    const std::shared_ptr<Mesh> mesh = Mesh::FromLists("warm-up", {point, point, point}, {0, 1, 2});
    const GpuMesh* gpu = Upload(*mesh);
    for (int draw = 0; draw < kDrawsWithMovingInstances; ++draw) {
        glBindVertexArray(gpu->vao);
        BindInstances(static_cast<std::uint32_t>(draw % 2));
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, 1);
        glBindVertexArray(0);
    }
    // Its vertex array goes with the mesh: BeginFrame releases it.
}

}  // namespace engine
