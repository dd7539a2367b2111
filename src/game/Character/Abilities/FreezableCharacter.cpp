#include "game/Character/Abilities/FreezableCharacter.h"

#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Core/NetworkManager.h"
#include "game/Character/Abilities/CharacterSound.h"
#include "kitbase/Events/EventHandler.h"

namespace
{
using FreezeAction = Kitbase::Action<BaseCharacter*, bool, float>;
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;
} // namespace

float FreezableCharacter::NetworkTime()
{
    const Framework::NetworkManager* network = Framework::NetworkManager::Instance();
    return network ? network->GetTime() : Engine::Time::Now();
}

// Deaths are heard for the ability's whole life and acted on only while frozen: subscribing at
// every freeze would allocate at every freeze.
void FreezableCharacter::OnCreated()
{
    SetDeathListener(true);
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Subscribe(
            *object, CharacterEvents::OnCharacterFreeze,
            FreezeAction::Bind(this, &FreezableCharacter::OnCharacterFreeze, "OnCharacterFreeze"));
    }
}

// The ice is made before the first frame, hidden, so the first freeze in a match builds no meshes.
void FreezableCharacter::OnStart()
{
    if (Engine::SceneObject* object = CharacterObject())
    {
        m_Ice.Prepare(object->GetTransform());
    }
}

void FreezableCharacter::OnDeinitialize()
{
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterFreeze,
                                           FreezeAction::Bind(this, &FreezableCharacter::OnCharacterFreeze));
    }
    SetDeathListener(false);
}

void FreezableCharacter::OnCharacterFreeze(BaseCharacter* from, bool showVisual, float time)
{
    m_FreezeFrom = from;
    Freeze(showVisual, time);
}

void FreezableCharacter::Freeze(bool showVisual, float time)
{
    m_ShowVisual = showVisual;
    // Set before the start is tried: while frozen the start is refused and only the end moves.
    m_UnfreezeTime = NetworkTime() + time;
    StartAbility();
}

bool FreezableCharacter::CanStartAbility()
{
    const BaseCharacter* character = Character();
    const CharacterHealth* health = character ? character->Health() : nullptr;
    return Ability::CanStartAbility() && health && health->IsAlive();
}

bool FreezableCharacter::CanStopAbility()
{
    return NetworkTime() >= m_UnfreezeTime;
}

bool FreezableCharacter::ShouldBlockAbilityStart(Ability* startingAbility)
{
    return dynamic_cast<HeightChange*>(startingAbility) != nullptr;
}

void FreezableCharacter::OnAbilityStarted()
{
    if (m_ShowVisual)
    {
        SetIcyLook(true);
    }
    CharacterSound::Play(CharacterObject(), m_FreezeClipSet);
}

void FreezableCharacter::OnAbilityStopped()
{
    // The look put on at the start comes off, even if a later freeze asked for none.
    if (m_IsIcy)
    {
        SetIcyLook(false);
    }
    CharacterSound::Play(CharacterObject(), m_UnfreezeClipSet);
}

void FreezableCharacter::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    // Death ends the freeze whatever time is left, so the stop is forced.
    if (IsActive())
    {
        StopAbility(false, true);
    }
}

void FreezableCharacter::SetDeathListener(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    if (!object)
    {
        return;
    }
    const DeathAction death =
        DeathAction::Bind(this, &FreezableCharacter::OnCharacterDeath, "OnCharacterDeath");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterDeath, death);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterDeath, death);
    }
}

void FreezableCharacter::SetIcyLook(bool icy)
{
    Engine::SceneObject* object = CharacterObject();
    if (!object)
    {
        return;
    }
    m_IsIcy = icy;
    auto* skins = object->GetComponent<CharacterSkinHandler>();
    CharacterSkin* skin = skins ? skins->CurrentSkin() : nullptr;
    if (skin && m_FreezeTexture)
    {
        skin->SetTexture(icy ? m_FreezeTexture : nullptr);
    }
    if (icy)
    {
        m_Ice.Show(object->GetTransform());
    }
    else
    {
        m_Ice.Hide();
    }
}
