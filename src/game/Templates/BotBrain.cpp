/*
 * Assembles a bot's decision making on a scene object from BotBrainSettings and the bot's
 * CharacterTuning. Build adds the navigation agent, the character and the steering wrapper, then
 * one component for each configured behaviour. Pointers to those components go, with their
 * weights, into two lists: all behaviours, and those allowed after a push. LavaNpcAgent receives
 * both lists with its timers and power-up weights, and the name and chat bubble are attached last,
 * at heights taken from the same tuning.
 */
#include "game/Templates/BotBrain.h"

#include "controller/AI/NavMeshAgentMovement.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "framework/AI/AntiStackAI.h"
#include "framework/AI/ChattingAI.h"
#include "framework/AI/CrouchAI.h"
#include "framework/AI/DefaultAI.h"
#include "framework/AI/FollowCharacterAI.h"
#include "framework/AI/IdleAI.h"
#include "framework/AI/JumpAI.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Chatting/ChatBubbleHolder.h"
#include "framework/Nicknames/NpcNickname.h"
#include "game/AI/LavaDefaultAIWrapper.h"
#include "game/AI/LavaNpcAgent.h"
#include "game/AI/PushCharacterAI.h"
#include "game/Templates/BotBrainSettings.h"
#include "game/Templates/CharacterTuning.h"

#include <string>
#include <vector>

namespace
{

using namespace Framework::AI;

// A plain copy of both ends, so the min <= max order that BotBrainSettings::Load checks still
// holds for the agent's setters.
Kitbase::FloatMinMax ToRange(const BotBrainSettings::Range& range)
{
    return {range.Min, range.Max};
}

// Maps a configured type name to its component and returns a pointer to the one now on root. The
// names must match BehaviourTypes in BotBrainSettings.cpp: a name accepted there without a branch
// here becomes a DefaultAI.
BaseAI* AddBehaviour(Engine::SceneObject& root, const std::string& type)
{
    if (type == "JumpAI")
    {
        return &root.AddComponent<JumpAI>();
    }
    if (type == "CrouchAI")
    {
        return &root.AddComponent<CrouchAI>();
    }
    if (type == "IdleAI")
    {
        return &root.AddComponent<IdleAI>();
    }
    if (type == "PushCharacterAI")
    {
        return &root.AddComponent<PushCharacterAI>();
    }
    if (type == "FollowCharacterAI")
    {
        return &root.AddComponent<FollowCharacterAI>();
    }
    // "DefaultAI" has no branch of its own and arrives here too.
    return &root.AddComponent<DefaultAI>();
}

void AddNavigation(Engine::SceneObject& root, const BotBrainSettings& settings)
{
    settings.ConfigureAgent(root.AddComponent<Engine::NavMeshAgent>(), CharacterTuning::Find(CharacterTuning::BotPath));
}

} // namespace

void BotBrain::Build(Engine::SceneObject& root)
{
    const BotBrainSettings& settings = BotBrainSettings::Find();
    AddNavigation(root, settings);
    auto& character = root.AddComponent<Framework::Character::FrameworkCharacter>();
    root.AddComponent<LavaDefaultAIWrapper>();

    // The second list is a subset of the first and points at the same components. With the
    // built-in settings each list holds one entry, the same DefaultAI with weight 1.
    std::vector<AITypeData> types;
    std::vector<AITypeData> pushed;
    for (const BotBrainSettings::Behaviour& behaviour : settings.Behaviours)
    {
        BaseAI* ai = AddBehaviour(root, behaviour.Type);
        // The cast gives null for every other behaviour, so the push options reach only the
        // pushing one.
        if (auto* push = dynamic_cast<PushCharacterAI*>(ai))
        {
            push->SetCanPushPlayer(settings.PushCanPushPlayer);
            push->SetPushOneTime(settings.PushOneTime);
        }
        ai->SetCheckStack(behaviour.CheckStack);
        ai->SetStoppingDistance(settings.StoppingDistance);
        types.emplace_back(behaviour.Type, ai, behaviour.Weight);
        // Adds one entry per matching name, with the same weight as in the full list. A behaviour
        // that is not named here can still be chosen normally but is absent from the pushed list.
        for (const std::string& name : settings.PushedBehaviours)
        {
            if (name == behaviour.Type)
            {
                pushed.emplace_back(behaviour.Type, ai, behaviour.Weight);
            }
        }
    }
    // These two are added outside the loop and enter neither list, so they carry no weight and
    // cannot be configured as behaviours.
    root.AddComponent<AntiStackAI>().SetStoppingDistance(settings.StoppingDistance);
    root.AddComponent<ChattingAI>().SetCheckStack(false);

    LavaNpcAgent& agent = root.AddComponent<LavaNpcAgent>();
    agent.SetStartAfkTime(ToRange(settings.StartAfkTime));
    agent.SetChangeAITypeTime(ToRange(settings.ChangeAITypeTime));
    agent.SetStackMaxDistance(settings.StackMaxDistance);
    agent.SetStackCheckFrequency(settings.StackCheckFrequency);
    agent.SetWanderDistance(ToRange(settings.WanderDistance));
    agent.SetPauseDuration(ToRange(settings.PauseDuration));
    agent.SetWanderRate(settings.WanderRate);
    agent.SetSwitchFinishMaxRadius(settings.SwitchFinishMaxRadius);
    // Both lists are moved away here, so anything that fills or reads them has to come before this
    // point.
    agent.SetAITypes(std::move(types));
    agent.SetPushedAITypes(std::move(pushed));
    std::vector<PowerUpAIData> powerUps;
    for (const BotBrainSettings::PowerUpWeight& powerUp : settings.PowerUps)
    {
        powerUps.emplace_back(powerUp.Kind, powerUp.Weight);
    }
    agent.SetPowerUps(std::move(powerUps));
    agent.SetPowerUpUseProbability(settings.PowerUpUseProbability);
    agent.SetPowerUpUseRate(ToRange(settings.PowerUpUseRate));

    const CharacterTuning& tuning = CharacterTuning::Find(CharacterTuning::BotPath);
    // Measured from the capsule's height so the label follows the body's size: a height of 1.8
    // would put it at 2.25.
    Framework::NpcNickname::Attach(root, character, tuning.CapsuleHeight + 0.45f);
    Framework::Chatting::ChatBubbleHolder::Attach(root, tuning.CapsuleHeight + Framework::Chatting::ChatBubbleHolder::AboveHead);
}
