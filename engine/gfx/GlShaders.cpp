/*
 * Shader stage sources, plus the code that turns a pair of them into a linked program. The shadow
 * pair writes depth as seen from the light, and the mesh pair compares its points with that depth
 * through uShadowMap, so both need the same light matrix. The overlay and world-text vertex stages
 * pass on the same two varyings, so either can feed the sprite or text fragment stage. Attribute
 * locations are fixed in the sources and must match the vertex arrays. Build needs a current GL
 * context and reports failure as 0.
 */
#include "engine/gfx/GlShaders.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::GlShaders {

// The model matrix arrives per instance as four columns. Dividing the normal by the squared scale
// and then multiplying by the matrix leaves one division by the scale: with an x scale of 2, a
// normal x of 1 becomes 1 / 4 * 2 = 0.5. The 1e-8 floor avoids dividing by zero when an axis is
// scaled to nothing. vNormal is not unit length, so the fragment stage normalizes it.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aVertexColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadowPosition;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Exact for rotation and scale without shear: divide by each axis's squared scale.
    vec3 s = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                  dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s, vec3(1e-8)));
    vColor = aColor * aVertexColor;
    // The shadow is looked up a texel and a half out along the normal: a surface never meets
    // its own depth in the map (no acne), and no constant bias lifts shadows off their casters.
    vec3 n = vNormal * inversesqrt(max(dot(vNormal, vNormal), 1e-12));
    vShadowPosition = uLightViewProjection * (world + vec4(n * uShadowNormalOffset, 0.0));
    gl_Position = uViewProjection * world;
}
)";

// uLightDirection is the way the light travels, hence the minus sign in the diffuse term, and it
// must be unit length. Points outside the shadow map count as lit, and surfaces turned from the
// light skip the lookup. Strength scales only the direct light: at 0.6 a fully shadowed point
// keeps 0.4 of it, plus the whole ambient term. Back faces flip their normal so that both sides
// shade correctly.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadowPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLit;
uniform int uShadows;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
float Shadow(vec3 n) {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    // A small depth bias for what the normal offset leaves (grazing light); the rest is the
    // polygon offset of the shadow pass.
    float slope = 1.0 - abs(dot(n, uLightDirection));
    float bias = 0.0002 + 0.0006 * slope;
    // 2x2 taps half a texel either side of the point, each a bilinear 2x2 compare: together a
    // 3x3-texel tent, a soft edge without bands for four lookups per pixel.
    float z = p.z - bias;
    vec2 h = 0.5 * uShadowTexel;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-h.x, -h.y), z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(h.x, -h.y), z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-h.x, h.y), z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(h.x, h.y), z));
    return sum * 0.25;
}
void main() {
    if (uLit == 0) {
        fragColor = vColor;
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float shadow = 1.0;
    if (uShadows == 1 && diffuse > 0.0) {
        shadow = mix(1.0, Shadow(n), uShadowStrength);
    }
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    fragColor = vec4(vColor.rgb * (ambient + uLightColor * diffuse * shadow), vColor.a);
}
)";

// Uses the same attribute locations as the mesh stage, so one vertex array serves both passes;
// normals and colours are simply not read.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Empty because the pass needs only depth, which the rasteriser writes without a colour output.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: numbers 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole screen without a diagonal seam. vHeight is 0 at the bottom edge and 1 at the
// top edge, reaching 2 only off screen. Numbers from 3 on fall on (-1,-1), which the warm-up
// relies on to draw nothing.
const char* const kSkyVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
    fragColor = mix(uBottom, uTop, clamp(vHeight, 0.0, 1.0));
}
)";

// Pixels count from the bottom-left corner with y upwards: on a screen 1280 wide, x = 320 maps to
// 320 / 1280 * 2 - 1 = -0.5. uScreen must not be zero.
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix to apply.
const char* const kWorldTextVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour is not multiplied by alpha here, because the blend function does that with
// GL_SRC_ALPHA.
const char* const kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The distance field is in alpha: 0.5 is the glyph's edge.
const char* const kTextFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uOutline;
uniform vec4 uOutlineColor;
uniform float uSoftness;
out vec4 fragColor;
void main() {
    float d = texture(uTexture, vUv).a;
    float w = max(fwidth(d) * 0.7, 1e-4) + uSoftness * 0.25;
    float inner = smoothstep(0.5 - w, 0.5 + w, d);
    if (uOutline > 0.0) {
        float edge = 0.5 - uOutline * 0.5;
        float outer = smoothstep(edge - w, edge + w, d);
        vec3 rgb = mix(uOutlineColor.rgb, vColor.rgb, inner);
        float a = outer * mix(uOutlineColor.a * vColor.a, vColor.a, inner);
        fragColor = vec4(rgb, a);
    } else {
        fragColor = vec4(vColor.rgb, vColor.a * inner);
    }
}
)";

namespace {

// Returns a shader the caller must delete, or 0 once the error is logged and the failed object
// freed.
GLuint Compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Log::Error(std::string("GL: shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned Build(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Checked only after both stages have compiled, so one run logs the errors of both. Deleting a
    // 0 name is silently ignored by GL.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes away with the program, so the
    // caller has one object to free.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Log::Error(std::string("GL: program ") + name + " does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::GlShaders
