#pragma once
// One frame's drawing, as the render system hands it to the backend: the cameras' views, the meshes
// and camera-facing quads each view sees, the light and the screen overlay. Every list keeps its
// storage from frame to frame; the pointers are valid for the frame only.

#include "engine/render/RenderEnvironment.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine
{

class Material;
class Mesh;
class Texture;

enum class CameraClear
{
    Sky,
    SolidColour,
    DepthOnly,
    Nothing,
};

struct MeshDraw
{
    const Mesh* Geometry;
    const Material* Surface;
    glm::mat4 Model;
    // From the camera, for drawing transparent surfaces far to near.
    float Distance;
    bool CastShadows;
};

struct QuadVertex
{
    glm::vec3 Position;
    glm::vec2 Uv;
    glm::vec4 Colour;
};

// A run of triangles (three vertices each) sharing one texture (none: plain colour).
struct QuadBatch
{
    const Texture* Picture;
    uint32_t First;
    uint32_t Count;
    int SortOrder;
    float Distance;
    // Screen overlay only: pixels outside this rectangle (x, y from the bottom left, width,
    // height) are not drawn; width 0 clips nothing.
    glm::ivec4 Clip{0};
    // Takes its view's fog, as meshes do: everything placed in the world. The screen overlay and the
    // glow laid over a view from inside a liquid are not.
    bool Fogged = false;
};

// What a view's camera is inside of (a liquid), if anything: the view clears to its colour and its
// fog swallows the world within a few metres; its glow comes as the view's last quad batch.
struct MediumDraw
{
    bool Present = false;
    glm::vec3 Colour{0.0f};
    float FogDensity = 0.0f;
};

// The fog a view's meshes and world quads are drawn with: the scene's, or, for a camera inside a
// liquid, the liquid's own in its place.
struct FogDraw
{
    FogMode Mode = FogMode::Off;
    glm::vec3 Colour{0.0f};
    float Start = 0.0f;
    float End = 0.0f;
    float Density = 0.0f;
};

struct ViewDraw
{
    // OpenGL conventions: the camera looks down -z (our z is flipped here).
    glm::mat4 View;
    glm::mat4 Projection;
    glm::vec3 CameraPosition;
    // Pixels: x, y from the bottom left, width, height.
    glm::ivec4 Viewport;
    // A render-target texture drawn into instead of the screen (before the screen's views), its
    // projection flipped upside down so the picture's first row is its top; nullptr: the screen.
    const Texture* Target;
    CameraClear Clear;
    glm::vec4 ClearColour;
    uint32_t FirstMesh;
    uint32_t MeshCount;
    uint32_t FirstBatch;
    uint32_t BatchCount;
    MediumDraw Medium;
    FogDraw Fog;
};

// Texels along each side of the sun's shadow map.
constexpr int ShadowMapSize = 2048;

struct LightDraw
{
    bool Present = false;
    // The direction light travels, world space.
    glm::vec3 Direction{0.0f, -1.0f, 0.0f};
    glm::vec3 Colour{1.0f};
    float Intensity = 1.0f;
    bool Shadows = false;
    float ShadowStrength = 0.8f;
    glm::mat4 ShadowViewProjection{1.0f};
};

struct FrameDraw
{
    glm::ivec2 ScreenSize{0};
    float Time = 0.0f;
    RenderEnvironment Environment;
    LightDraw Light;
    std::vector<ViewDraw> Views;
    std::vector<MeshDraw> Meshes;
    // The meshes the shadow map is drawn from (the first view's casters).
    std::vector<MeshDraw> ShadowCasters;
    std::vector<QuadVertex> Vertices;
    std::vector<QuadBatch> Batches;
    // Screen overlay in pixels, y up from the bottom, drawn last in call order.
    std::vector<QuadVertex> ScreenVertices;
    std::vector<QuadBatch> ScreenBatches;

    void Clear()
    {
        Views.clear();
        Meshes.clear();
        ShadowCasters.clear();
        Vertices.clear();
        Batches.clear();
        Light = LightDraw{};
    }
};

} // namespace Engine
