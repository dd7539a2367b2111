#pragma once
// The designer values of the bots' minds, kept in content/Characters/BotBrain.json (type
// "BotBrain"): the behaviour lists and their weights, the agent's timers, the lava wander, and the
// navigation agent the bots plan with.

#include "engine/resources/Asset.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class CharacterTuning;

namespace Engine
{
class AssetLoadContext;
class NavMeshAgent;
} // namespace Engine

class BotBrainSettings : public Engine::Asset
{
public:
    static constexpr const char* Path = "Characters/BotBrain";

    struct Range
    {
        float Min = 0.0f;
        float Max = 0.0f;
    };
    struct Behaviour
    {
        // One of "DefaultAI", "JumpAI", "CrouchAI", "IdleAI", "FollowCharacterAI", "PushCharacterAI".
        std::string Type;
        float Weight = 1.0f;
        bool CheckStack = true;
    };

    Range StartAfkTime{0.1f, 3.5f};
    Range ChangeAITypeTime{1.0f, 10.0f};
    std::vector<Behaviour> Behaviours{{"DefaultAI", 1.0f, true}};
    // Types (also in Behaviours) chosen from after a push.
    std::vector<std::string> PushedBehaviours{"DefaultAI"};
    struct PowerUpWeight
    {
        // A power-up kind's type name ("Game.PowerUps.Shield").
        std::string Kind;
        float Weight = 1.0f;
    };
    // What the bots' power-up rolls choose from.
    std::vector<PowerUpWeight> PowerUps;
    float PowerUpUseProbability = 0.5f;
    Range PowerUpUseRate{5.0f, 10.0f};
    // The pushing behaviour: whether it may chase the player, and whether one push ends it.
    bool PushCanPushPlayer = false;
    bool PushOneTime = false;
    float StackMaxDistance = 0.2f;
    float StackCheckFrequency = 1.0f;
    Range WanderDistance{1.0f, 3.0f};
    Range PauseDuration{0.1f, 1.0f};
    float WanderRate = 2.0f;
    float SwitchFinishMaxRadius = 10.0f;
    float StoppingDistance = 0.3f;
    float AgentSpeed = 8.0f;
    float AgentAcceleration = 40.0f;
    float AgentStoppingDistance = 0.5f;
    float RotationSpeed = 10.0f;
    std::string ManualOffMeshLinkName = "Climb";
    // Reach of the jump and drop links generated along the navigation mesh's edges; a test measures
    // a sprinting jump with the shipped tuning and checks these stay within it.
    float JumpLinkDistance = 2.2f;
    float JumpLinkUp = 0.6f;
    float DropLinkHeight = 3.0f;

    // The settings in the current runtime's resources, or the built-in values.
    static const BotBrainSettings& Find();
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

    // Gives a planner the body of the character it plans for and the bots' speed and braking.
    void ConfigureAgent(Engine::NavMeshAgent& agent, const CharacterTuning& body) const;
};
