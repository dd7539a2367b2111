/*
 * Reads, checks and hands out the values that shape the bots' behaviour and navigation. Load
 * starts from the header's defaults and overwrites them field by field, recording problems in the
 * load context and carrying on, so one pass can report several mistakes. Behaviours are read
 * before pushedBehaviours because the second list is checked against the first. Find returns the
 * loaded asset or the defaults, and ConfigureAgent applies the navigation part to an agent
 * together with a character's body size.
 */
#include "game/Templates/BotBrainSettings.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Powerups/PowerUp.h"
#include "game/Templates/CharacterTuning.h"
#include "kitbase/Utils/TypeEnumRegistry.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace
{

// The accepted behaviour names. A new one also needs a branch in AddBehaviour in BotBrain.cpp, a
// larger array size and a mention in the error text in Load.
constexpr std::array<const char*, 6> BehaviourTypes{"DefaultAI", "JumpAI", "CrouchAI", "IdleAI", "FollowCharacterAI",
                                                  "PushCharacterAI"};

bool IsBehaviourType(const std::string& type)
{
    // Since type is a std::string, this compares the characters and not the pointers.
    return std::find(BehaviourTypes.begin(), BehaviourTypes.end(), type) != BehaviourTypes.end();
}

// Reads a [min, max] pair, and gives back either the whole pair or the whole default, never a mix.
// With limits 0 to 60 and default {0.1, 3.5}, [1, 5] is taken, while [5, 2] records an error and
// yields {0.1, 3.5}.
BotBrainSettings::Range ReadRange(const nlohmann::json& body, const char* field, BotBrainSettings::Range def,
                                  float low, float high, Engine::AssetLoadContext& ctx)
{
    if (!ctx.Has(body, field))
    {
        return def;
    }
    const nlohmann::json& value = ctx.Array(body, field);
    // Must come before the indexing below, because reading past the end of a const JSON array is
    // undefined.
    if (value.size() != 2)
    {
        ctx.Error(body, field, "must be [min, max]");
        return def;
    }
    const Engine::AssetLoadContext::Range allowed{low, high};
    // FloatValue returns only a number, so a failure shows up as a longer error list. Comparing
    // the count before and after catches a bad value at either end.
    const size_t errors = ctx.Errors().size();
    const BotBrainSettings::Range range{ctx.FloatValue(value[0], allowed), ctx.FloatValue(value[1], allowed)};
    if (ctx.Errors().size() != errors)
    {
        return def;
    }
    // Equal ends are allowed: [2, 2] fixes the value at 2.
    if (range.Min > range.Max)
    {
        ctx.Error(body, field, "must be [min, max] with min <= max");
        return def;
    }
    return range;
}

float ReadBounded(const nlohmann::json& body, const char* field, float def, float low, float high,
                  Engine::AssetLoadContext& ctx)
{
    return ctx.Float(body, field, def, {low, high});
}

} // namespace

// Size comes from the character's tuning, so the planner and the capsule agree, while speed and
// braking come from these settings. AgentStoppingDistance is separate from StoppingDistance, which
// BotBrain::Build gives to the behaviours.
void BotBrainSettings::ConfigureAgent(Engine::NavMeshAgent& agent, const CharacterTuning& body) const
{
    agent.SetRadius(body.CapsuleRadius);
    agent.SetHeight(body.CapsuleHeight);
    agent.SetSpeed(AgentSpeed);
    agent.SetAcceleration(AgentAcceleration);
    agent.SetStoppingDistance(AgentStoppingDistance);
}

const BotBrainSettings& BotBrainSettings::Find()
{
    // The defaults list one DefaultAI, so a bot built without the asset still has a behaviour.
    static const BotBrainSettings defaults;
    const BotBrainSettings* found = Engine::Runtime::Current().GetResources().Load<BotBrainSettings>(Path);
    return found ? *found : defaults;
}

std::unique_ptr<Engine::Asset> BotBrainSettings::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "startAfkTime", "changeAITypeTime", "behaviours", "pushedBehaviours",
                                   "stackMaxDistance", "stackCheckFrequency", "wanderDistance", "pauseDuration",
                                   "wanderRate", "switchFinishMaxRadius", "stoppingDistance", "agentSpeed",
                                   "agentAcceleration", "agentStoppingDistance", "rotationSpeed",
                                   "manualOffMeshLinkName", "jumpLinkDistance", "jumpLinkUp", "dropLinkHeight", "powerUps",
                                   "powerUpUseProbability", "powerUpUseRate", "pushCanPushPlayer", "pushOneTime"});
    auto settings = std::make_unique<BotBrainSettings>();
    BotBrainSettings& s = *settings;
    s.StartAfkTime = ReadRange(body, "startAfkTime", s.StartAfkTime, 0.0f, 60.0f, ctx);
    // The lower limit is above zero, so the file cannot ask for a change of behaviour with no time
    // in between.
    s.ChangeAITypeTime = ReadRange(body, "changeAITypeTime", s.ChangeAITypeTime, 0.02f, 600.0f, ctx);
    if (ctx.Has(body, "behaviours"))
    {
        // A list in the file replaces the built-in DefaultAI, which must be listed again if it is
        // still wanted.
        s.Behaviours.clear();
        for (const nlohmann::json& entry : ctx.Array(body, "behaviours"))
        {
            ctx.RejectUnknownFields(entry, {"type", "weight", "checkStack"});
            // Counted after the unknown-field check, so only a problem with type, weight or
            // checkStack drops the entry.
            const size_t errors = ctx.Errors().size();
            Behaviour behaviour{ctx.RequiredString(entry, "type"), ctx.Float(entry, "weight", 1.0f, {0.0, 1000.0}),
                                ctx.Bool(entry, "checkStack", true)};
            if (ctx.Errors().size() != errors)
            {
                continue;
            }
            // Checks the name first, then looks for a repeat. Of two entries with the same type
            // the first stays with its weight and the second is reported, which keeps Build to one
            // component per listed type.
            if (!IsBehaviourType(behaviour.Type))
            {
                ctx.Error(entry, "type", "must be one of DefaultAI, JumpAI, CrouchAI, IdleAI, FollowCharacterAI, PushCharacterAI");
            }
            else if (std::any_of(s.Behaviours.begin(), s.Behaviours.end(),
                                 [&](const Behaviour& b) { return b.Type == behaviour.Type; }))
            {
                ctx.Error(entry, "type", "is listed twice");
            }
            else
            {
                s.Behaviours.push_back(std::move(behaviour));
            }
        }
        // Also reached when the array had entries but every one was turned down.
        if (s.Behaviours.empty())
        {
            ctx.Error(body, "behaviours", "must list at least one behaviour");
        }
    }
    // Needs the final Behaviours list, so it has to stay below that block. If "behaviours" lists
    // only JumpAI, naming "DefaultAI" here is an error, as the default entry has been cleared.
    if (ctx.Has(body, "pushedBehaviours"))
    {
        s.PushedBehaviours.clear();
        for (const nlohmann::json& entry : ctx.Array(body, "pushedBehaviours"))
        {
            std::string type = ctx.StringValue(entry);
            if (std::none_of(s.Behaviours.begin(), s.Behaviours.end(), [&](const Behaviour& b) { return b.Type == type; }))
            {
                // Quotes at most 40 characters of the name to keep the message short; a shorter
                // name is quoted whole. The error is tied to body because the entry is a plain
                // string without fields.
                ctx.Error(body, "pushedBehaviours", "'" + type.substr(0, 40) + "' is not one of the behaviours");
                continue;
            }
            s.PushedBehaviours.push_back(std::move(type));
        }
    }
    if (ctx.Has(body, "powerUps"))
    {
        // Nothing is cleared first, because PowerUps starts empty in a new object. Unlike
        // behaviours, repeated kinds are all kept, each with its own weight.
        for (const nlohmann::json& entry : ctx.Array(body, "powerUps"))
        {
            // The reads below look up keys, so anything but an object is reported and skipped
            // here.
            if (!entry.is_object())
            {
                ctx.Error(body, "powerUps", "every entry is an object with a kind and a weight");
                continue;
            }
            ctx.RejectUnknownFields(entry, {"kind", "weight"});
            const size_t errors = ctx.Errors().size();
            PowerUpWeight powerUp{ctx.RequiredString(entry, "kind"), ctx.Float(entry, "weight", 1.0f, {0.0, 1000.0})};
            if (ctx.Errors().size() != errors)
            {
                continue;
            }
            // Kinds are looked up by type name in the registry, so a kind must be registered
            // before these settings load or its entry is turned down.
            if (!Kitbase::TypeEnumRegistry<Framework::Powerups::PowerUp>::Find(powerUp.Kind))
            {
                ctx.Error(entry, "kind", "'" + powerUp.Kind.substr(0, 40) + "' is not a power-up kind");
                continue;
            }
            s.PowerUps.push_back(std::move(powerUp));
        }
    }
    // A probability, hence the limits 0 and 1, both of which are allowed.
    s.PowerUpUseProbability = ReadBounded(body, "powerUpUseProbability", s.PowerUpUseProbability, 0.0f, 1.0f, ctx);
    s.PowerUpUseRate = ReadRange(body, "powerUpUseRate", s.PowerUpUseRate, 0.1f, 600.0f, ctx);
    s.PushCanPushPlayer = ctx.Bool(body, "pushCanPushPlayer", s.PushCanPushPlayer);
    s.PushOneTime = ctx.Bool(body, "pushOneTime", s.PushOneTime);
    s.StackMaxDistance = ReadBounded(body, "stackMaxDistance", s.StackMaxDistance, 0.0f, 10.0f, ctx);
    s.StackCheckFrequency = ReadBounded(body, "stackCheckFrequency", s.StackCheckFrequency, 0.1f, 60.0f, ctx);
    s.WanderDistance = ReadRange(body, "wanderDistance", s.WanderDistance, 0.0f, 50.0f, ctx);
    s.PauseDuration = ReadRange(body, "pauseDuration", s.PauseDuration, 0.0f, 60.0f, ctx);
    s.WanderRate = ReadBounded(body, "wanderRate", s.WanderRate, 0.0f, 100.0f, ctx);
    s.SwitchFinishMaxRadius = ReadBounded(body, "switchFinishMaxRadius", s.SwitchFinishMaxRadius, 0.0f, 1000.0f, ctx);
    s.StoppingDistance = ReadBounded(body, "stoppingDistance", s.StoppingDistance, 0.0f, 10.0f, ctx);
    s.AgentSpeed = ReadBounded(body, "agentSpeed", s.AgentSpeed, 0.1f, 100.0f, ctx);
    s.AgentAcceleration = ReadBounded(body, "agentAcceleration", s.AgentAcceleration, 0.1f, 1000.0f, ctx);
    s.AgentStoppingDistance = ReadBounded(body, "agentStoppingDistance", s.AgentStoppingDistance, 0.0f, 10.0f, ctx);
    s.RotationSpeed = ReadBounded(body, "rotationSpeed", s.RotationSpeed, 0.0f, 50.0f, ctx);
    s.ManualOffMeshLinkName = ctx.String(body, "manualOffMeshLinkName", s.ManualOffMeshLinkName);
    s.JumpLinkDistance = ReadBounded(body, "jumpLinkDistance", s.JumpLinkDistance, 0.0f, 20.0f, ctx);
    s.JumpLinkUp = ReadBounded(body, "jumpLinkUp", s.JumpLinkUp, 0.0f, 10.0f, ctx);
    s.DropLinkHeight = ReadBounded(body, "dropLinkHeight", s.DropLinkHeight, 0.0f, 50.0f, ctx);
    // Returned even when errors were recorded; the caller learns of them through ctx.
    return settings;
}
