#include "controller/Character/Abilities/HeightChange.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

void HeightChange::UpdateAbility()
{
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        locomotion->SetInputVector(locomotion->InputVector() * m_SpeedChangeMultiplier);
    }
}

void HeightChange::OnAbilityStarted()
{
    AnnounceHeight(m_CapsuleColliderHeightAdjustment);
}

void HeightChange::OnAbilityStopped()
{
    // The negated value, so that a start and a stop cancel out.
    AnnounceHeight(-m_CapsuleColliderHeightAdjustment);
}

void HeightChange::AnnounceHeight(float adjustment)
{
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Execute(*object, CharacterEvents::OnHeightChangeAdjustHeight, adjustment);
    }
}
