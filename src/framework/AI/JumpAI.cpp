/*
 * Adds timed jumps to the default steering: the ability is looked up once in Initialize, OnStart
 * draws the first wait, and UpdateAI tries the jump once that wait has passed.
 */
#include "framework/AI/JumpAI.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/NpcCharacter.h"

namespace Framework::AI
{

void JumpAI::Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode)
{
    DefaultAI::Initialize(agent, mode);
    const NpcCharacter* character = Character();
    const CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    m_JumpAbility = abilities ? abilities->GetAbility<::Jump>() : nullptr;
}

void JumpAI::OnStart()
{
    DefaultAI::OnStart();
    m_LastTimeUse = Now();
    m_Delay = m_Frequency.GetRandom();
}

void JumpAI::UpdateAI()
{
    DefaultAI::UpdateAI();
    if (!(Now() > m_LastTimeUse + m_Delay))
    {
        return;
    }
    NpcCharacter* character = Character();
    CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    if (abilities && abilities->TryStartAbility(m_JumpAbility))
    {
        // A refused jump leaves time and wait untouched, so the next update tries again. With
        // draws of 1.5 and then 1.4, the second wait is 2.1 seconds.
        m_LastTimeUse = Now();
        m_Delay *= m_Frequency.GetRandom();
    }
}

} // namespace Framework::AI
