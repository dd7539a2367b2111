/*
 * Builds the spell visuals from primitive meshes, line renderers and materials made in code, and
 * paints the freeze texture pixel by pixel. Register ties each builder to a template path. A
 * builder creates the child parts first and then, for the lightning and the rod, adds the
 * component that receives pointers to the renderers it works with. The ice is plain geometry with
 * no such component.
 */
#include "game/Templates/PowerUpEffects.h"

#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/Character/Effects/LightningBolt.h"
#include "game/Character/FishingRod/FishingRod.h"
#include "kitbase/Utils/LayerManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// An alpha below 1 also switches the material to transparent: the flash at 0.55 is blended, the
// bobber at 1.0 stays opaque. Every call makes a new material.
std::shared_ptr<Engine::Material> Glowing(const glm::vec4& colour, const glm::vec3& emission)
{
    auto material = Engine::Material::Create(colour);
    material->SetEmission(emission);
    material->SetTransparent(colour.a < 1.0f);
    return material;
}

// Position and rotation are relative to the parent, so parts follow it. Mesh and material are
// shared pointers, which lets several parts use one material, as the ice shards do.
Engine::SceneObject& Part(const char* name, Engine::SceneObject& parent, const glm::vec3& position,
                          const glm::quat& rotation, std::shared_ptr<Engine::Mesh> mesh,
                          std::shared_ptr<Engine::Material> material)
{
    Engine::SceneObject& part = Engine::SceneObject::Create(name, parent.GetTransform());
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalRotation(rotation);
    auto& renderer = part.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
    renderer.SetCastShadows(false);
    return part;
}

// A small hash, so the frost pattern is the same picture every run.
float Hash(int x, int y)
{
    // Done in unsigned arithmetic, where overflow wraps in a defined way; signed multiplication by
    // such large factors would not.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Dividing by the largest 32-bit value brings the result into 0 to 1; Hash(0, 0), for one, is
    // 0.
    return static_cast<float>(h ^ (h >> 16)) / 4294967295.0f;
}
} // namespace

void PowerUpEffects::Register(Engine::Resources& resources)
{
    resources.Register(Lightning, std::make_unique<Engine::Template>("Lightning", &BuildLightning));
    resources.Register(FishingRod, std::make_unique<Engine::Template>("FishingRod", &BuildFishingRod));
    resources.Register(FrozenIce, std::make_unique<Engine::Template>("FrozenIce", &BuildFrozenIce));
}

void PowerUpEffects::BuildLightning(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    auto& bolt = root.AddComponent<Engine::LineRenderer>();
    // The fork is a second line on its own child object, so it can have points of its own beside
    // the main bolt on the root.
    Engine::SceneObject& fork = Engine::SceneObject::Create("Branch", root.GetTransform());
    auto& branch = fork.AddComponent<Engine::LineRenderer>();
    Engine::SceneObject& flash = Part("Flash", root, {0.0f, 1.0f, 0.0f}, Engine::Math::Identity,
                                      Engine::PrimitiveMesh::Sphere(1.2f, 16, 10),
                                      Glowing({0.8f, 0.9f, 1.0f, 0.55f}, {1.5f, 1.6f, 2.0f}));
    auto* flashRenderer = flash.GetComponent<Engine::MeshRenderer>();
    // Unlit keeps the flash equally bright in dark and lit scenes. The material was made for this
    // part alone, so no other part changes.
    flashRenderer->GetMaterial().SetUnlit(true);
    // Added last because it takes pointers to the three renderers created above.
    root.AddComponent<LightningBolt>(&bolt, &branch, flashRenderer);
}

void PowerUpEffects::BuildFishingRod(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    // Held pointing forward and raised: the template's own turn, kept on top of the fisher's facing.
    root.GetTransform().SetLocalRotation(Engine::Math::Euler(-40.0f, 0.0f, 0.0f));
    // Pole, bobber and line all use this length: the pole is centred at 0.75 and so reaches from 0
    // to 1.5, where the bobber sits and the line starts.
    constexpr float Length = 1.5f;
    // Cylinders stand upright along Y; a quarter turn about X lays them along the rod's forward
    // axis.
    const glm::quat alongZ = Engine::Math::Euler(90.0f, 0.0f, 0.0f);
    auto wood = Engine::Material::Create({0.45f, 0.27f, 0.12f, 1.0f});
    Part("Handle", root, {0.0f, 0.0f, 0.1f}, alongZ, Engine::PrimitiveMesh::Cylinder(0.035f, 0.3f, 10),
         Engine::Material::Create({0.2f, 0.2f, 0.22f, 1.0f}));
    Part("Pole", root, {0.0f, 0.0f, Length / 2.0f}, alongZ,
         Engine::PrimitiveMesh::Cylinder(0.018f, Length, 8), wood);
    // Turned about Z instead, so the reel's axis lies across the rod.
    Part("Reel", root, {0.05f, -0.03f, 0.22f}, Engine::Math::Euler(0.0f, 0.0f, 90.0f),
         Engine::PrimitiveMesh::Cylinder(0.05f, 0.05f, 12),
         Engine::Material::Create({0.75f, 0.75f, 0.8f, 1.0f}));
    Part("Bobber", root, {0.0f, 0.0f, Length}, Engine::Math::Identity,
         Engine::PrimitiveMesh::Sphere(0.04f, 10, 6),
         Glowing({1.0f, 0.2f, 0.15f, 1.0f}, {0.3f, 0.05f, 0.0f}));
    Engine::SceneObject& tip = Engine::SceneObject::Create("Line", root.GetTransform());
    tip.GetTransform().SetLocalPosition({0.0f, 0.0f, Length});
    auto& line = tip.AddComponent<Engine::LineRenderer>();
    // The points are relative to the tip object, so the line's start stays on the rod's end as the
    // rod moves and turns.
    line.SetUseWorldSpace(false);
    line.SetPositionCount(2);
    line.SetWidth(0.02f);
    line.SetColour({0.95f, 0.95f, 0.9f, 1.0f});
    root.AddComponent<::FishingRod>(&line);
}

// A clear block of ice around the body, with shards sticking out of it at the feet and shoulders.
void PowerUpEffects::BuildFrozenIce(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    // At 0.35 alpha the block leaves the body inside visible, while the shards at 0.7 stand out
    // against it. One shard material serves all the shards.
    const auto ice = Glowing({0.7f, 0.9f, 1.0f, 0.35f}, {0.05f, 0.12f, 0.2f});
    const auto shard = Glowing({0.8f, 0.95f, 1.0f, 0.7f}, {0.1f, 0.2f, 0.3f});
    // A height of 1.95 centred at 0.95 spans about -0.03 to 1.93: the base sinks slightly into the
    // ground and the top clears the default capsule height of 1.8. The small turn keeps the block
    // from lining up with the body.
    Part("Block", root, {0.0f, 0.95f, 0.0f}, Engine::Math::Euler(0.0f, 8.0f, 0.0f),
         Engine::PrimitiveMesh::Box({0.95f, 1.95f, 0.85f}), ice);
    // Position is the shard's centre relative to the root, Tilt its Euler angles in degrees and
    // Size its box dimensions.
    struct Shard
    {
        glm::vec3 Position;
        glm::vec3 Tilt;
        glm::vec3 Size;
    };
    // The centres lie near the block's faces, about 0.48 from the middle in x, so each shard is
    // partly buried. Five sit low, two near shoulder height and one on top; changing the block's
    // size means moving these too.
    constexpr Shard Shards[] = {
        {{0.45f, 0.2f, 0.3f}, {0.0f, 20.0f, -35.0f}, {0.16f, 0.6f, 0.16f}},
        {{-0.45f, 0.25f, 0.2f}, {10.0f, -30.0f, 40.0f}, {0.14f, 0.7f, 0.14f}},
        {{0.2f, 0.15f, -0.45f}, {-40.0f, 10.0f, 0.0f}, {0.15f, 0.5f, 0.15f}},
        {{-0.25f, 0.2f, -0.4f}, {-30.0f, 45.0f, -20.0f}, {0.12f, 0.55f, 0.12f}},
        {{0.0f, 0.15f, 0.5f}, {35.0f, 0.0f, 10.0f}, {0.15f, 0.5f, 0.15f}},
        {{0.5f, 1.5f, -0.05f}, {0.0f, 0.0f, -55.0f}, {0.12f, 0.45f, 0.12f}},
        {{-0.5f, 1.45f, 0.1f}, {0.0f, 15.0f, 60.0f}, {0.12f, 0.4f, 0.12f}},
        {{0.1f, 1.98f, 0.05f}, {10.0f, 30.0f, -15.0f}, {0.14f, 0.35f, 0.14f}},
    };
    for (const Shard& piece : Shards)
    {
        Part("Shard", root, piece.Position, Engine::Math::Euler(piece.Tilt),
             Engine::PrimitiveMesh::Box(piece.Size), shard);
    }
}

// Each call paints a new texture of 64 by 64 pixels, so a caller that needs it often should keep
// the result.
std::shared_ptr<Engine::Texture> PowerUpEffects::MakeFreezeTexture()
{
    constexpr int Size = 64;
    auto texture = std::make_shared<Engine::Texture>(Size, Size);
    const glm::vec4 deep{0.55f, 0.78f, 0.95f, 1.0f};
    const glm::vec4 frost{0.92f, 0.97f, 1.0f, 1.0f};
    // Integer division makes neighbours share a hash: pixels 0 to 3 give the same x / 4, so the
    // blotches are 4 and 8 pixels wide. The offsets 31 and 17 keep the two grids from repeating
    // each other's values.
    for (int y = 0; y < Size; ++y)
    {
        for (int x = 0; x < Size; ++x)
        {
            // Blotchy ice, with bright crack lines where a coarse wave pattern crosses zero.
            const float blotch = 0.5f * Hash(x / 4, y / 4) + 0.5f * Hash(x / 8 + 31, y / 8 + 17);
            // The sum of two sines lies between -2 and 2, and the sine inside the first one bends
            // the zero lines so that the cracks aren't straight.
            const float wave =
                std::sin(0.31f * x + 2.0f * std::sin(0.17f * y)) + std::sin(0.23f * y - 0.11f * x);
            // Full brightness at a wave of 0, fading to nothing at 0.25 either side; a wave of 0.1
            // gives 0.6.
            const float crack = std::clamp(1.0f - std::abs(wave) * 4.0f, 0.0f, 1.0f);
            // The weights add up to 1.1, so the clamp is needed to keep the mix from going past
            // the frost colour. The last term is per-pixel grain.
            const float t = std::clamp(0.35f * blotch + 0.65f * crack + 0.1f * Hash(x, y), 0.0f, 1.0f);
            texture->SetPixel(x, y, deep + (frost - deep) * t);
        }
    }
    // Called once, after the whole picture is written, not for each pixel.
    texture->MarkChanged();
    return texture;
}
