/*
 * Raises the freeze event on the found target's own object, where that character's
 * FreezableCharacter listens and applies the freeze with its icy look; without a target nothing
 * happens.
 */
#include "game/Character/Abilities/FreezeCharacter.h"

#include "controller/Events/CharacterEvents.h"
#include "engine/scene/SceneObject.h"
#include "framework/Character/FrameworkCharacter.h"
#include "kitbase/Events/EventHandler.h"

void FreezeCharacter::Cast()
{
    Framework::Character::FrameworkCharacter* target = nullptr;
    if (TryGetClosestEnemy(target))
    {
        Kitbase::EventHandler::Execute(target->Owner(), CharacterEvents::OnCharacterFreeze, Character(), true,
                                       m_FreezeTime);
    }
}
