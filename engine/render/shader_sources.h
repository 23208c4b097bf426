#pragma once

namespace engine::shaders {

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec3 iEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iModel) * aNormal;
    vUv = aUv;
    vColor = aColor * iColor;
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uUnlit;
// Point lights: position and range (w), colour times intensity; the program for POINT_LIGHTS of them
// uses the first that many.
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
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
    vec3 toEye = normalize(uEye - vWorld);
    float diffuse = max(dot(n, uLightDirection), 0.0);
    // Powers by multiplication: a software rasterizer pays dearly for pow's exp and log.
    float h2 = square(max(dot(n, normalize(uLightDirection + toEye)), 0.0));
    float h8 = square(square(h2));
    float specular = square(square(h8)) * h8 * 0.25;
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * (0.3 + diffuse);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * (specular * diffuse + rim * 0.35);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        float fall = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
        lit += base.rgb * uPointColor[i] * (fall * fall * max(dot(n, toLight / max(d, 1e-4)), 0.0));
    }
    fragColor = vec4(mix(lit, base.rgb, uUnlit) + vEmission, base.a);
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
