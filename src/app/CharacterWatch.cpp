#include "app/CharacterWatch.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/device/SystemLanguage.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <cmath>

namespace App
{

namespace
{
Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*> DeathAction(CharacterWatch* watch)
{
    return Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(watch, &CharacterWatch::OnCharacterDeath,
                                                                            "OnCharacterDeath");
}

glm::vec3 PositionOf(const BaseCharacter& character)
{
    const CharacterLocomotion* locomotion = character.CharacterLocomotion();
    return locomotion ? locomotion->Position() : character.GetTransform().Position();
}
} // namespace

CharacterWatch::CharacterWatch(BaseCharacter& character, double start, std::vector<glm::vec3> finishPoints)
    : m_Character(&character), m_Actor(character.ActorId()), m_Start(start), m_FinishPoints(std::move(finishPoints))
{
    m_Who = m_Actor == 0 ? "player" : "bot" + std::to_string(m_Actor);
    if (const auto* framework = character.GetComponent<Framework::Character::FrameworkCharacter>())
    {
        m_Name = framework->FakeNickname().Nickname();
        m_Language = std::string(Engine::LanguageName(framework->FakeNickname().Language()));
    }
    m_SpawnHeight = PositionOf(character).y;
    Kitbase::EventHandler::Subscribe(character.Owner(), CharacterEvents::OnCharacterDeath, DeathAction(this));
}

CharacterWatch::~CharacterWatch()
{
    if (BaseCharacter* character = m_Character.Get())
    {
        Kitbase::EventHandler::Unsubscribe(character->Owner(), CharacterEvents::OnCharacterDeath, DeathAction(this));
    }
}

void CharacterWatch::Sample(double now)
{
    const BaseCharacter* character = m_Character.Get();
    if (!character || m_DiedAt)
    {
        return;
    }
    const glm::vec3 position = PositionOf(*character);
    m_MaxHeight = std::max(m_MaxHeight, position.y - m_SpawnHeight);
    if (m_FinishedAt)
    {
        return;
    }
    for (const glm::vec3& point : m_FinishPoints)
    {
        const float dx = position.x - point.x;
        const float dz = position.z - point.z;
        if (dx * dx + dz * dz <= FinishReach * FinishReach && std::abs(position.y - point.y) <= FinishHeightReach)
        {
            m_FinishedAt = now - m_Start;
            return;
        }
    }
}

void CharacterWatch::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    if (!m_DiedAt)
    {
        m_DiedAt = Engine::Time::GetClock().NowPrecise() - m_Start;
    }
}

} // namespace App
