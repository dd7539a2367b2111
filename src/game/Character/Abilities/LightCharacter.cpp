#include "game/Character/Abilities/LightCharacter.h"

#include "controller/Events/CharacterEvents.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/CharacterSound.h"
#include "kitbase/Events/EventHandler.h"

void LightCharacter::Cast()
{
    Framework::Character::FrameworkCharacter* target = nullptr;
    if (!TryGetClosestEnemy(target))
    {
        return;
    }
    // Mostly upward with a random lean, so the body flies off in a different way every strike.
    const glm::vec3 force =
        (Engine::Runtime::Current().GetRandom().OnUnitSphere() + Engine::Math::Up) * 1000.0f;
    Engine::SceneObject& victim = target->Owner();
    // Where the bolt lands: the spot the target stood on when struck.
    const glm::vec3 strike = victim.GetTransform().Position();
    Kitbase::EventHandler::Execute(victim, CharacterEvents::OnCharacterPush, Character(), force, true);
    CharacterSound::Play(&victim, m_StrikeClipSet);
    if (m_LightningTemplate)
    {
        m_LightningTemplate->Instantiate(strike, Engine::Math::Identity);
    }
}
