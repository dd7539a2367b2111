/*
 * Builds the shield bubble, the booster glow and the bat out of primitive meshes. Register ties
 * each builder to the path constant of the class it belongs to, so it has to run before those
 * paths are loaded. Each builder receives the root object, hangs its parts under it with Part and
 * gives them materials. The bubble and the glow also get an EffectPulse on the root, which moves
 * all their parts together.
 */
#include "game/PowerUps/PowerUpEffectTemplates.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/Character/Abilities/BatCharacter.h"
#include "game/PowerUps/Booster.h"
#include "game/PowerUps/EffectPulse.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Utils/LayerManager.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace Game::PowerUps
{

namespace
{
// The fourth component of colour is the opacity, which shows only because the material is set
// transparent; glow is the light it gives off by itself.
std::shared_ptr<Engine::Material> Glass(const glm::vec4& colour, const glm::vec3& glow)
{
    auto material = Engine::Material::Create(colour);
    material->SetTransparent(true);
    material->SetEmission(glow);
    return material;
}

// The position is relative to the root, so a pulse or turn of the root carries the part along. The
// part goes on the same layer as the root, which keeps effect meshes from being hit by raycasts
// that skip that layer.
Engine::SceneObject& Part(const char* name, Engine::SceneObject& root, const glm::vec3& position)
{
    Engine::SceneObject& part = Engine::SceneObject::Create(name, root.GetTransform());
    part.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    part.GetTransform().SetLocalPosition(position);
    return part;
}
} // namespace

void PowerUpEffectTemplates::Register(Engine::Resources& resources)
{
    resources.Register(Shield::EffectTemplatePath, std::make_unique<Engine::Template>("ShieldBubble", &BuildShieldBubble));
    resources.Register(Booster::EffectTemplatePath, std::make_unique<Engine::Template>("BoosterGlow", &BuildBoosterGlow));
    resources.Register(BatCharacter::BatTemplatePath, std::make_unique<Engine::Template>("Bat", &BuildBat));
}

void PowerUpEffectTemplates::BuildShieldBubble(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    // Big enough to hold the whole body; a soft blue shell with a brighter core that breathes.
    Engine::SceneObject& shell = Part("Shell", root, {0.0f, 0.95f, 0.0f});
    // With its centre at 0.95 and a radius of 1.15 the shell reaches from 0.2 below the
    // character's origin to 2.1 above it. The core shares the centre and stays 0.1 inside.
    shell.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Sphere(1.15f, 32, 20),
                                             Glass({0.45f, 0.8f, 1.0f, 0.22f}, {0.15f, 0.4f, 0.7f}));
    Engine::SceneObject& core = Part("Glow", root, {0.0f, 0.95f, 0.0f});
    core.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Sphere(1.05f, 24, 16),
                                            Glass({0.7f, 0.95f, 1.0f, 0.1f}, {0.3f, 0.6f, 0.9f}));
    // Swells by 4 percent, one breath taking about 2.9 seconds (2 pi / 2.2), without spin. The
    // scale works from the root's origin, so the centre of the bubble also rises and sinks
    // slightly.
    root.AddComponent<EffectPulse>().Configure(0.04f, 2.2f, 0.0f);
}

void PowerUpEffectTemplates::BuildBoosterGlow(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    // A hot ring at the feet and a fainter column of heat rising from it.
    Engine::SceneObject& ring = Part("Ring", root, {0.0f, 0.03f, 0.0f});
    // The ring is 0.04 high around a centre at 0.03, so it spans 0.01 to 0.05 and does not lie in
    // the same plane as the ground.
    ring.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.6f, 0.04f, 28),
                                            Glass({1.0f, 0.65f, 0.1f, 0.7f}, {1.0f, 0.5f, 0.05f}));
    // Half the column's height of 0.9, so that it stands on the root's origin.
    Engine::SceneObject& column = Part("Heat", root, {0.0f, 0.45f, 0.0f});
    column.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.5f, 0.9f, 28),
                                              Glass({1.0f, 0.8f, 0.3f, 0.12f}, {0.6f, 0.3f, 0.02f}));
    // Faster and stronger than the bubble: a swell of 12 percent about once a second, and a full
    // turn every 4 seconds.
    root.AddComponent<EffectPulse>().Configure(0.12f, 6.0f, 90.0f);
}

void PowerUpEffectTemplates::BuildBat(Engine::SceneObject& root)
{
    root.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    // Held in the fist and pointing up and ahead; the swing animation sweeps it round.
    root.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(55.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // Both parts share this one material, so a change to it shows on the whole bat.
    auto wood = Engine::Material::Create({0.55f, 0.33f, 0.16f, 1.0f});
    Engine::SceneObject& handle = Part("Handle", root, {0.0f, 0.2f, 0.0f});
    handle.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(0.03f, 0.45f, 12), wood);
    // The handle ends at 0.425 and the barrel begins at 0.375 or lower, so the two overlap and
    // leave no gap.
    Engine::SceneObject& barrel = Part("Barrel", root, {0.0f, 0.65f, 0.0f});
    barrel.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Capsule(0.065f, 0.55f, 14), wood);
}

} // namespace Game::PowerUps
