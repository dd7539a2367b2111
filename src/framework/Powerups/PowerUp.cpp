/*
 * Keeps a power-up's running state: a start records the time and sets the active flag, a stop
 * clears the flag and puts the time back to -1.
 */
#include "framework/Powerups/PowerUp.h"

#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"

namespace Framework::Powerups
{

void PowerUp::Initialize(Framework::Character::FrameworkCharacter& character)
{
    m_FrameworkCharacter = &character;
}

void PowerUp::OnPowerUpStart()
{
    m_StartTime = Engine::Time::Now();
    m_IsActive = true;
}

void PowerUp::OnPowerUpStop()
{
    m_StartTime = -1.0f;
    m_IsActive = false;
}

} // namespace Framework::Powerups
