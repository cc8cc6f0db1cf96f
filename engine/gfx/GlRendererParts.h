#pragma once
// GlRendererParts: what the GL renderer keeps per mesh, per texture and per program; shared by
// its sources (GlRenderer.cpp draws, GlRendererWarmUp.cpp readies the programs).

#include <GLES3/gl3.h>

#include <cstdint>

#include "engine/gfx/GlRenderer.h"

namespace engine {

struct GlRenderer::GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    std::uint32_t version = 0;
};

struct GlRenderer::GpuTexture {
    GLuint name = 0;
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
};

struct GlRenderer::Programs {
    struct Mesh {
        GLuint id = 0;
        GLint viewProjection, lightViewProjection, lightDirection, lightColor, ambientSky,
            ambientGround, lit, shadows, shadowStrength, shadowTexel, shadowMap, shadowNormalOffset;
    } mesh;
    struct Shadow {
        GLuint id = 0;
        GLint lightViewProjection;
    } shadow;
    struct Sky {
        GLuint id = 0;
        GLint top, bottom;
    } sky;
    struct Flat {
        GLuint id = 0;
        GLint screen, viewProjection, texture, outline, outlineColor, softness;
    } sprite, text, worldText;
};

}  // namespace engine
