/*
 * Runs a bot by keeping one current behaviour and swapping it over time. OnCreate finds the
 * components and switches the behaviours off, OnMatchStarted takes the mode and schedules the
 * delayed start, and Initialize passes the mode on and enters the first behaviour. From then on
 * OnUpdate works two independent timers, one for power-ups and one for a new weighted choice.
 * Behaviours call back into SetAIType and SetRandomType, so the current one can change during its
 * own update. Death of the bot or of the player freezes everything.
 */
#include "framework/AI/FrameworkNpcAgent.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "framework/AI/AntiStackAI.h"
#include "framework/AI/BaseAI.h"
#include "framework/AI/ChattingAI.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/FrameworkMode.h"
#include "framework/Powerups/PowerUp.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Scheduling/Scheduler.h"
#include "kitbase/Utils/Probability.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

namespace Framework::AI
{

namespace
{
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;
} // namespace

float FrameworkNpcAgent::Now() const
{
    return Engine::Time::Now();
}

Framework::AI::AntiStackAI* FrameworkNpcAgent::AntiStackAI() const
{
    // Gives null when the component is absent.
    return dynamic_cast<Framework::AI::AntiStackAI*>(m_AntiStackAI.Get());
}

Framework::AI::ChattingAI* FrameworkNpcAgent::ChattingAI() const
{
    return dynamic_cast<Framework::AI::ChattingAI*>(m_ChattingAI.Get());
}

::PlayerCharacter* FrameworkNpcAgent::Player() const
{
    return PlayerCharacter::Local();
}

void FrameworkNpcAgent::OnCreate()
{
    m_Character = GetComponent<NpcCharacter>();
    m_NavigationAgent = GetComponent<Engine::NavMeshAgent>();
    m_AntiStackAI = GetComponent<Framework::AI::AntiStackAI>();
    m_ChattingAI = GetComponent<Framework::AI::ChattingAI>();
    m_FrameworkCharacter = GetComponent<Framework::Character::FrameworkCharacter>();
    for (const AITypeData& type : m_AITypes)
    {
        if (BaseAI* ai = type.AI())
        {
            // Keeps the listed behaviours from stepping on their own before one is chosen.
            ai->SetEnabled(false);
        }
    }
    // No mode yet: the match's comes with Initialize.
    InitializeBehaviour(m_AntiStackAI.Get());
    InitializeBehaviour(m_ChattingAI.Get());
    SetListeners(true);
}

void FrameworkNpcAgent::OnDestroy()
{
    SetListeners(false);
    // This subscription sits on the player's object, not on the bot's, so SetListeners does not
    // cover it. The remembered player is used because the local player may be a different one by
    // now.
    if (PlayerCharacter* player = m_PlayerSubscribed.Get())
    {
        Kitbase::EventHandler::Unsubscribe(player->Owner(), CharacterEvents::OnCharacterDeath,
                                           DeathAction::Bind(this, &FrameworkNpcAgent::OnPlayerDeath));
    }
}

// One set of bindings serves both directions; a listener added to one branch needs its counterpart
// in the other.
void FrameworkNpcAgent::SetListeners(bool add)
{
    using Kitbase::Action;
    using Kitbase::EventHandler;
    auto started = Action<>::Bind(this, &FrameworkNpcAgent::OnMatchStartedEvent);
    auto paused = Action<bool>::Bind(this, &FrameworkNpcAgent::OnMatchPaused);
    auto finished = Action<GameFinish>::Bind(this, &FrameworkNpcAgent::OnGameFinished);
    auto death = DeathAction::Bind(this, &FrameworkNpcAgent::OnCharacterDeath);
    if (add)
    {
        EventHandler::Subscribe(Events::OnMatchStarted, started);
        EventHandler::Subscribe(Events::OnMatchPaused, paused);
        EventHandler::Subscribe(Events::OnGameFinished, finished);
        EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterDeath, death);
    }
    else
    {
        EventHandler::Unsubscribe(Events::OnMatchStarted, started);
        EventHandler::Unsubscribe(Events::OnMatchPaused, paused);
        EventHandler::Unsubscribe(Events::OnGameFinished, finished);
        EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterDeath, death);
    }
}

void FrameworkNpcAgent::OnMatchStarted()
{
    const FrameworkManager* manager = FrameworkManager::Instance();
    const GameMatch* match = manager ? manager->CurrentMatch() : nullptr;
    // Without a match, or with a mode of another kind, m_Mode keeps its former value.
    if (match)
    {
        if (auto* mode = dynamic_cast<FrameworkMode*>(match->Mode()))
        {
            m_Mode = mode;
        }
    }
    // The bound call does nothing once this agent is gone.
    Kitbase::Scheduler::Schedule(m_StartAfkTime.GetRandom(),
                                 Kitbase::Action<>::Bind(this, &FrameworkNpcAgent::InitializeWhenDue));
    // The m_PlayerSubscribed test prevents a second subscription when another match starts with
    // the same agent.
    if (PlayerCharacter* player = Player(); player && !m_PlayerSubscribed)
    {
        m_PlayerSubscribed = player;
        Kitbase::EventHandler::Subscribe(player->Owner(), CharacterEvents::OnCharacterDeath,
                                         DeathAction::Bind(this, &FrameworkNpcAgent::OnPlayerDeath));
    }
}

void FrameworkNpcAgent::InitializeBehaviour(BaseAI* ai)
{
    if (ai)
    {
        // Disabled after its setup, so a behaviour ends up off whatever state it was in; SetAIType
        // is what turns one on.
        ai->Initialize(this, m_Mode.Get());
        ai->SetEnabled(false);
    }
}

void FrameworkNpcAgent::Initialize()
{
    for (const AITypeData& type : m_AITypes)
    {
        InitializeBehaviour(type.AI());
    }
    // The unsticking and chatting behaviours get the match's mode too, so an unsticking bot keeps
    // steering and jumping instead of standing where it got stuck.
    InitializeBehaviour(m_ChattingAI.Get());
    InitializeBehaviour(m_AntiStackAI.Get());
    // Starts the change timer together with the first behaviour, so that one gets a full random
    // delay before the first swap.
    m_LastTimeChange = Now();
    m_ChangeDelay = m_ChangeAITypeTime.GetRandom();
    // The first behaviour is always the list's first entry, whatever the weights; an empty list
    // leaves the bot standing.
    SetAIType(m_AITypes.empty() ? nullptr : m_AITypes.front().AI());
    // Until this is set, OnUpdate neither uses power-ups nor changes behaviour.
    m_IsInitialized = true;
}

// The old behaviour is disabled and stopped before the new one starts, so what its OnStop does,
// such as posting a chat line, comes first. Passing the current behaviour restarts it, and null
// leaves the bot without one. The change timer is not touched, so a behaviour set from outside
// lasts only until the running delay ends.
void FrameworkNpcAgent::SetAIType(BaseAI* type)
{
    if (BaseAI* current = m_CurrentAI.Get())
    {
        current->SetEnabled(false);
        current->OnStop();
        m_CurrentAI = nullptr;
    }
    m_CurrentAI = type;
    if (type)
    {
        type->OnStart();
        type->SetEnabled(true);
    }
}

void FrameworkNpcAgent::SetRandomType()
{
    ChangeAIType(m_AITypes);
}

void FrameworkNpcAgent::ChangeAIType(const std::vector<AITypeData>& types)
{
    // When nothing can be chosen the current behaviour stays.
    if (const AITypeData* chosen = Kitbase::Probability::GetWeighted(types))
    {
        SetAIType(chosen->AI());
    }
    // Restarted in either case, so a failed choice is not repeated on every update.
    m_LastTimeChange = Now();
    m_ChangeDelay = m_ChangeAITypeTime.GetRandom();
}

void FrameworkNpcAgent::OnUpdate()
{
    const NpcCharacter* character = m_Character.Get();
    const CharacterHealth* health = character ? character->Health() : nullptr;
    // A bot that is waiting to start, or is dead, does nothing here.
    if (!m_IsInitialized || !health || !health->IsAlive())
    {
        return;
    }
    if (Now() > m_LastTimeUsePowerUp + m_PowerUpUseDelay)
    {
        UsePowerUp();
    }
    // Changed at 10 with a delay of 5, the behaviour is swapped on the first update past 15.
    if (Now() > m_LastTimeChange + m_ChangeDelay)
    {
        SetRandomType();
    }
}

void FrameworkNpcAgent::UsePowerUp()
{
    // The timer restarts before the roll, so a failed attempt also waits for the next delay.
    m_LastTimeUsePowerUp = Now();
    m_PowerUpUseDelay = m_PowerUpUseRate.GetRandom();
    // A roll above the probability gives up: with a probability of 0.3, a roll of 0.5 ends here
    // and one of 0.2 goes on.
    if (Engine::Runtime::Current().GetRandom().Value() > m_PowerUpUseProbability)
    {
        return;
    }
    const PowerUpAIData* chosen = Kitbase::Probability::GetWeighted(m_PowerUps);
    if (!chosen)
    {
        return;
    }
    Framework::Character::FrameworkCharacter* character = m_FrameworkCharacter.Get();
    // The chosen entry names only a kind; the registry turns it into the type by which the
    // character's own power-up is found. An unknown kind or a missing character ends in null.
    const Kitbase::TypeKind<Powerups::PowerUp>* kind =
        Kitbase::TypeEnumRegistry<Powerups::PowerUp>::Find(chosen->PowerUp());
    Powerups::PowerUp* powerUp = character && kind ? character->GetPowerUp(kind->Type()) : nullptr;
    // A power-up already running is not started again.
    if (!powerUp || powerUp->IsActive())
    {
        return;
    }
    character->TryStartPowerUp(powerUp);
}

// Disables the current behaviour without calling its OnStop, so a bot that dies while chatting
// posts nothing. m_CurrentAI stays set, and a later SetAIType would still stop it properly.
void FrameworkNpcAgent::Freeze()
{
    if (BaseAI* current = m_CurrentAI.Get())
    {
        current->SetEnabled(false);
    }
    EnableOrDisable(false);
}

void FrameworkNpcAgent::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    Freeze();
}

// The player's death stops this bot as well, even if it is still alive.
void FrameworkNpcAgent::OnPlayerDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    Freeze();
}

void FrameworkNpcAgent::EnableOrDisable(bool enable)
{
    // The stop flag is changed only while the agent is on the navigation mesh.
    if (Engine::NavMeshAgent* agent = m_NavigationAgent.Get(); agent && agent->IsOnNavMesh())
    {
        agent->SetIsStopped(!enable);
    }
    SetEnabled(enable);
    const NpcCharacter* character = m_Character.Get();
    const CharacterLocomotion* locomotion = character ? character->CharacterLocomotion() : nullptr;
    if (Engine::RigidBody* body = locomotion ? locomotion->Rigidbody() : nullptr)
    {
        // A kinematic body is not moved by forces or gravity, so a disabled bot is not pushed
        // about.
        body->SetKinematic(!enable);
    }
}

} // namespace Framework::AI
