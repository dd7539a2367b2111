/*
 * Builds an animator controller piece by piece and answers lookups in it. Transitions and
 * conditions store list indices instead of names, so states and parameters must be added before
 * whatever refers to them; no method here removes an entry, which keeps those indices valid.
 * Events stay sorted by time within a state, and any-state transitions stay ahead of the named
 * ones within a layer.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>

namespace Engine
{

// A clip decides alone; a blend follows its first motion, so the other motions' flags have no say.
// A blend with no motions, or with no clip in the first, does not loop.
bool AnimatorState::Loops() const
{
    if (Clip)
    {
        return Clip->Loop();
    }
    return !Motions.empty() && Motions.front().Clip && Motions.front().Clip->Loop();
}

void AnimatorController::RegisterContentType(Resources& res)
{
    res.RegisterType("AnimatorController", [](const nlohmann::json& body, AssetLoadContext& ctx) {
        return AnimatorControllerReader::Read(body, ctx);
    });
}

// The hash is taken before the name is moved away. A trigger's default is forced to 0, so it
// starts unset whatever the caller passes.
int AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue)
{
    AnimatorParameter parameter;
    parameter.Hash = Animator::StringToHash(name);
    parameter.Name = std::move(name);
    parameter.Type = type;
    parameter.Default = type == AnimatorParameterType::Trigger ? 0.0f : defaultValue;
    m_Parameters.push_back(std::move(parameter));
    return static_cast<int>(m_Parameters.size()) - 1;
}

int AnimatorController::FindParameter(int hash) const
{
    for (size_t i = 0; i < m_Parameters.size(); ++i)
    {
        if (m_Parameters[i].Hash == hash)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const
{
    return FindParameter(Animator::StringToHash(name));
}

int AnimatorController::AddLayer(std::string name, float weight)
{
    AnimatorLayer layer;
    layer.Name = std::move(name);
    layer.Weight = weight;
    m_Layers.push_back(std::move(layer));
    return static_cast<int>(m_Layers.size()) - 1;
}

int AnimatorController::AddState(AnimatorState state, int layer)
{
    // Creates the missing layers on the way: a state for layer 2 of an empty controller adds Base,
    // Layer1 and Layer2.
    while (static_cast<int>(m_Layers.size()) <= layer)
    {
        AddLayer(m_Layers.empty() ? "Base" : "Layer" + std::to_string(m_Layers.size()));
    }
    // Stable, so events at the same time keep the order they were given in. AddEvent's binary
    // search relies on this sorting.
    std::stable_sort(state.Events.begin(), state.Events.end(),
                     [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.Time < b.Time; });
    m_Layers[layer].States.push_back(std::move(state));
    return static_cast<int>(m_Layers[layer].States.size()) - 1;
}

int AnimatorController::AddClipState(std::string name, const AnimationClip* clip, float speed, int layer)
{
    AnimatorState state;
    state.Name = std::move(name);
    state.Clip = clip;
    state.Speed = speed;
    return AddState(std::move(state), layer);
}

int AnimatorController::FindState(std::string_view name, int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(m_Layers.size()))
    {
        return -1;
    }
    const std::vector<AnimatorState>& states = m_Layers[layer].States;
    for (size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].Name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorController::AddEvent(std::string_view state, std::string name, float normalizedTime, int layer)
{
    const int index = FindState(state, layer);
    if (index < 0)
    {
        Log::Error("AnimatorController: no state \"" + std::string(state) + "\" for event \"" + name + "\"");
        return;
    }
    std::vector<AnimatorEvent>& events = m_Layers[layer].States[index].Events;
    // Finds the first event later than the new one, so equal times keep the order added: 0.5 added
    // to 0.2, 0.5, 0.8 goes in at index 2.
    auto at = std::upper_bound(events.begin(), events.end(), normalizedTime,
                               [](float time, const AnimatorEvent& e) { return time < e.Time; });
    events.insert(at, AnimatorEvent{std::move(name), normalizedTime});
}

// The returned reference is for filling in conditions and timing straight away; the next
// transition added to this layer may move the list and leave it dangling.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to, int layer)
{
    AnimatorTransition transition;
    transition.From = from.empty() ? AnimatorTransition::AnyState : FindState(from, layer);
    transition.To = FindState(to, layer);
    if ((!from.empty() && transition.From < 0) || transition.To < 0)
    {
        Log::Error("AnimatorController: transition " + std::string(from) + " -> " + std::string(to) +
                   " names a missing state");
        transition.To = std::max(transition.To, 0);
    }
    std::vector<AnimatorTransition>& list = m_Layers[layer].Transitions;
    // Any-state transitions are checked first, so they sit at the front in the order added.
    if (transition.From == AnimatorTransition::AnyState)
    {
        // Finds the first named transition and inserts before it: with two any-state entries in
        // front, the new one lands at index 2.
        auto at = std::find_if(list.begin(), list.end(),
                               [](const AnimatorTransition& t) { return t.From != AnimatorTransition::AnyState; });
        return *list.insert(at, std::move(transition));
    }
    list.push_back(std::move(transition));
    return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to, int layer)
{
    return AddTransition("", to, layer);
}

// Stores the parameter's index, so the parameter has to be added first; an unknown name is logged
// and leaves -1 in the result.
AnimatorCondition AnimatorController::Condition(std::string_view parameter, AnimatorConditionMode mode,
                                                float threshold) const
{
    const int index = FindParameter(parameter);
    if (index < 0)
    {
        Log::Error("AnimatorController: no parameter \"" + std::string(parameter) + "\" for a condition");
    }
    return AnimatorCondition{index, mode, threshold};
}

const AnimationClip* AnimatorController::AddClip(std::unique_ptr<AnimationClip> clip)
{
    // Growing the list moves the owning pointers, not the clips, so addresses held by states stay
    // good.
    m_Clips.push_back(std::move(clip));
    return m_Clips.back().get();
}

const AnimationClip* AnimatorController::FindClip(std::string_view name) const
{
    for (const auto& clip : m_Clips)
    {
        if (clip->Name() == name)
        {
            return clip.get();
        }
    }
    return BuiltinClips::Find(name);
}

// The largest count in one state, not a total: states with 1, 4 and 2 events give 4.
int AnimatorController::MaxStateEvents() const
{
    size_t most = 0;
    for (const AnimatorLayer& layer : m_Layers)
    {
        for (const AnimatorState& state : layer.States)
        {
            most = std::max(most, state.Events.size());
        }
    }
    return static_cast<int>(most);
}

} // namespace Engine
