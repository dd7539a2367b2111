/*
 * Supplies the GLSL 3.30 core source for the surface, shadow, sky and quad programs that
 * GlRenderBackend builds. Attribute locations must match the vertex arrays, and the u_ names must
 * match the strings passed to GlProgram::Set, where a mismatch goes unreported. The two fragment
 * shaders with fog are joined from pieces in a function-local static string, so the returned
 * pointers stay valid between calls.
 */
#include "engine/render/backend/GlShaderSources.h"

#include <string>

namespace Engine
{

namespace
{

// Meshes and the world's quads fade by the same fog; a shader that takes it has v_World.
constexpr const char* FogGlsl = R"(
uniform int u_FogMode; // 0 off, 1 linear, 2 exponential
uniform vec3 u_FogColour;
uniform vec3 u_FogParams; // start, end, density
uniform vec3 u_CameraPosition;

vec3 ApplyFog(vec3 colour)
{
    if (u_FogMode == 0)
    {
        return colour;
    }
    float distance = length(v_World - u_CameraPosition);
    float visible = u_FogMode == 1 ? clamp((u_FogParams.y - distance) / max(u_FogParams.y - u_FogParams.x, 0.001), 0.0, 1.0)
                                   : exp(-u_FogParams.z * distance);
    return mix(u_FogColour, colour, visible);
}
)";

} // namespace

const char* GlShaderSources::SurfaceVertex()
{
    return R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Colour;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProjection;
uniform mat4 u_ShadowMatrix;
uniform vec4 u_UvTransform;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Colour;
out vec4 v_Shadow;
void main()
{
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = u_NormalMatrix * a_Normal;
    v_Uv = a_Uv * u_UvTransform.xy + u_UvTransform.zw;
    v_Colour = a_Colour;
    v_Shadow = u_ShadowMatrix * world;
    gl_Position = u_ViewProjection * world;
}
)";
}

// Shades a surface as lit, unlit or lava, then adds emission and applies fog. Lava takes its
// pattern from world position, so it runs on across neighbouring meshes, and it uses the texture
// only for alpha. A crack starts to glow where the noise lies within 0.07 of 0.5. Lit surfaces
// blend ground and sky ambient by how far the normal points up, and the normal is flipped on back
// faces.
const char* GlShaderSources::SurfaceFragment()
{
    // #version must come first, and FogGlsl reads v_World, so the fog text goes in after the
    // inputs and before main. ShadowFactor averages nine comparisons around the point: with 3 of 9
    // lit and a strength of 0.6 the light is scaled by 0.6. Points outside the map count as lit.
    // In linear fog from 10 to 50, a distance of 30 keeps half the surface colour; the 0.001 floor
    // prevents a division by zero when start equals end.
    static const std::string source = std::string(R"(#version 330 core
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Colour;
in vec4 v_Shadow;
uniform vec4 u_Colour;
uniform sampler2D u_Texture;
uniform vec3 u_Emission;
uniform int u_Mode; // 0 lit, 1 unlit, 2 lava
uniform int u_HasLight;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColour;
uniform int u_HasShadows;
uniform float u_ShadowStrength;
uniform sampler2DShadow u_ShadowMap;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform float u_Time;
uniform float u_LavaScale;
uniform float u_LavaFlow;
uniform vec3 u_LavaGlow;
uniform vec3 u_LavaCrust;
out vec4 o_Colour;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float Noise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float Fbm(vec2 p)
{
    float value = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 5; ++i)
    {
        value += amplitude * Noise(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        amplitude *= 0.5;
    }
    return value;
}

// Dark crust plates drifting over molten rock that glows through the cracks between them.
vec3 Lava(vec3 world)
{
    vec2 p = (world.xz + vec2(world.y * 0.7)) / u_LavaScale;
    float t = u_Time * u_LavaFlow / u_LavaScale;
    vec2 warp = vec2(Fbm(p + vec2(t, t * 0.7)), Fbm(p + vec2(5.2 - t * 0.6, 1.3 + t)));
    float n = Fbm(p * 1.5 + warp * 1.8 + vec2(t * 0.5, -t * 0.3));
    float ridge = 1.0 - abs(n * 2.0 - 1.0);
    float crack = smoothstep(0.86, 0.985, ridge);
    float pulse = 0.8 + 0.2 * sin(u_Time * 2.0 + n * 12.0);
    float pool = smoothstep(0.7, 0.95, warp.x) * 0.35;
    float heat = clamp(crack * pulse + pool, 0.0, 1.0);
    vec3 crust = u_LavaCrust * (0.45 + 1.1 * Fbm(p * 6.0 + warp * 2.0));
    vec3 glow = mix(u_LavaGlow, vec3(1.0, 0.85, 0.35), crack * crack * crack);
    return mix(crust, glow * 1.3, heat);
}

float ShadowFactor(vec3 normal)
{
    if (u_HasShadows == 0)
    {
        return 1.0;
    }
    vec3 coords = v_Shadow.xyz / v_Shadow.w * 0.5 + 0.5;
    if (coords.x <= 0.0 || coords.x >= 1.0 || coords.y <= 0.0 || coords.y >= 1.0 || coords.z >= 1.0)
    {
        return 1.0;
    }
    float slope = 1.0 - clamp(dot(normal, -u_LightDirection), 0.0, 1.0);
    coords.z -= 0.0004 + 0.0012 * slope;
    vec2 texel = 1.0 / vec2(textureSize(u_ShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
    {
        for (int y = -1; y <= 1; ++y)
        {
            lit += texture(u_ShadowMap, vec3(coords.xy + vec2(x, y) * texel, coords.z));
        }
    }
    return mix(1.0, lit / 9.0, u_ShadowStrength);
}

)") + FogGlsl + R"(
void main()
{
    vec4 base = u_Colour * v_Colour * texture(u_Texture, v_Uv);
    vec3 colour;
    if (u_Mode == 2)
    {
        colour = Lava(v_World) * u_Colour.rgb;
    }
    else if (u_Mode == 1)
    {
        colour = base.rgb;
    }
    else
    {
        vec3 normal = normalize(v_Normal);
        if (!gl_FrontFacing)
        {
            normal = -normal;
        }
        vec3 ambient = mix(u_AmbientGround, u_AmbientSky, normal.y * 0.5 + 0.5);
        vec3 direct = vec3(0.0);
        if (u_HasLight == 1)
        {
            float facing = max(dot(normal, -u_LightDirection), 0.0);
            direct = u_LightColour * facing * ShadowFactor(normal);
        }
        colour = base.rgb * (ambient + direct);
    }
    colour += u_Emission;
    o_Colour = vec4(ApplyFog(colour), base.a);
}
)";
    return source.c_str();
}

// Only the position at location 0 is read, so the mesh vertex arrays serve here unchanged.
const char* GlShaderSources::ShadowVertex()
{
    return R"(#version 330 core
layout(location = 0) in vec3 a_Position;
uniform mat4 u_ModelViewProjection;
void main() { gl_Position = u_ModelViewProjection * vec4(a_Position, 1.0); }
)";
}

// Empty because the shadow framebuffer has no colour attachment; depth is written without the
// shader's help.
const char* GlShaderSources::ShadowFragment()
{
    return R"(#version 330 core
void main() {}
)";
}

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a triangle that contains
// the whole clip square.
const char* GlShaderSources::SkyVertex()
{
    return R"(#version 330 core
out vec2 v_Ndc;
void main()
{
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Ndc = corner * 2.0 - 1.0;
    gl_Position = vec4(v_Ndc, 0.0, 1.0);
}
)";
}

// Finds the world direction through each pixel by unprojecting a far-plane point and subtracting
// the camera position. The exponents below 1 make the colour leave the horizon quickly: at height
// 0.25 it is already about 47 percent of the way to the top. u_LightDirection points away from the
// light, hence the minus sign; the high power draws a small bright disc and the low one a wide
// faint halo.
const char* GlShaderSources::SkyFragment()
{
    return R"(#version 330 core
in vec2 v_Ndc;
uniform mat4 u_InverseViewProjection;
uniform vec3 u_CameraPosition;
uniform vec3 u_Top;
uniform vec3 u_Horizon;
uniform vec3 u_Bottom;
uniform int u_HasLight;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColour;
out vec4 o_Colour;
void main()
{
    vec4 far = u_InverseViewProjection * vec4(v_Ndc, 1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - u_CameraPosition);
    float height = direction.y;
    vec3 colour = height >= 0.0 ? mix(u_Horizon, u_Top, pow(height, 0.55)) : mix(u_Horizon, u_Bottom, pow(-height, 0.35));
    if (u_HasLight == 1)
    {
        float sun = max(dot(direction, -u_LightDirection), 0.0);
        colour += u_LightColour * (pow(sun, 600.0) * 2.0 + pow(sun, 12.0) * 0.15);
    }
    o_Colour = vec4(colour, 1.0);
}
)";
}

// Quad corners arrive already in world units, or in pixels for the overlay, so there is no model
// matrix and v_World is the position itself.
const char* GlShaderSources::QuadVertex()
{
    return R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Colour;
uniform mat4 u_ViewProjection;
out vec3 v_World;
out vec2 v_Uv;
out vec4 v_Colour;
void main()
{
    v_World = a_Position;
    v_Uv = a_Uv;
    v_Colour = a_Colour;
    gl_Position = u_ViewProjection * vec4(a_Position, 1.0);
}
)";
}

// Tints the texture by the vertex colour and fogs the colour but not the alpha. Pixels with alpha
// under 0.004 are dropped, which for 8-bit values means 0 and 1 out of 255. The overlay runs
// through the same code with u_FogMode at 0, where ApplyFog returns the colour unchanged.
const char* GlShaderSources::QuadFragment()
{
    static const std::string source = std::string(R"(#version 330 core
in vec3 v_World;
in vec2 v_Uv;
in vec4 v_Colour;
uniform sampler2D u_Texture;
out vec4 o_Colour;
)") + FogGlsl + R"(
void main()
{
    vec4 colour = v_Colour * texture(u_Texture, v_Uv);
    if (colour.a < 0.004)
    {
        discard;
    }
    o_Colour = vec4(ApplyFog(colour.rgb), colour.a);
}
)";
    return source.c_str();
}

} // namespace Engine
