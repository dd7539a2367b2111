/*
 * Fills the running scene with one fixed arrangement: camera and sun first, then the solid shapes,
 * then lava, text, sprite and line, and last the fog. The solid shapes go through one helper that
 * gives each its own plain coloured material, and the ground then has a texture put on its
 * material. Nothing is returned or kept here, so the objects belong to the scene they were created
 * in. The fog is set only when a render system exists; the objects are built either way.
 */
#include "engine/render/ScreenshotScene.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Runtime.h"

using namespace Engine;

namespace Tests
{

namespace
{

// With a parent the object is created under it, but the position is still given through
// SetPosition rather than SetLocalPosition. A caller that wants an offset from the parent has to
// set the local position afterwards, as the head does.
SceneObject& Shape(const char* name, std::shared_ptr<Mesh> mesh, const glm::vec4& colour, const glm::vec3& position,
                   Transform* parent = nullptr)
{
    SceneObject& object = parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name);
    object.AddComponent<MeshRenderer>(std::move(mesh), Material::Create(colour));
    object.GetTransform().SetPosition(position);
    return object;
}

} // namespace

void ScreenshotScene::Build()
{
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    cameraObject.GetTransform().SetPosition({-4.0f, 6.0f, -11.0f});
    cameraObject.GetTransform().LookAt({0.5f, 0.5f, 1.5f});

    SceneObject& sun = SceneObject::Create("Sun");
    sun.AddComponent<DirectionalLight>().SetShadowDistance(30.0f);
    sun.GetTransform().SetEulerAngles({50.0f, -35.0f, 0.0f});

    SceneObject& ground = Shape("Ground", PrimitiveMesh::Plane(20.0f, 20.0f, 4), glm::vec4(1.0f), {0.0f, 0.0f, 0.0f});
    Material& groundMaterial = ground.GetComponent<MeshRenderer>()->GetMaterial();
    groundMaterial.SetMainTexture(Texture::Checker(64, 8, {0.55f, 0.7f, 0.45f, 1.0f}, {0.45f, 0.6f, 0.38f, 1.0f}));
    groundMaterial.SetTextureScale({4.0f, 4.0f});

    // The y of each standing shape is half its height, which rests it on the ground at y = 0: this
    // box is 1.5 high and sits at 0.75.
    Shape("Box", PrimitiveMesh::Box({1.5f, 1.5f, 1.5f}), {0.9f, 0.35f, 0.25f, 1.0f}, {-2.5f, 0.75f, 0.0f});
    Shape("Sphere", PrimitiveMesh::Sphere(), {0.3f, 0.55f, 0.95f, 1.0f}, {0.0f, 0.5f, -1.5f});
    Shape("Cylinder", PrimitiveMesh::Cylinder(0.4f, 2.0f), {0.95f, 0.85f, 0.3f, 1.0f}, {2.2f, 1.0f, -0.5f});
    Shape("Ramp", PrimitiveMesh::Ramp({2.0f, 1.0f, 2.5f}), {0.7f, 0.7f, 0.75f, 1.0f}, {-0.5f, 0.5f, 2.0f});

    // A body part on a child of a turned parent, as skins hang parts on bones.
    SceneObject& hips = Shape("Hips", PrimitiveMesh::Capsule(0.35f, 1.6f), {0.85f, 0.4f, 0.8f, 1.0f}, {3.5f, 0.8f, 2.0f});
    hips.GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});
    SceneObject& head = Shape("Head", PrimitiveMesh::Sphere(0.3f), {0.95f, 0.8f, 0.65f, 1.0f}, {0.0f, 0.0f, 0.0f},
                              &hips.GetTransform());
    // This replaces the position Shape gave. The offset follows the tilt of the hips: 1.1 along an
    // axis turned by 20 degrees is about 1.03 up and 0.38 sideways.
    head.GetTransform().SetLocalPosition({0.0f, 1.1f, 0.0f});

    SceneObject& lava = SceneObject::Create("Lava");
    lava.AddComponent<MeshRenderer>(PrimitiveMesh::Plane(8.0f, 5.0f, 1), Material::Lava()).SetCastShadows(false);
    // Slightly above the ground at y = 0, because two surfaces in the same plane would flicker
    // through each other.
    lava.GetTransform().SetPosition({1.0f, 0.02f, 6.5f});

    SceneObject& label = SceneObject::Create("Nickname");
    TextLabel3D& text = label.AddComponent<TextLabel3D>();
    text.SetText("ShadowHawk");
    text.SetCharacterSize(0.15f);
    text.SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    // Same x and z as the box, whose top is at 1.5, so the text floats 0.7 above it.
    label.GetTransform().SetPosition({-2.5f, 2.2f, 0.0f});

    SceneObject& bubble = SceneObject::Create("Bubble");
    SpriteRenderer& sprite = bubble.AddComponent<SpriteRenderer>();
    auto picture = Texture::Checker(32, 4, {1.0f, 1.0f, 1.0f, 0.95f}, {0.9f, 0.95f, 1.0f, 0.95f});
    sprite.SetSprite(std::make_shared<Sprite>(picture));
    sprite.SetSize({1.6f, 0.7f});
    bubble.GetTransform().SetPosition({3.6f, 2.9f, 2.0f});

    LineRenderer& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-1.0f, 2.5f, -1.5f}, {0.0f, 1.0f, -1.5f}});
    line.SetWidth(0.04f);
    line.SetColour({0.1f, 0.1f, 0.1f, 1.0f});

    // The point the camera looks at is about 14 units away, well short of the 25 where the fog
    // starts, so the shapes around it keep their own colours.
    if (RenderSystem* render = RenderSystem::Find())
    {
        RenderEnvironment& environment = render->Environment();
        environment.Fog = FogMode::Linear;
        environment.FogStart = 25.0f;
        environment.FogEnd = 80.0f;
    }
}

} // namespace Tests
