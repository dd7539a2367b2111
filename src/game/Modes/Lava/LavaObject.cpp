/*
 * Assembles the lava slab and kills characters that touch it. Building puts the trigger, the
 * liquid volume and the sound on the root and the visible box on a child, then colours both looks
 * from the chosen palette. While the component lives it listens for settings changes and recolours
 * itself. Trigger contacts lead to one routine that finds the character behind a collider and
 * spares the dead and the shielded.
 */
#include "game/Modes/Lava/LavaObject.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/SceneObject.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Settings/DangerPalette.h"
#include "framework/Settings/GameSettingsManager.h"
#include "game/Modes/Lava/LavaSound.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Utils/LayerManager.h"

void LavaObject::Build(Engine::SceneObject& root)
{
    // Rays for ground and spawning look through the lava.
    root.SetLayer(Kitbase::LayerManager::IgnoreRaycastLayer);
    LavaObject& lava = root.AddComponent<LavaObject>();
    // Half the height down puts the top face at the object's position: with a height of 60 the
    // centre is at -30 and the slab spans -60 to 0.
    const glm::vec3 centre(0.0f, -Size.y / 2.0f, 0.0f);
    Engine::BoxCollider& trigger = root.AddComponent<Engine::BoxCollider>(Size, centre);
    trigger.SetTrigger(true);
    // A camera that sinks in sees the inside of the lava.
    lava.m_Inside = &root.AddComponent<Engine::LiquidVolume>(Size, centre);
    Engine::SceneObject& surface = Engine::SceneObject::Create("Surface", root.GetTransform());
    surface.GetTransform().SetLocalPosition(centre);
    lava.m_Surface =
        &surface.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box(Size), Engine::Material::Lava());
    LavaSound::Build(root);
    // The palette is applied last because it writes through the two references set above.
    lava.ApplyPalette();
}

void LavaObject::OnCreate()
{
    if (auto* settings = Framework::Settings::GameSettingsManager::Instance())
    {
        settings->OnChanged().AddListener(Kitbase::Action<>::Bind(this, &LavaObject::ApplyPalette, "ApplyPalette"));
    }
}

void LavaObject::OnDestroy()
{
    if (auto* settings = Framework::Settings::GameSettingsManager::Instance())
    {
        // The same object, method and name are bound as in OnCreate, so that the binding matches
        // the one added there.
        settings->OnChanged().RemoveListener(Kitbase::Action<>::Bind(this, &LavaObject::ApplyPalette, "ApplyPalette"));
    }
}

void LavaObject::ApplyPalette()
{
    const Framework::Settings::DangerPalette::Lava colours =
        Framework::Settings::DangerPalette::LavaColours(Framework::Settings::DangerPalette::ColourBlindSafeChosen());
    if (Engine::MeshRenderer* surface = m_Surface.Get(); surface && surface->SharedMaterial())
    {
        surface->SharedMaterial()->SetLavaGlow(colours.Glow);
        surface->SharedMaterial()->SetLavaCrust(colours.Crust);
    }
    if (Engine::LiquidVolume* inside = m_Inside.Get())
    {
        inside->SetColour(colours.Inside);
        inside->SetGlow(colours.InsideGlow);
    }
}

// Called on entering and while staying, so a character whose shield runs out inside the lava dies
// without having to leave and re-enter.
void LavaObject::Touch(Engine::Collider& other)
{
    // The collider may sit on a child such as a limb, so the search starts from the root of its
    // hierarchy.
    Engine::SceneObject& root = other.Owner().GetTransform().Root().Owner();
    BaseCharacter* character = root.GetComponent<BaseCharacter>();
    // A knocked-over body lies apart from its character, on its own: its skin still knows whose it is.
    if (const CharacterSkin* skin = character ? nullptr : root.GetComponent<CharacterSkin>())
    {
        character = skin->Character();
    }
    if (!character)
    {
        return;
    }
    CharacterHealth* health = character->Health();
    // The living test keeps repeated contacts from killing the same character again.
    if (!health || !health->IsAlive() || IsShieldActive(*character))
    {
        return;
    }
    Engine::Transform& transform = GetTransform();
    health->Die(transform.Position(), transform.Forward(), &Owner());
}

// A character without the framework component cannot hold the power-up and counts as unshielded.
bool LavaObject::IsShieldActive(const BaseCharacter& character)
{
    const auto* framework = character.GetComponent<Framework::Character::FrameworkCharacter>();
    return framework && framework->IsPowerUpActive<Game::PowerUps::Shield>();
}
