/*
 * Forwards calls from movement code to a character's ability list through a plain component
 * pointer, which Find supplies and the other calls take back. Which half is built depends on
 * whether the ability list's header exists: one half does the work, the other has the same
 * signatures with empty bodies. A null pointer is accepted throughout, so a character without
 * abilities needs no check by the caller.
 */
#include "controller/Character/AbilityHooks.h"

#include "engine/scene/SceneObject.h"

#if __has_include("controller/Character/Abilities/CharacterAbilities.h")
#include "controller/Character/Abilities/Ability.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#define MS_HAS_ABILITIES 1
#else
#define MS_HAS_ABILITIES 0
#endif

#if MS_HAS_ABILITIES

namespace
{
// The cast is unchecked: the pointer has to be one that Find returned, or another component would
// be read as an ability list.
CharacterAbilities* Cast(Engine::Component* abilities)
{
    return static_cast<CharacterAbilities*>(abilities);
}
} // namespace

Engine::Component* AbilityHooks::Find(const Engine::SceneObject& character)
{
    return character.GetComponent<CharacterAbilities>();
}

void AbilityHooks::CheckInputAllow(Engine::Component* abilities, bool& allowPositional, bool& allowRotational)
{
    if (!abilities)
    {
        return;
    }
    // Held by reference, with the size read again on each pass, so nothing is copied.
    const auto& active = Cast(abilities)->ActiveAbilities();
    for (size_t i = 0; i < active.size() && (allowPositional || allowRotational); ++i)
    {
        // The old value is part of the result, so a permission can go from true to false but not
        // back; one the caller passes in as false stays false.
        allowPositional = allowPositional && active[i]->AllowPositionalInput();
        allowRotational = allowRotational && active[i]->AllowRotationalInput();
    }
}

void AbilityHooks::UpdatePosition(Engine::Component* abilities)
{
    if (abilities)
    {
        Cast(abilities)->UpdatePosition();
    }
}

void AbilityHooks::UpdateRotation(Engine::Component* abilities)
{
    if (abilities)
    {
        Cast(abilities)->UpdateRotation();
    }
}

void AbilityHooks::UpdateAbilities(Engine::Component* abilities)
{
    if (abilities)
    {
        Cast(abilities)->UpdateAbilities();
    }
}

void AbilityHooks::UpdateAbilitiesAfterFrame(Engine::Component* abilities)
{
    if (abilities)
    {
        Cast(abilities)->UpdateAbilitiesAfterFrame();
    }
}

void AbilityHooks::HandleButtons(Engine::Component* abilities, const INetworkInputBridge& input)
{
    if (!abilities)
    {
        return;
    }
    CharacterAbilities& list = *Cast(abilities);
    const auto& configured = list.Abilities();
    for (size_t i = 0; i < configured.size(); ++i)
    {
        // An ability is tested for stopping or for starting, not both, so one button press can't
        // stop and restart it in the same pass. Starts and stops happen during the walk, so
        // abilities later in the list are tested with the earlier changes already made.
        Ability* ability = &*configured[i];
        if (ability->IsActive())
        {
            if (ability->CanInputStopAbility(input))
            {
                list.TryStopAbility(ability, false);
            }
        }
        else if (ability->CanInputStartAbility(input))
        {
            list.TryStartAbility(ability, false);
        }
    }
}

#else

// Null here matches a character without abilities in the other half, so callers take the same path
// in both builds.
Engine::Component* AbilityHooks::Find(const Engine::SceneObject&)
{
    return nullptr;
}

// Both permissions stay as the caller set them, so input is not restricted.
void AbilityHooks::CheckInputAllow(Engine::Component*, bool&, bool&) {}
void AbilityHooks::UpdatePosition(Engine::Component*) {}
void AbilityHooks::UpdateRotation(Engine::Component*) {}
void AbilityHooks::UpdateAbilities(Engine::Component*) {}
void AbilityHooks::UpdateAbilitiesAfterFrame(Engine::Component*) {}
void AbilityHooks::HandleButtons(Engine::Component*, const INetworkInputBridge&) {}

#endif
