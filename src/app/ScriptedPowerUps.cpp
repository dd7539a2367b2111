/*
 * Checks the schedule on each update and tries to start each power-up once its game time has come,
 * one attempt per entry.
 */
#include "app/ScriptedPowerUps.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Powerups/PowerUp.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

namespace App
{

void ScriptedPowerUps::OnUpdate()
{
    // The schedule arrives after the component is added, so the flags are sized here; existing
    // ones keep their value.
    m_Done.resize(m_PowerUps.size(), false);
    auto* character = GetComponent<Framework::Character::FrameworkCharacter>();
    for (size_t i = 0; i < m_PowerUps.size() && character; ++i)
    {
        if (m_Done[i] || Engine::Time::Now() < m_PowerUps[i].At)
        {
            continue;
        }
        // Marked before the attempt, so a missing or refused power-up is logged once and not
        // retried.
        m_Done[i] = true;
        const auto* kind =
            Kitbase::TypeEnumRegistry<Framework::Powerups::PowerUp>::Find("Game.PowerUps." + m_PowerUps[i].Kind);
        Framework::Powerups::PowerUp* powerUp = kind ? character->GetPowerUp(kind->Type()) : nullptr;
        if (!powerUp)
        {
            Engine::Log::Warning("--powerup: the player has no " + m_PowerUps[i].Kind + " power-up");
            continue;
        }
        // One already active counts as done.
        if (!powerUp->IsActive() && !character->TryStartPowerUp(powerUp))
        {
            Engine::Log::Info("--powerup: " + m_PowerUps[i].Kind + " could not start now");
        }
    }
}

} // namespace App
