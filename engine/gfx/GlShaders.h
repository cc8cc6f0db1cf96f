#pragma once
// GlShaders: the GLSL ES 3.00 programs of the GL renderer and a helper to build them.

namespace engine::GlShaders {

// Lit/unlit instanced meshes with soft shadow lookups.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, from the light (shadow map).
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Full-screen vertical gradient.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// 2D overlay (screen pixels) and world-space text.
extern const char* const kOverlayVertex;
extern const char* const kWorldTextVertex;
extern const char* const kSpriteFragment;
extern const char* const kTextFragment;

// Compiles and links; 0 (logged) on failure.
unsigned Build(const char* vertexSource, const char* fragmentSource, const char* name);

}  // namespace engine::GlShaders
