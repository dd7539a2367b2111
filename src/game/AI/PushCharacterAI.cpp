/*
 * Follows a character and pushes the one that the push ability's CanPush returns. The base class
 * does the chase, CanStartFollowCharacter narrows whom it may chase, and UpdateAI tries a push at
 * intervals. After a push the bot either asks its agent for a random AI type or remembers the
 * victim and looks for someone else.
 */
#include "game/AI/PushCharacterAI.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "framework/AI/FrameworkNpcAgent.h"
#include "game/Character/Abilities/PushCharacter.h"

void PushCharacterAI::Initialize(Framework::AI::FrameworkNpcAgent* agent, Framework::FrameworkMode* mode)
{
    FollowCharacterAI::Initialize(agent, mode);
    const NpcCharacter* character = Character();
    const CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    m_PushAbility = abilities ? abilities->GetAbility<PushCharacter>() : nullptr;
}

void PushCharacterAI::OnStart()
{
    // The search here still skips the character pushed last in the previous run.
    FollowCharacterAI::OnStart();
    // Starts the interval now, so the first push check waits a full CheckFrequency.
    m_LastTimeCheck = Now();
    if (m_PushAbility)
    {
        m_PushAbility->SetCanPushPlayer(m_CanPushPlayer);
    }
    m_LastPushedCharacter = nullptr;
}

bool PushCharacterAI::CanStartFollowCharacter(const BaseCharacter* character) const
{
    if (!m_CanPushPlayer && dynamic_cast<const PlayerCharacter*>(character))
    {
        return false;
    }
    if (character && character == m_LastPushedCharacter.Get())
    {
        return false;
    }
    return FollowCharacterAI::CanStartFollowCharacter(character);
}

void PushCharacterAI::UpdateAI()
{
    FollowCharacterAI::UpdateAI();
    if (Now() < m_LastTimeCheck + CheckFrequency)
    {
        return;
    }
    // Stamped before the push test, so a miss also waits out the interval; CheckFrequency is a
    // time gap, added to the last check.
    m_LastTimeCheck = Now();
    BaseCharacter* victim = nullptr;
    NpcCharacter* character = Character();
    CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    if (!m_PushAbility || !abilities || !m_PushAbility->CanPush(victim))
    {
        return;
    }
    abilities->TryStartAbility(m_PushAbility, false);
    if (m_PushOneTime)
    {
        if (Framework::AI::FrameworkNpcAgent* agent = Agent())
        {
            agent->SetRandomType();
        }
        return;
    }
    // Set before the search, so CanStartFollowCharacter turns down the one just pushed.
    m_LastPushedCharacter = victim;
    FindNewCharacter();
}
