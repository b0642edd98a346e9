/*
 * Holds GLSL source for drawing lit meshes, their shadow depths, textured quads and a sky
 * gradient. The stages meet by name: kWorldVertex and kScreenVertex both output vUv and vColor, so
 * kTexturedFragment fits either. Attribute locations are fixed here, and the vertex buffers must
 * be laid out to match; the mat4 aModel fills locations 3 to 6, which is why aColor sits at 7.
 * kMeshVertex and kShadowVertex need the same uLightViewProj, or the depths compared in
 * kMeshFragment would not line up.
 */
#pragma once
// The renderer's GLSL 3.30 programs, one per kind of thing drawn.
namespace engine::shaders {

// Meshes, instanced: a model matrix and a colour per instance; lit by the sun (with its shadow map),
// a few point and spot lights and the ambient light, then fogged.
inline const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Directions point the way light travels, hence the negations, and must be unit length. Points
// outside the shadow map count as lit. The bias falls from 0.004 at grazing light to 0.0015 once
// the cosine passes 0.625, against surfaces shadowing themselves. A lamp fades by the square of
// what is left of its range: a quarter at half range. No cosine is below -1, so -2 safely marks a
// point light. uLightCount must not exceed 4, the array size. Emission ignores light but is still
// fogged; with fog from 10 to 50, distance 30 is half fog.
inline const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uEmission;
uniform vec3 uSunDirection;  // where the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;     // 0 none, 1 hard, 2 soft
uniform float uShadowTexel;
uniform int uLightCount;
uniform vec4 uLightPosition[4];  // xyz, range
uniform vec4 uLightColor[4];     // rgb x intensity, cosine of the cone's half angle (-2: a point light)
uniform vec4 uLightAxis[4];      // a spot light's direction
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
float Shadow(vec3 n) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, -uSunDirection)), 0.0015);
    if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, p.z - bias));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return sum / 9.0;
}
void main() {
    vec4 base = vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0) * Shadow(n);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPosition[i].xyz - vWorld;
        float dist = length(d);
        float range = uLightPosition[i].w;
        if (dist >= range || dist <= 0.0) continue;
        vec3 l = d / dist;
        float fade = 1.0 - dist / range;
        float cone = 1.0;
        if (uLightColor[i].w > -1.5) cone = smoothstep(uLightColor[i].w, uLightColor[i].w + 0.04, dot(-l, uLightAxis[i].xyz));
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fade * fade * cone;
    }
    vec3 color = base.rgb * light + uEmission;
    if (uFog == 1) {
        float f = clamp((length(vWorld - uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// aModel keeps location 3, as in kMeshVertex, so the same mesh and instance attributes can feed
// both passes; location 1 and 2 are simply not read.
inline const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); }
)";

// Empty on purpose: the rasteriser writes the depth by itself, and depth is all that the shadow
// comparison reads.
inline const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Sprites, particles and lines in world space: unlit, coloured and textured per vertex.
inline const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The texture multiplies the vertex colour, so a plain coloured shape needs a white texture bound.
// Nearly clear pixels are discarded and so write no depth either; the limit lies below 1/255,
// about 0.0039. Unlike kMeshFragment, v is not flipped here.
inline const char* kTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// The UI: screen pixels from the top-left corner.
inline const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The skybox gradient over a full-screen triangle, by the direction each pixel looks.
inline const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes; the line between the two points is the view
// direction, for perspective and orthographic cameras alike. Both halves give uHorizon at y = 0,
// so no seam shows. The lower half negates y because pow is undefined for a negative base. At y =
// 0.5 the sky colour has about 66% weight, at -0.5 the ground about 76%.
inline const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProj;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uSky, pow(y, 0.6)) : mix(uHorizon, uGround, pow(-y, 0.4));
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::shaders
