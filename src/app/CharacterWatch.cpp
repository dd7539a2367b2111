#include "app/DeathWatch.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{
namespace
{
Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*> DeathAction(DeathWatch* watch)
{
    return Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(watch, &DeathWatch::OnCharacterDeath,
                                                                            "OnCharacterDeath");
}
} // namespace

DeathWatch::DeathWatch(BaseCharacter& character, double start)
    : m_Character(&character), m_Actor(character.ActorId()), m_Start(start)
{
    m_Who = m_Actor == 0 ? "player" : "bot" + std::to_string(m_Actor);
    Kitbase::EventHandler::Subscribe(character.Owner(), CharacterEvents::OnCharacterDeath, DeathAction(this));
}

DeathWatch::~DeathWatch()
{
    if (BaseCharacter* character = m_Character.Get())
    {
        Kitbase::EventHandler::Unsubscribe(character->Owner(), CharacterEvents::OnCharacterDeath, DeathAction(this));
    }
}

void DeathWatch::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    if (!m_Time)
    {
        m_Time = Engine::Time::GetClock().NowPrecise() - m_Start;
    }
}

} // namespace App
