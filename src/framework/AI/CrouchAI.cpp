/*
 * Adds a timed crouch to the default steering. Initialize finds the crouch ability, OnStart starts
 * the timer, UpdateAI toggles the ability when the delay has passed, and OnStop asks for it to
 * end.
 */
#include "framework/AI/CrouchAI.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/NpcCharacter.h"

namespace Framework::AI
{

void CrouchAI::Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode)
{
    DefaultAI::Initialize(agent, mode);
    const NpcCharacter* character = Character();
    const CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    m_CrouchAbility = abilities ? abilities->GetAbility<HeightChange>() : nullptr;
}

void CrouchAI::OnStart()
{
    DefaultAI::OnStart();
    // Counting from now makes the bot wait one random delay before its first crouch.
    m_LastTimeUse = Now();
    m_Delay = m_Frequency.GetRandom();
}

void CrouchAI::OnStop()
{
    DefaultAI::OnStop();
    NpcCharacter* character = Character();
    if (CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr)
    {
        abilities->TryStopAbility(m_CrouchAbility, true);
    }
}

void CrouchAI::UpdateAI()
{
    DefaultAI::UpdateAI();
    NpcCharacter* character = Character();
    CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    // Steering has already run above, so a bot without the ability still moves.
    if (!abilities || !m_CrouchAbility || !(Now() > m_LastTimeUse + m_Delay))
    {
        return;
    }
    const bool toggled = m_CrouchAbility->IsActive() ? abilities->TryStopAbility(m_CrouchAbility)
                                                     : abilities->TryStartAbility(m_CrouchAbility);
    // A refused toggle leaves the timer alone, so it is tried again on the next update.
    if (toggled)
    {
        m_LastTimeUse = Now();
        m_Delay *= m_Frequency.GetRandom();
    }
}

} // namespace Framework::AI
