/*
 * Builds each skin of the catalogue in turn in a small studio, photographs it through a camera of
 * its own, and hands the pixels on as icons or PNG files. PaintIcons and WritePngs both go through
 * Paint, which returns an empty list when there is no window, no catalogue or too small a screen.
 * The camera, the skins and the light, if one is brought, are children of the studio, which is
 * destroyed at the end.
 */
#include "framework/Skins/SkinIconPainter.h"

#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/SkinBuilder.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/Skins/SkinData.h"
#include "framework/Skins/SkinManager.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <filesystem>

namespace Framework::Skins
{
namespace
{
// Far below every map, so no world camera frames the studio while it stands.
constexpr glm::vec3 StudioPosition{0.0f, -900.0f, 0.0f};

// Fills the square picture with the model, whatever its height and headgear.
void Frame(const CharacterSkin& skin, Engine::Transform& eye, float fieldOfView)
{
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    skin.Owner().GetComponentsInChildren(renderers, true);
    glm::vec3 low(0.0f), high(0.0f);
    bool any = false;
    for (const Engine::SkinnedMeshRenderer* renderer : renderers)
    {
        glm::vec3 min, max;
        if (renderer->WorldBounds(min, max))
        {
            // The first box replaces the zeros instead of joining them; with the studio at y =
            // -900 the origin would stretch the box by some 900 units.
            low = any ? glm::min(low, min) : min;
            high = any ? glm::max(high, max) : max;
            any = true;
        }
    }
    const glm::vec3 centre = any ? (low + high) * 0.5f : skin.GetTransform().Position() + glm::vec3(0.0f, 0.9f, 0.0f);
    const glm::vec3 extent = any ? high - low : glm::vec3(1.8f);
    // The largest side decides, halved and with 8 percent to spare, so the model fits the square
    // both ways.
    const float half = std::max(extent.y, std::max(extent.x, extent.z)) * 0.5f * 1.08f;
    // The tangent gives the distance at which half fills the view; half the depth is added so that
    // the front of the model fits too. For the fallback size of 1.8 and 30 degrees this is 0.972 /
    // 0.268 + 0.9, about 4.53.
    const float distance = half / std::tan(glm::radians(fieldOfView) * 0.5f) + extent.z * 0.5f;
    eye.SetPosition(centre + glm::vec3(0.0f, 0.0f, distance));
    eye.LookAt(centre);
}

} // namespace

std::vector<SkinIconPainter::Picture> SkinIconPainter::Paint(int size)
{
    std::vector<Picture> pictures;
    Engine::RenderSystem* render = Engine::RenderSystem::Find();
    SkinManager* catalogue = SkinManager::Instance();
    const glm::ivec2 screen = render ? render->ScreenSize() : glm::ivec2(0);
    // The picture is drawn into a corner of the screen, so the screen must be at least size by
    // size.
    if (!render || render->IsHeadless() || !catalogue || screen.x < size || screen.y < size)
    {
        return pictures;
    }
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::SceneObject& studio = runtime.CreateObject("SkinIconStudio");
    studio.GetTransform().SetPosition(StudioPosition);
    Engine::SceneObject& eye = Engine::SceneObject::Create("SkinIconCamera", studio.GetTransform());
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.SetMain(false);
    camera.SetCullingMask(1u << StudioLayer);
    camera.SetClearFlags(Engine::CameraClear::SolidColour);
    camera.SetBackgroundColour({0.98f, 0.86f, 0.62f, 1.0f});
    camera.SetFieldOfView(30.0f);
    // The rectangle is in fractions of the screen: 256 pixels on 1280 by 720 give 0.2 by 0.356,
    // which is square in pixels.
    camera.SetViewportRect({0.0f, 0.0f, static_cast<float>(size) / screen.x, static_cast<float>(size) / screen.y});
    // The game's sun lights the model when there is one; a tool run brings its own.
    Engine::DirectionalLight* sun = runtime.FindObjectOfType<Engine::DirectionalLight>();
    if (!sun)
    {
        Engine::SceneObject& light = Engine::SceneObject::Create("SkinIconLight", studio.GetTransform());
        light.AddComponent<Engine::DirectionalLight>().SetShadows(false);
        light.GetTransform().SetEulerAngles({40.0f, 150.0f, 0.0f});
    }

    for (SkinData* data : catalogue->Skins())
    {
        CharacterSkin& skin = SkinBuilder::Build(data->SkinTemplate(), data->Name(), &studio.GetTransform());
        // The camera draws only this layer, so parts left on another one would be missing from the
        // picture.
        skin.Owner().SetLayerRecursively(StudioLayer);
        // Three quarters from the front: face, hat and back gear all show.
        skin.GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, -28.0f, 0.0f));
        // Comes after the turn, because the framing measures world bounds, which change with the
        // rotation.
        Frame(skin, eye.GetTransform(), camera.FieldOfView());
        Picture picture;
        picture.Skin = data;
        if (render->CaptureView(camera, picture.Rgba, picture.Width, picture.Height))
        {
            pictures.push_back(std::move(picture));
        }
        // Has to be gone at once: the next skin is built at the same spot and would be
        // photographed together with this one.
        runtime.DestroyImmediate(skin.Owner());
    }
    runtime.DestroyImmediate(studio);
    return pictures;
}

// Returns how many skins got an icon, which is 0 when Paint could not draw.
int SkinIconPainter::PaintIcons(int size)
{
    int painted = 0;
    for (Picture& picture : Paint(size))
    {
        auto texture = std::make_shared<Engine::Texture>(picture.Width, picture.Height, std::move(picture.Rgba));
        picture.Skin->SetIcon(std::make_shared<Engine::Sprite>(std::move(texture)));
        ++painted;
    }
    return painted;
}

bool SkinIconPainter::WritePngs(const std::string& dir, int size, std::string& problem)
{
    const std::vector<Picture> pictures = Paint(size);
    if (pictures.empty())
    {
        problem = "no skin could be drawn (no window, or an empty catalogue)";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const Picture& picture : pictures)
    {
        const std::string path = (std::filesystem::path(dir) / (picture.Skin->Name() + ".png")).string();
        // The first file that fails ends the run; those written before it stay.
        if (!Engine::PngFile::Write(path, picture.Width, picture.Height, picture.Rgba, problem))
        {
            return false;
        }
    }
    return true;
}

} // namespace Framework::Skins
