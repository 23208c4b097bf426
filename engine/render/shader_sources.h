#pragma once

namespace engine::shaders {

// The mesh programs come in one variant per number of point lights (POINT_LIGHTS, in both shaders).
// What the pixels read of the draw's lights comes to them as flat vertex outputs: a software rasteriser
// fetches uniforms for each pixel of a group lane by lane, but hands flat inputs over once per group,
// bit for bit the values the uniforms hold. The outputs stay within the fifteen rows every device has:
// with four point lights, the light's colour and the ambient stay uniforms.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec3 iEmission;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uEye;
uniform float uUnlit;
#if POINT_LIGHTS < 4
uniform vec3 uLightColor;
uniform vec3 uAmbient;
flat out vec3 vLightColor;
flat out vec3 vAmbient;
#endif
// Point lights: position and range (w), colour times intensity; the program for POINT_LIGHTS of them
// uses the first that many.
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
flat out vec3 vLightDirection;
flat out vec4 vEyeUnlit;
#if POINT_LIGHTS > 0
flat out vec4 vPointPosition[POINT_LIGHTS];
flat out vec3 vPointColor[POINT_LIGHTS];
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iModel) * aNormal;
    vUv = aUv;
    vColor = aColor * iColor;
    vEmission = iEmission;
    vLightDirection = uLightDirection;
    vEyeUnlit = vec4(uEye, uUnlit);
#if POINT_LIGHTS < 4
    vLightColor = uLightColor;
    vAmbient = uAmbient;
#endif
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vPointPosition[i] = uPointPosition[i];
        vPointColor[i] = uPointColor[i];
    }
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
#if POINT_LIGHTS < 4
flat in vec3 vLightColor;
flat in vec3 vAmbient;
#else
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#define vLightColor uLightColor
#define vAmbient uAmbient
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
flat in vec3 vLightDirection;
flat in vec4 vEyeUnlit;
#if POINT_LIGHTS > 0
flat in vec4 vPointPosition[POINT_LIGHTS];
flat in vec3 vPointColor[POINT_LIGHTS];
#endif
out vec4 fragColor;
float square(float x) {
    return x * x;
}
void main() {
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(vEyeUnlit.xyz - vWorld);
    float diffuse = max(dot(n, vLightDirection), 0.0);
    // Powers by multiplication: a software rasterizer pays dearly for pow's exp and log.
    float h2 = square(max(dot(n, normalize(vLightDirection + toEye)), 0.0));
    float h8 = square(square(h2));
    float specular = square(square(h8)) * h8 * 0.25;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * (0.3 + diffuse);
    vec3 lit = base.rgb * (vAmbient + vLightColor * diffuse) + vLightColor * (specular * diffuse + rim * 0.35);
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = vPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        float fall = clamp(1.0 - d / vPointPosition[i].w, 0.0, 1.0);
        lit += base.rgb * vPointColor[i] * (fall * fall * max(dot(n, toLight / max(d, 1e-4)), 0.0));
    }
#endif
    fragColor = vec4(mix(lit, base.rgb, vEyeUnlit.w) + vEmission, base.a);
}
)";

// The sky is a sphere around the eye whose uvs map the equirectangular texture, so the pixels only
// look it up; it lies on the far plane, behind everything drawn after it.
inline constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = (uViewProjection * vec4(aPosition, 1.0)).xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec4 uTint;
in vec2 vUv;
out vec4 fragColor;
void main() {
#ifdef TINTED
    fragColor = textureLod(uTexture, vUv, 0.0) * uTint;
#else
    fragColor = textureLod(uTexture, vUv, 0.0);
#endif
}
)";

inline constexpr const char* kColorVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kColorFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Sprites whose texture is plain white: the same pixels without a texture lookup per pixel.
inline constexpr const char* kSolidFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

} // namespace engine::shaders
