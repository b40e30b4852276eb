/*
 * Holds the GLSL text of three vertex and fragment pairs, for surfaces, overlay quads and the
 * background gradient. The stages of a pair are joined by the names of their in and out variables,
 * so both must change together. None of the strings carries a #version line; one has to go in
 * front, ahead of the SKINNED define.
 */
#include "engine/render/gl/GlShaders.h"

namespace engine::gl_shaders {

// With SKINNED, a weighted sum of four bone matrices replaces uModel and uNormalMatrix. The
// weights are used as given and must sum to 1 to keep world.w at 1. The array size 64 and the
// clamp to 63 have to follow GlDevice::kMaxBones.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST; // scale xy, offset zw
#ifdef SKINNED
uniform mat4 uBones[64];
#endif
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
#ifdef SKINNED
    ivec4 bone = clamp(ivec4(aBoneIndex), 0, 63); // never read past the palette
    mat4 skin = aBoneWeight.x * uBones[bone.x] + aBoneWeight.y * uBones[bone.y]
              + aBoneWeight.z * uBones[bone.z] + aBoneWeight.w * uBones[bone.w];
    vec4 world = skin * vec4(aPosition, 1.0);
    vNormal = mat3(skin) * aNormal;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#endif
    vWorld = world.xyz;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Sunlight averages nine depth comparisons; points outside the map count as lit. With 3 of 9
// samples lit and a strength of 0.5 the factor is about 0.67. It scales only the directional
// light, not ambient or emission. Back faces flip the normal so that both sides of a surface can
// catch light.
const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix; // world to the shadow map's clip space
uniform float uShadowStrength; // 0: no shadows
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
// Fraction of the sunlight reaching this point, 3 x 3 samples for soft edges.
float Sunlight(vec3 normal) {
    if (uShadowStrength <= 0.0) {
        return 1.0;
    }
    // Looking up a little off the surface keeps it from shadowing itself.
    vec4 p = uShadowMatrix * vec4(vWorld + normal * 0.04, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) {
        return 1.0;
    }
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            lit += texture(uShadowMap, vec3(c.xy + vec2(x, y) * texel, c.z - 0.0008));
        }
    }
    return mix(1.0, lit / 9.0, uShadowStrength);
}
void main() {
    vec4 base = texture(uMainTex, vUV) * uColor * vColor;
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) {
            n = -n;
        }
        float diffuse = max(dot(n, -uLightDirection), 0.0) * Sunlight(n);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

// Pixel (0, 0) is the bottom-left corner: at a width of 800, x = 200 becomes -0.5 in clip space.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUV) * vColor;
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the whole screen. Setting z equal to w places it on the far plane.
const char* const kGradientVertex = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vHeight = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kGradientFragment = R"(
in float vHeight;
uniform vec4 uHorizon;
uniform vec4 uZenith;
out vec4 fragColor;
void main() {
    fragColor = mix(uHorizon, uZenith, clamp(vHeight, 0.0, 1.0));
}
)";

} // namespace engine::gl_shaders
