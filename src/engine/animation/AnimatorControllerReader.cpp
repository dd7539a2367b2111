/*
 * Reads a controller from JSON in one pass. Read creates an empty controller and a reader around
 * it, then fills in parameters, clips and layers in that order, because names in the later parts
 * are resolved to indices or clip pointers through the controller built so far. Problems go to the
 * shared load context and reading carries on with the next piece where it can, so one load can
 * report several; Read hands back the controller either way. Within a layer, states come before
 * the default state and the transitions that name them.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include "engine/resources/AssetLoadContext.h"

#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
using json = nlohmann::json;

// Clips and transitions last at most an hour; rotations are unit quaternions.
constexpr double MaxSeconds = 3600.0;
constexpr AssetLoadContext::Range Unit{-1.0, 1.0};

std::optional<AnimatorParameterType> ParameterType(std::string_view kind)
{
    if (kind == "float")
        return AnimatorParameterType::Float;
    if (kind == "int")
        return AnimatorParameterType::Int;
    if (kind == "bool")
        return AnimatorParameterType::Bool;
    if (kind == "trigger")
        return AnimatorParameterType::Trigger;
    return std::nullopt;
}

struct ModeName
{
    std::string_view Name;
    AnimatorConditionMode Mode;
};

// ReadCondition scans this table by name. A new mode needs a row here and a case in ModeFits, or
// no file can use it.
constexpr ModeName Modes[] = {
    {"equals", AnimatorConditionMode::Equals}, {"notEquals", AnimatorConditionMode::NotEquals},
    {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
    {"true", AnimatorConditionMode::True}, {"false", AnimatorConditionMode::False},
    {"trigger", AnimatorConditionMode::Trigger},
};

// Decides which parameter kinds a mode can test: a float takes greater and less but not equals, an
// int takes all four comparisons.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type)
{
    switch (mode)
    {
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEquals:
        return type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    case AnimatorConditionMode::True:
    case AnimatorConditionMode::False:
        return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Trigger:
        return type == AnimatorParameterType::Trigger;
    }
    return false;
}
} // namespace

// Accepts two shapes: a layers array, or a single layer written straight into the root object,
// which then serves as layer 0. The shape decides which fields are allowed, so the two cannot be
// mixed: states beside layers is not on the list.
std::unique_ptr<AnimatorController> AnimatorControllerReader::Read(const json& body, AssetLoadContext& ctx)
{
    auto controller = std::make_unique<AnimatorController>();
    AnimatorControllerReader reader(*controller, ctx);
    const bool layered = ctx.Has(body, "layers");
    if (layered)
    {
        ctx.RejectUnknownFields(body, {"type", "parameters", "clips", "layers"});
    }
    else
    {
        ctx.RejectUnknownFields(body, {"type", "parameters", "clips", "name", "weight", "defaultState", "states",
                                       "transitions", "anyState"});
    }
    // Order matters: conditions and blends look up parameters, and states look up clips, so both
    // must be in the controller before the first layer is read.
    reader.ReadParameters(ctx.Array(body, "parameters"));
    reader.ReadClips(ctx.Object(body, "clips"));
    if (layered)
    {
        const json& layers = ctx.RequiredArray(body, "layers");
        for (size_t i = 0; i < layers.size(); ++i)
        {
            reader.ReadLayer(layers[i], static_cast<int>(i));
        }
    }
    else
    {
        reader.ReadLayer(body, 0);
    }
    return controller;
}

void AnimatorControllerReader::ReadParameters(const json& list)
{
    for (const json& def : list)
    {
        m_Ctx.RejectUnknownFields(def, {"name", "kind", "default"});
        std::string name = m_Ctx.RequiredString(def, "name");
        const std::string kind = m_Ctx.RequiredString(def, "kind");
        const auto type = ParameterType(kind);
        if (!type)
        {
            m_Ctx.Error(def, "kind", "expected float, int, bool or trigger, not \"" + kind + "\"");
            continue;
        }
        // The default is stored as a float whatever the kind: true becomes 1, an int 3 becomes
        // 3.0, and a trigger stays at 0 because its default is not read.
        float value = 0.0f;
        if (*type == AnimatorParameterType::Bool)
        {
            value = m_Ctx.Bool(def, "default", false) ? 1.0f : 0.0f;
        }
        else if (*type == AnimatorParameterType::Int)
        {
            value = static_cast<float>(m_Ctx.Int(def, "default", 0));
        }
        else if (*type == AnimatorParameterType::Float)
        {
            value = m_Ctx.Float(def, "default", 0.0f);
        }
        if (m_Controller.FindParameter(name) >= 0)
        {
            m_Ctx.Error(def, "name", "parameter \"" + name + "\" is declared twice");
            continue;
        }
        m_Controller.AddParameter(std::move(name), *type, value);
    }
}

void AnimatorControllerReader::ReadClips(const json& clips)
{
    for (auto it = clips.begin(); it != clips.end(); ++it)
    {
        ReadClip(it.key(), it.value());
    }
}

void AnimatorControllerReader::ReadClip(const std::string& name, const json& def)
{
    m_Ctx.RejectUnknownFields(def, {"length", "loop", "tracks", "rootVelocity", "rootKeys"});
    const float length = m_Ctx.RequiredFloat(def, "length", {0.001, MaxSeconds});
    auto clip = std::make_unique<AnimationClip>(name, length, m_Ctx.Bool(def, "loop", false));
    const json& tracks = m_Ctx.Object(def, "tracks");
    for (auto it = tracks.begin(); it != tracks.end(); ++it)
    {
        const auto bone = HumanBoneFromName(it.key());
        if (!bone)
        {
            m_Ctx.Error(tracks, it.key(), "not a human bone name");
            continue;
        }
        for (const json& key : m_Ctx.Array(tracks, it.key()))
        {
            m_Ctx.RejectUnknownFields(key, {"time", "euler", "rotation"});
            const float time = m_Ctx.RequiredFloat(key, "time", {0.0, MaxSeconds});
            // A rotation takes precedence, so an euler value in the same key is accepted but not
            // used.
            if (m_Ctx.Has(key, "rotation"))
            {
                const json& q = m_Ctx.Array(key, "rotation");
                if (q.size() != 4)
                {
                    m_Ctx.Error(key, "rotation", "expected [w, x, y, z]");
                    continue;
                }
                clip->AddKey(*bone, time,
                             glm::quat(m_Ctx.FloatValue(q[0], Unit), m_Ctx.FloatValue(q[1], Unit),
                                       m_Ctx.FloatValue(q[2], Unit), m_Ctx.FloatValue(q[3], Unit)));
            }
            else
            {
                clip->AddEulerKey(*bone, time, m_Ctx.RequiredVec3(key, "euler"));
            }
        }
    }
    clip->SetRootVelocity(m_Ctx.Vec3(def, "rootVelocity", glm::vec3(0.0f)));
    for (const json& key : m_Ctx.Array(def, "rootKeys"))
    {
        m_Ctx.RejectUnknownFields(key, {"time", "position"});
        clip->AddRootKey(m_Ctx.RequiredFloat(key, "time", {0.0, MaxSeconds}), m_Ctx.RequiredVec3(key, "position"));
    }
    // Handed over once complete. A clip named like a built-in one hides it for this controller, as
    // FindClip searches the controller's own clips first.
    m_Controller.AddClip(std::move(clip));
}

void AnimatorControllerReader::ReadLayer(const json& def, int layer)
{
    // Read has already checked the root against a longer list. Checking it again here would turn
    // down parameters and clips, which belong to the root and not to a layer. The test is by
    // address, so def must be the very object that Root returns.
    if (&def != &m_Ctx.Root())
    {
        m_Ctx.RejectUnknownFields(def, {"name", "weight", "defaultState", "states", "transitions", "anyState"});
    }
    m_Controller.AddLayer(m_Ctx.String(def, "name", layer == 0 ? "Base" : "Layer" + std::to_string(layer)),
                          m_Ctx.Float(def, "weight", 1.0f, {0.0, 1.0}));
    const json& states = m_Ctx.RequiredArray(def, "states");
    // All states go in before the default and the transitions are looked up, so a transition may
    // name a state written later in the list.
    for (const json& state : states)
    {
        ReadState(state, layer);
    }
    if (m_Ctx.Has(def, "defaultState"))
    {
        const std::string name = m_Ctx.String(def, "defaultState", "");
        const int index = m_Controller.FindState(name, layer);
        if (index < 0)
        {
            m_Ctx.Error(def, "defaultState", "no state named \"" + name + "\"");
        }
        // After an unknown name the index is -1, and max turns that into state 0, so a negative
        // default is not stored.
        m_Controller.Layer(layer).DefaultState = std::max(index, 0);
    }
    for (const json& transition : m_Ctx.Array(def, "anyState"))
    {
        ReadTransition(transition, layer, true);
    }
    for (const json& transition : m_Ctx.Array(def, "transitions"))
    {
        ReadTransition(transition, layer, false);
    }
}

void AnimatorControllerReader::ReadState(const json& def, int layer)
{
    m_Ctx.RejectUnknownFields(def, {"name", "clip", "blend", "speed", "events"});
    AnimatorState state;
    state.Name = m_Ctx.RequiredString(def, "name");
    state.Speed = m_Ctx.Float(def, "speed", 1.0f, {-100.0, 100.0});
    if (m_Controller.FindState(state.Name, layer) >= 0)
    {
        // Reading goes on after a duplicate, so the rest of the definition is checked as well;
        // lookups by name keep finding the first one.
        m_Ctx.Error(def, "name", "state \"" + state.Name + "\" is declared twice");
    }
    // A blend replaces the clip: with both fields present, the clip field is not read.
    if (m_Ctx.Has(def, "blend"))
    {
        ReadBlend(m_Ctx.Object(def, "blend"), state);
    }
    else
    {
        state.Clip = Clip(def, "clip");
    }
    for (const json& event : m_Ctx.Array(def, "events"))
    {
        m_Ctx.RejectUnknownFields(event, {"name", "time"});
        // A normalized time: 0 is the state's start, 1 its end.
        const float time = m_Ctx.RequiredFloat(event, "time", {0.0, 1.0});
        state.Events.push_back(AnimatorEvent{m_Ctx.RequiredString(event, "name"), time});
    }
    m_Controller.AddState(std::move(state), layer);
}

// Both blend types use BlendX; a 2D blend adds BlendY. The type also decides what places a motion:
// a threshold on one axis, or an x, y position.
void AnimatorControllerReader::ReadBlend(const json& def, AnimatorState& state)
{
    m_Ctx.RejectUnknownFields(def, {"type", "parameter", "parameters", "motions"});
    const std::string type = m_Ctx.RequiredString(def, "type");
    if (type == "1D")
    {
        state.Blend = AnimatorBlendType::Simple1D;
        // Indexing a const json object with an absent key is undefined, hence the contains test;
        // the null value used instead is no string, so FloatParameter looks up an empty name.
        state.BlendX = FloatParameter(def, def.contains("parameter") ? def["parameter"] : json());
    }
    else if (type == "2D")
    {
        state.Blend = AnimatorBlendType::Cartesian2D;
        const json& names = m_Ctx.RequiredArray(def, "parameters");
        if (names.size() != 2)
        {
            m_Ctx.Error(def, "parameters", "expected two float parameter names");
        }
        else
        {
            state.BlendX = FloatParameter(def, names[0]);
            state.BlendY = FloatParameter(def, names[1]);
        }
    }
    else
    {
        m_Ctx.Error(def, "type", "expected \"1D\" or \"2D\", not \"" + type + "\"");
        return;
    }
    const json& motions = m_Ctx.RequiredArray(def, "motions");
    // 16 motions pass and 17 do not; the loop below still reads them all, so errors inside the
    // motions are reported too.
    if (motions.empty() || motions.size() > AnimatorController::MaxBlendMotions)
    {
        m_Ctx.Error(def, "motions", "a blend needs 1 to " + std::to_string(AnimatorController::MaxBlendMotions) +
                                        " motions");
    }
    for (const json& motion : motions)
    {
        m_Ctx.RejectUnknownFields(motion, {"clip", "threshold", "position"});
        AnimatorBlendMotion entry;
        entry.Clip = Clip(motion, "clip");
        if (state.Blend == AnimatorBlendType::Simple1D)
        {
            entry.Threshold = m_Ctx.RequiredFloat(motion, "threshold");
        }
        else
        {
            const json& at = m_Ctx.RequiredArray(motion, "position");
            if (at.size() == 2)
            {
                entry.Position = {m_Ctx.FloatValue(at[0]), m_Ctx.FloatValue(at[1])};
            }
            else
            {
                m_Ctx.Error(motion, "position", "expected [x, y]");
            }
        }
        state.Motions.push_back(entry);
    }
}

void AnimatorControllerReader::ReadTransition(const json& def, int layer, bool anyState)
{
    if (anyState)
    {
        m_Ctx.RejectUnknownFields(def, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    }
    else
    {
        m_Ctx.RejectUnknownFields(def, {"from", "to", "conditions", "exitTime", "duration"});
    }
    const std::string from = anyState ? std::string() : m_Ctx.RequiredString(def, "from");
    const std::string to = m_Ctx.RequiredString(def, "to");
    // Both names are checked before AddTransition, whose own handling of a missing state would
    // still add an entry. Returning here adds nothing to the layer.
    if (!anyState && m_Controller.FindState(from, layer) < 0)
    {
        m_Ctx.Error(def, "from", "no state named \"" + from + "\"");
        return;
    }
    if (m_Controller.FindState(to, layer) < 0)
    {
        m_Ctx.Error(def, "to", "no state named \"" + to + "\"");
        return;
    }
    // The reference stays valid to the end of this method, as only the transition's own condition
    // list grows after this point.
    AnimatorTransition& transition = m_Controller.AddTransition(from, to, layer);
    // Presence is what counts: an exitTime of 0 turns the flag on, while an absent field leaves it
    // off and stores 1.
    transition.HasExitTime = m_Ctx.Has(def, "exitTime");
    transition.ExitTime = m_Ctx.Float(def, "exitTime", 1.0f, {0.0, 1000.0});
    transition.Duration = m_Ctx.Float(def, "duration", 0.1f, {0.0, MaxSeconds});
    // Named transitions keep this false: the field is not in their allowed list, and the test
    // stops before reading it.
    transition.CanTransitionToSelf = anyState && m_Ctx.Bool(def, "canTransitionToSelf", false);
    for (const json& condition : m_Ctx.Array(def, "conditions"))
    {
        ReadCondition(condition, transition);
    }
}

// Resolves the parameter to its index and the mode name to its enum value. An error leaves this
// condition out but keeps the transition. For a float parameter at index 2, mode greater and value
// 0.5 are stored as 2, Greater, 0.5; a bool or trigger condition stores 0 as its value.
void AnimatorControllerReader::ReadCondition(const json& def, AnimatorTransition& transition)
{
    m_Ctx.RejectUnknownFields(def, {"parameter", "mode", "value"});
    const std::string name = m_Ctx.RequiredString(def, "parameter");
    const std::string modeName = m_Ctx.RequiredString(def, "mode");
    const int parameter = m_Controller.FindParameter(name);
    if (parameter < 0)
    {
        m_Ctx.Error(def, "parameter", "no parameter named \"" + name + "\"");
        return;
    }
    const ModeName* mode = nullptr;
    for (const ModeName& candidate : Modes)
    {
        if (candidate.Name == modeName)
        {
            mode = &candidate;
        }
    }
    const AnimatorParameterType type = m_Controller.Parameters()[parameter].Type;
    if (!mode || !ModeFits(mode->Mode, type))
    {
        m_Ctx.Error(def, "mode", "\"" + modeName + "\" does not apply to parameter \"" + name + "\"");
        return;
    }
    const bool needsValue = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    const float value = needsValue ? m_Ctx.RequiredFloat(def, "value") : 0.0f;
    transition.Conditions.push_back(AnimatorCondition{parameter, mode->Mode, value});
}

const AnimationClip* AnimatorControllerReader::Clip(const json& obj, std::string_view field)
{
    const std::string name = m_Ctx.RequiredString(obj, field);
    const AnimationClip* clip = m_Controller.FindClip(name);
    // An empty name is not reported here. The null result is passed back and ends up in the state
    // or motion as its clip.
    if (!clip && !name.empty())
    {
        m_Ctx.Error(obj, field, "no clip named \"" + name + "\"");
    }
    return clip;
}

// A value that is not a string is treated as an empty name. On failure -1 goes back, and ReadBlend
// stores it as the blend's index.
int AnimatorControllerReader::FloatParameter(const json& obj, const json& nameValue)
{
    const std::string name = nameValue.is_string() ? nameValue.get<std::string>() : std::string();
    const int index = m_Controller.FindParameter(name);
    if (index < 0 || m_Controller.Parameters()[index].Type != AnimatorParameterType::Float)
    {
        m_Ctx.Error(obj, "parameter", "blends need a float parameter, not \"" + name + "\"");
        return -1;
    }
    return index;
}

} // namespace Engine
