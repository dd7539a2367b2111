/*
 * Picks a living character of the current match on start and then steers towards it on each
 * update. CanFollowCharacter serves both the search and the later checks on the target, and when
 * either finds nobody to follow the agent is asked for another behaviour.
 */
#include "framework/AI/FollowCharacterAI.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/math/Math.h"
#include "framework/AI/FrameworkNpcAgent.h"
#include "framework/Core/FrameworkManager.h"

#include <limits>

namespace Framework::AI
{

namespace
{
// Same fallback as BaseAI::Position, so both ends of a distance are measured alike.
glm::vec3 PositionOf(const BaseCharacter& character)
{
    const CharacterLocomotion* locomotion = character.CharacterLocomotion();
    return locomotion ? locomotion->Position() : character.GetTransform().Position();
}
} // namespace

void FollowCharacterAI::OnStart()
{
    BaseAI::OnStart();
    FindNewCharacter();
}

void FollowCharacterAI::FindNewCharacter()
{
    BaseCharacter* found = nullptr;
    if (TryFindCharacter(found))
    {
        m_FollowCharacter = found;
    }
    else if (FrameworkNpcAgent* agent = Agent())
    {
        agent->SetRandomType();
    }
}

bool FollowCharacterAI::TryFindCharacter(BaseCharacter*& found) const
{
    // Cleared first, so the caller gets null on every failing path.
    found = nullptr;
    const FrameworkManager* manager = FrameworkManager::Instance();
    const GameMatch* match = manager ? manager->CurrentMatch() : nullptr;
    if (!match)
    {
        return false;
    }
    const glm::vec3 position = Position();
    float best = std::numeric_limits<float>::infinity();
    for (const Engine::Ref<BaseCharacter>& candidate : match->Characters())
    {
        const BaseCharacter* character = candidate.Get();
        if (!character || !CanStartFollowCharacter(character))
        {
            continue;
        }
        const float distance = Engine::Math::SqrMagnitude(PositionOf(*character) - position);
        // Both sides are squared: with a radius of 10 the bound is 100, so of characters 6 and 8
        // away (36 and 64) the first is taken. The radius itself is included, and on a tie the
        // earlier one in the list stays.
        if (distance <= m_MaxSearchRadius * m_MaxSearchRadius && distance < best)
        {
            best = distance;
            found = candidate.Get();
        }
    }
    return found != nullptr;
}

bool FollowCharacterAI::CanFollowCharacter(const BaseCharacter* character) const
{
    const CharacterHealth* health = character ? character->Health() : nullptr;
    // The bot's own character is ruled out, or it would be its own nearest target at distance 0.
    return character && character != Character() && health && health->IsAlive();
}

bool FollowCharacterAI::CanStartFollowCharacter(const BaseCharacter* character) const
{
    return CanFollowCharacter(character);
}

bool FollowCharacterAI::CanUpdateAI() const
{
    // With no target held, UpdateAI is skipped, and the stuck check inside it too.
    return BaseAI::CanUpdateAI() && m_FollowCharacter;
}

void FollowCharacterAI::UpdateAI()
{
    RunStackCheck();
    BaseCharacter* target = m_FollowCharacter.Get();
    // Checked on each update because the target can die after it was chosen; the return below
    // keeps a bot that has just been handed over from getting a destination here.
    if (!CanFollowCharacter(target))
    {
        if (FrameworkNpcAgent* agent = Agent())
        {
            agent->SetRandomType();
        }
        return;
    }
    // Set again on each update, since the target moves.
    SetDestination(PositionOf(*target));
    NpcCharacter* character = Character();
    CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    ::SpeedChange* sprint = SpeedChange();
    // Starts the sprint only while it is inactive, so a sprint that ended is taken up again.
    if (abilities && sprint && !sprint->IsActive())
    {
        abilities->TryStartAbility(sprint);
    }
}

} // namespace Framework::AI
