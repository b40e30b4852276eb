#include "engine/render/gl/GlShaders.h"

namespace engine::gl_shaders {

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
out vec2 vUV;
out vec4 vColor;
void main() {
#ifdef SKINNED
    mat4 skin = aBoneWeight.x * uBones[int(aBoneIndex.x)] + aBoneWeight.y * uBones[int(aBoneIndex.y)]
              + aBoneWeight.z * uBones[int(aBoneIndex.z)] + aBoneWeight.w * uBones[int(aBoneIndex.w)];
    vec4 world = skin * vec4(aPosition, 1.0);
    vNormal = mat3(skin) * aNormal;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#endif
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = texture(uMainTex, vUV) * uColor * vColor;
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) {
            n = -n;
        }
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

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
