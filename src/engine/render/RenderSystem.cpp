/*
 * Turns the loaded scenes into one frame's draw lists and hands them to the backend. OnFrameBegin
 * empties the screen overlay and pumps window events, which come back here as quit and focus
 * calls. OnRender then rebuilds the lists: one scene walk gathers the components, each camera in
 * depth order appends its view, and the sun comes last. Views share the frame's mesh and batch
 * arrays and remember only their own range. Screenshots and single-camera captures take the same
 * path but read the back buffer instead of presenting it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawContext.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/backend/GlRenderBackend.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <thread>

namespace Engine
{

std::unique_ptr<RenderBackend> RenderSystem::CreateWindowed(const WindowSettings& settings, std::string& problem)
{
    return GlRenderBackend::Create(settings, problem);
}

// The overlay holds references to the frame's vectors, so HUD quads land in m_Frame without a
// copy. A headless backend turns recording off, as OnRender would never draw them.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : m_Backend(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()),
      m_Screen(m_Frame.ScreenVertices, m_Frame.ScreenBatches)
{
    m_Screen.SetRecording(!m_Backend->IsHeadless());
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Find()
{
    return Runtime::Exists() ? Runtime::Current().GetSystem<RenderSystem>() : nullptr;
}

glm::ivec2 RenderSystem::ScreenSize() const
{
    return m_Backend->DrawableSize();
}

void RenderSystem::OnQuitRequested()
{
    Runtime::Current().RequestQuit();
}

void RenderSystem::OnFocusChanged(bool hasFocus)
{
    Runtime::Current().SetFocus(hasFocus);
}

void RenderSystem::OnFrameBegin()
{
    // Cleared before events are pumped, so an overlay call made by an event handler belongs to the
    // new frame and is kept.
    m_Screen.Clear();
    m_Backend->PumpEvents(*this);
}

void RenderSystem::OnRender()
{
    if (m_Backend->IsHeadless())
    {
        return;
    }
    if (!DrawFrame())
    {
        // Minimised or zero-sized: nothing to draw, and no reason to run the loop flat out.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
    m_Backend->Present();
}

// Drawing stops short of presenting so that callers can still read the back buffer. A zero-sized
// drawable returns before anything is touched, leaving the previous lists and stats as they were.
bool RenderSystem::DrawFrame()
{
    glm::ivec2 size = m_Backend->DrawableSize();
    if (size.x <= 0 || size.y <= 0)
    {
        return false;
    }
    m_Frame.Clear();
    m_HasShadowView = false;
    m_Frame.ScreenSize = size;
    m_Frame.Time = Runtime::Exists() ? Time::Now() : 0.0f;
    m_Frame.Environment = m_Environment;
    Collect();
    // Only the per-frame counters restart; FramesDrawn keeps running and counts captures too.
    m_Stats.Views = 0;
    m_Stats.DrawCalls = 0;
    m_Stats.Triangles = 0;
    m_Backend->Draw(m_Frame, m_Stats);
    ++m_Stats.FramesDrawn;
    return true;
}

// Views are built after the walk, not during it, because each one needs the complete renderer and
// liquid lists. The lists hold raw pointers and are refilled on every call.
void RenderSystem::Collect()
{
    m_Cameras.clear();
    m_Renderers.clear();
    m_Liquids.clear();
    const DirectionalLight* light = nullptr;
    SceneWalk::ActiveObjects(Runtime::Current(), [&](SceneObject& object) {
        Camera* camera = object.GetComponent<Camera>();
        // The capture filter comes on top of the usual tests: a camera passed to CaptureView must
        // still be enabled and on an active object to get a view.
        if (camera && camera->Enabled() && (!m_OnlyCamera || camera == m_OnlyCamera))
        {
            m_Cameras.push_back(camera);
        }
        // The first enabled light in walk order wins. A disabled one leaves light null, so a later
        // object can still supply it.
        DirectionalLight* sun = light ? nullptr : object.GetComponent<DirectionalLight>();
        if (sun && sun->Enabled())
        {
            light = sun;
        }
        object.GetComponents<Renderer>(m_Renderers);
        if (LiquidVolume* liquid = object.GetComponent<LiquidVolume>(); liquid && liquid->Enabled())
        {
            m_Liquids.push_back(liquid);
        }
        return true;
    });
    // Insertion sort: stable, in place (std::stable_sort allocates), and there are only a few cameras.
    for (size_t i = 1; i < m_Cameras.size(); ++i)
    {
        // The strict comparison never swaps equals: depths 1, 0, 1 become 0, 1, 1 with the two 1s
        // still in walk order.
        for (size_t j = i; j > 0 && m_Cameras[j]->Depth() < m_Cameras[j - 1]->Depth(); --j)
        {
            std::swap(m_Cameras[j], m_Cameras[j - 1]);
        }
    }
    for (Camera* camera : m_Cameras)
    {
        CollectView(*camera);
    }
    if (light)
    {
        CollectLight(*light);
    }
}

// Records what one camera sees as a range of the frame's arrays. The first indices are taken
// before any renderer draws and the counts after the quads are ended, so the ranges of successive
// views do not overlap.
void RenderSystem::CollectView(Camera& camera)
{
    glm::vec4 rect = camera.PixelRect();
    ViewDraw view{};
    view.View = camera.ViewMatrix();
    view.Projection = camera.ProjectionMatrix();
    view.CameraPosition = camera.GetTransform().DrawPosition();
    view.Viewport = glm::ivec4(static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                               static_cast<int>(std::lround(rect.z)), static_cast<int>(std::lround(rect.w)));
    view.Target = camera.TargetTexture().get();
    // Mirroring y after the projection also reverses the on-screen winding of triangles in these
    // views, which matters to anything that culls by facing.
    if (view.Target)
    {
        // GL's rows run bottom up; pictures keep their first row at the top.
        view.Projection = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * view.Projection;
    }
    view.Clear = camera.ClearFlags();
    view.ClearColour = camera.BackgroundColour();
    view.FirstMesh = static_cast<uint32_t>(m_Frame.Meshes.size());
    view.FirstBatch = static_cast<uint32_t>(m_Frame.Batches.size());
    DrawContext context(m_Frame, camera);
    for (const Renderer* renderer : m_Renderers)
    {
        if (renderer->Enabled() && camera.SeesLayer(renderer->Layer()))
        {
            renderer->Draw(context);
        }
    }
    // The medium goes first: CollectFog reads view.Medium, and the glow quad must enter the
    // context before EndQuads.
    CollectMedium(camera, context, view);
    CollectFog(view);
    context.EndQuads();
    view.MeshCount = static_cast<uint32_t>(m_Frame.Meshes.size()) - view.FirstMesh;
    view.BatchCount = static_cast<uint32_t>(m_Frame.Batches.size()) - view.FirstBatch;
    // Quads: by sorting order, then far to near so blending layers correctly, then in submission
    // order (an in-place sort with a unique last key: stable without allocating).
    std::sort(m_Frame.Batches.begin() + view.FirstBatch, m_Frame.Batches.end(), [](const QuadBatch& a, const QuadBatch& b) {
        // As (order, distance), batches (0, 5), (1, 9), (0, 8) end up as (0, 8), (0, 5), (1, 9).
        // Only batches move; First still points at their vertices.
        if (a.SortOrder != b.SortOrder)
        {
            return a.SortOrder < b.SortOrder;
        }
        return a.Distance != b.Distance ? a.Distance > b.Distance : a.First < b.First;
    });
    // The sun's shadows follow the first view of the screen, not a picture drawn off screen.
    if (!view.Target && !m_HasShadowView)
    {
        // Only meshes collected for this view become casters, so an object on a layer this camera
        // does not see throws no shadow in the other views either.
        m_HasShadowView = true;
        for (uint32_t i = view.FirstMesh; i < view.FirstMesh + view.MeshCount; ++i)
        {
            if (m_Frame.Meshes[i].CastShadows)
            {
                m_Frame.ShadowCasters.push_back(m_Frame.Meshes[i]);
            }
        }
    }
    m_Frame.Views.push_back(view);
}

// Takes the first liquid in walk order that contains the eye, so where volumes overlap the earlier
// one decides colour, fog and glow. Outside all of them the view is left unchanged.
void RenderSystem::CollectMedium(const Camera& camera, DrawContext& context, ViewDraw& view) const
{
    const Transform& eye = camera.GetTransform();
    const glm::vec3 position = eye.DrawPosition();
    const LiquidVolume* inside = nullptr;
    for (const LiquidVolume* liquid : m_Liquids)
    {
        if (liquid->Contains(position))
        {
            inside = liquid;
            break;
        }
    }
    if (!inside)
    {
        return;
    }
    // Set before the clear test, so a camera layered over another still gets the liquid's fog even
    // though it adds no second glow.
    view.Medium.Present = true;
    view.Medium.Colour = inside->Colour();
    view.Medium.FogDensity = inside->FogDensity();
    if (view.Clear != CameraClear::Sky && view.Clear != CameraClear::SolidColour)
    {
        return; // a camera drawn over another: the one below has cleared and glows already
    }
    view.Clear = CameraClear::SolidColour;
    view.ClearColour = glm::vec4(inside->Colour(), 1.0f);
    // The glow: one quad just beyond the near plane covering the whole view, drawn after everything
    // else of the view, its strength breathing slowly.
    const glm::quat rotation = eye.DrawRotation();
    // The factor 1.2 makes the quad overshoot the view's edges. With a near plane of 0.1 and a 60
    // degree field of view, the distance is 0.15 and the half height about 0.104, where the view
    // itself needs about 0.087.
    const float distance = camera.NearClipPlane() * 1.5f;
    const float halfHeight = std::tan(glm::radians(camera.FieldOfView()) * 0.5f) * distance * 1.2f;
    const float halfWidth = halfHeight * camera.Aspect();
    const glm::vec3 centre = position + rotation * Math::Forward * distance;
    const glm::vec3 right = rotation * Math::Right * halfWidth;
    const glm::vec3 up = rotation * Math::Up * halfHeight;
    const glm::vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                  centre - right + up};
    const glm::vec2 uvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    // Runs from 0 to 1, so the glow's alpha below moves between 0.4 and 0.55.
    const float pulse = 0.5f + 0.5f * std::sin(m_Frame.Time * 2.6f);
    // Unfogged: at the near plane, the fog would only dim it toward the colour it is laid over.
    context.BeginQuads(nullptr, std::numeric_limits<int>::max(), centre, false);
    context.AddQuad(corners, uvs, glm::vec4(inside->Glow(), 0.4f + 0.15f * pulse));
}

// The choice is made per view, so a camera under the surface and one above it take different fog
// in the same frame.
void RenderSystem::CollectFog(ViewDraw& view) const
{
    FogDraw& fog = view.Fog;
    if (view.Medium.Present)
    {
        // Inside a liquid its own fog replaces the scene's.
        fog.Mode = FogMode::Exponential;
        fog.Colour = view.Medium.Colour;
        fog.Start = 0.0f;
        fog.End = 0.0f;
        fog.Density = view.Medium.FogDensity;
        return;
    }
    fog.Mode = m_Frame.Environment.Fog;
    fog.Colour = m_Frame.Environment.FogColour;
    fog.Start = m_Frame.Environment.FogStart;
    fog.End = m_Frame.Environment.FogEnd;
    fog.Density = m_Frame.Environment.FogDensity;
}

// Needs m_Cameras already sorted, because a camera's position places the shadow map. Without
// shadows or cameras the light still shines, but no shadow matrix is computed.
void RenderSystem::CollectLight(const DirectionalLight& light)
{
    LightDraw& draw = m_Frame.Light;
    draw.Present = true;
    draw.Direction = light.GetTransform().Forward();
    draw.Colour = light.Colour();
    draw.Intensity = light.Intensity();
    draw.ShadowStrength = light.ShadowStrength();
    draw.Shadows = light.Shadows() && !m_Cameras.empty();
    if (!draw.Shadows)
    {
        return;
    }
    // The map covers a sphere in front of the first camera, snapped to whole texels so it does not
    // shimmer as the camera moves.
    const Camera* first = m_Cameras.front();
    // Prefers the camera whose view supplied the shadow casters; if every camera draws to a
    // texture, the front one is kept.
    for (const Camera* camera : m_Cameras)
    {
        if (!camera->TargetTexture())
        {
            first = camera;
            break;
        }
    }
    const Transform& eye = first->GetTransform();
    // A shadow distance of 100 gives a radius of 50 centred 50 ahead, so the sphere reaches from
    // the eye to 100 along its line of sight.
    float radius = light.ShadowDistance() * 0.5f;
    glm::vec3 centre = eye.DrawPosition() + eye.DrawRotation() * Math::Forward * radius;
    // lookAt breaks down when the direction is parallel to up, so a nearly vertical sun uses the z
    // axis instead.
    glm::vec3 up = std::fabs(draw.Direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Looking from the origin keeps this a pure rotation. The texel grid then stays fixed in the
    // world while the camera moves, which the snapping below depends on.
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), draw.Direction, up);
    glm::vec4 centreInLight = lightView * glm::vec4(centre, 1.0f);
    float texel = 2.0f * radius / static_cast<float>(ShadowMapSize);
    // With a texel of 0.1, an x of 3.27 snaps to 3.2, so the map moves only in whole texels.
    centreInLight.x = std::floor(centreInLight.x / texel) * texel;
    centreInLight.y = std::floor(centreInLight.y / texel) * texel;
    // The view looks down negative z, hence the negated depth. Four radii either way let casters
    // well outside the sphere still throw shadows into it.
    glm::mat4 projection = glm::ortho(centreInLight.x - radius, centreInLight.x + radius, centreInLight.y - radius,
                                      centreInLight.y + radius, -centreInLight.z - radius * 4.0f,
                                      -centreInLight.z + radius * 4.0f);
    draw.ShadowViewProjection = projection * lightView;
}

bool RenderSystem::SaveScreenshot(const std::string& path)
{
    if (m_Backend->IsHeadless())
    {
        Log::Warning("Screenshot " + path + ": nothing is drawn when headless");
        return false;
    }
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    // The scene is drawn again because OpenGL does not define the back buffer's contents after a
    // swap.
    if (!DrawFrame() || !m_Backend->ReadPixels(pixels, width, height))
    {
        Log::Warning("Screenshot " + path + ": the frame could not be read back");
        return false;
    }
    std::string problem;
    if (!PngFile::Write(path, width, height, pixels, problem))
    {
        Log::Warning("Screenshot: " + problem);
        return false;
    }
    return true;
}

bool RenderSystem::CaptureView(Camera& camera, std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (m_Backend->IsHeadless())
    {
        return false;
    }
    std::vector<uint8_t> screen;
    int screenWidth = 0;
    int screenHeight = 0;
    m_OnlyCamera = &camera;
    const bool drawn = DrawFrame() && m_Backend->ReadPixels(screen, screenWidth, screenHeight);
    // Reset before any return; left set, it would keep every other camera out of later frames.
    m_OnlyCamera = nullptr;
    if (!drawn)
    {
        return false;
    }
    const glm::vec4 rect = camera.PixelRect();
    const int x = std::clamp(static_cast<int>(std::lround(rect.x)), 0, screenWidth);
    const int y = std::clamp(static_cast<int>(std::lround(rect.y)), 0, screenHeight);
    // Cut to what was read back: on a 1280 wide screen, x 1200 with width 200 leaves 80 columns.
    width = std::clamp(static_cast<int>(std::lround(rect.z)), 0, screenWidth - x);
    height = std::clamp(static_cast<int>(std::lround(rect.w)), 0, screenHeight - y);
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    // The rectangle counts rows from the bottom; the read-back starts at the top.
    const int top = screenHeight - (y + height);
    // For a 720 high screen, y 0 and height 100 give top 620, so output row 0 comes from screen
    // row 620.
    for (int row = 0; row < height; ++row)
    {
        const uint8_t* from = screen.data() + (static_cast<size_t>(top + row) * screenWidth + x) * 4u;
        std::copy(from, from + static_cast<size_t>(width) * 4u, rgba.data() + static_cast<size_t>(row) * width * 4u);
    }
    return width > 0 && height > 0;
}

} // namespace Engine
