/*
 * Records what happens to one character during a match, with times counted from the match's start.
 * Two paths feed it: Sample is called with the current time and reads the position for height and
 * finish, while events raised on the character's owner report death, power-ups and pushes as they
 * happen. A death ends the sampling, so no height or finish is taken after it.
 */
#include "app/CharacterWatch.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "engine/core/TypeName.h"
#include "engine/device/SystemLanguage.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Powerups/PowerUp.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace App
{

namespace
{
// The constructor and the destructor both use these builders, so that each unsubscribed action
// matches the one subscribed.
Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*> DeathAction(CharacterWatch* watch)
{
    return Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(watch, &CharacterWatch::OnCharacterDeath,
                                                                            "OnCharacterDeath");
}

Kitbase::Action<Framework::Powerups::PowerUp*, bool> PowerUpAction(CharacterWatch* watch)
{
    return Kitbase::Action<Framework::Powerups::PowerUp*, bool>::Bind(watch, &CharacterWatch::OnPowerUpStartStop,
                                                                       "OnPowerUpStartStop");
}

Kitbase::Action<bool> PushedAction(CharacterWatch* watch)
{
    return Kitbase::Action<bool>::Bind(watch, &CharacterWatch::OnCharacterStartStopPushed, "OnCharacterStartStopPushed");
}

glm::vec3 PositionOf(const BaseCharacter& character)
{
    // The locomotion's position is preferred; the transform serves characters without one.
    const CharacterLocomotion* locomotion = character.CharacterLocomotion();
    return locomotion ? locomotion->Position() : character.GetTransform().Position();
}
} // namespace

CharacterWatch::CharacterWatch(BaseCharacter& character, double start, std::vector<glm::vec3> finishPoints)
    : m_Character(&character), m_Actor(character.ActorId()), m_Start(start), m_FinishPoints(std::move(finishPoints))
{
    m_Who = WhoOf(m_Actor);
    // Without this component the name and language stay empty.
    if (const auto* framework = character.GetComponent<Framework::Character::FrameworkCharacter>())
    {
        m_Name = framework->FakeNickname().Nickname();
        m_Language = std::string(Engine::LanguageName(framework->FakeNickname().Language()));
    }
    // The base for the height climbed, so the watch has to be made while the character still
    // stands at its spawn point.
    m_SpawnHeight = PositionOf(character).y;
    Kitbase::EventHandler::Subscribe(character.Owner(), CharacterEvents::OnCharacterDeath, DeathAction(this));
    Kitbase::EventHandler::Subscribe(character.Owner(), Events::OnPowerUpStartStop, PowerUpAction(this));
    Kitbase::EventHandler::Subscribe(character.Owner(), Events::OnCharacterStartStopPushed, PushedAction(this));
}

std::string CharacterWatch::WhoOf(int actor)
{
    return actor == 0 ? "player" : "bot" + std::to_string(actor);
}

CharacterWatch::~CharacterWatch()
{
    // The character may be gone before its watch; then there is no owner left to unsubscribe from.
    if (BaseCharacter* character = m_Character.Get())
    {
        Kitbase::EventHandler::Unsubscribe(character->Owner(), CharacterEvents::OnCharacterDeath, DeathAction(this));
        Kitbase::EventHandler::Unsubscribe(character->Owner(), Events::OnPowerUpStartStop, PowerUpAction(this));
        Kitbase::EventHandler::Unsubscribe(character->Owner(), Events::OnCharacterStartStopPushed, PushedAction(this));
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
    // Starts at 0, so a character that only goes down reports 0. It is updated before the finish
    // test because climbing still counts after finishing.
    m_MaxHeight = std::max(m_MaxHeight, position.y - m_SpawnHeight);
    if (m_FinishedAt)
    {
        return;
    }
    for (const glm::vec3& point : m_FinishPoints)
    {
        const float dx = position.x - point.x;
        const float dz = position.z - point.z;
        // Compares squares to spare a root: 0.9 and 1.0 off give 1.81, within 1.5 squared, 2.25.
        // At 1.2 above the point the height test still refuses it.
        if (dx * dx + dz * dz <= FinishReach * FinishReach && std::abs(position.y - point.y) <= FinishHeightReach)
        {
            m_FinishedAt = now - m_Start;
            return;
        }
    }
}

void CharacterWatch::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    // Only the first death counts; a repeated event leaves its time alone.
    if (!m_DiedAt)
    {
        m_DiedAt = Engine::Time::GetClock().NowPrecise() - m_Start;
    }
}

void CharacterWatch::OnPowerUpStartStop(Framework::Powerups::PowerUp* powerUp, bool isStart)
{
    if (!isStart || !powerUp)
    {
        return;
    }
    std::string kind = Engine::ReadableTypeName(typeid(*powerUp));
    // Keeps what follows the last dot. Without a dot, rfind gives npos, adding 1 wraps to 0 and
    // the whole name stays.
    kind = kind.substr(kind.rfind('.') + 1);
    m_PowerUps.push_back({std::move(kind), Engine::Time::GetClock().NowPrecise() - m_Start});
}

void CharacterWatch::OnCharacterStartStopPushed(bool isStarted)
{
    const BaseCharacter* character = m_Character.Get();
    // Each step passes null along, so a missing character, ability set or ability ends in the one
    // test below.
    const CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    const PushableCharacter* pushable = abilities ? abilities->GetAbility<PushableCharacter>() : nullptr;
    if (!isStarted || !pushable)
    {
        return;
    }
    const BaseCharacter* from = pushable->PushFrom();
    // The pusher is read while the event is handled; a push without one is listed as "unknown".
    m_KnockedOver.push_back({from ? WhoOf(from->ActorId()) : "unknown", Engine::Time::GetClock().NowPrecise() - m_Start});
}

} // namespace App
