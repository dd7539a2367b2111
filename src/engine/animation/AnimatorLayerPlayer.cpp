/*
 * Each frame Update first looks for a transition to start, unless a cross-fade is already running,
 * then advances the current state and, during a fade, the incoming one as well. Both go through
 * Advance, which turns seconds into normalized time and yields events, root travel and a pose, and
 * the fade mixes the two results. Playback refers to states by index, while m_Transition and the
 * collected events are pointers into the layer. The layer's vectors must therefore stay unchanged
 * while these are in use, and Reset has to run before the first Update.
 */
#include "engine/animation/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// A frame longer than this many loops of a state raises only the events of the last ones.
constexpr int MaxLoopsPerFrame = 8;
} // namespace

void AnimatorLayerPlayer::Reset(const AnimatorLayer& layer)
{
    m_Current = Playback{};
    m_Next = Playback{};
    m_Transition = nullptr;
    m_TransitionElapsed = 0.0f;
    if (!layer.States.empty())
    {
        // A DefaultState of 7 in a layer of 3 states becomes 2. With no states the index stays -1,
        // which makes Update return early.
        m_Current.State = std::clamp(layer.DefaultState, 0, static_cast<int>(layer.States.size()) - 1);
    }
}

void AnimatorLayerPlayer::Update(const AnimatorLayer& layer, std::span<AnimatorValue> values, float dt,
                                 std::vector<const AnimatorEvent*>& events, AnimationPose& pose,
                                 glm::vec3& rootDelta)
{
    rootDelta = glm::vec3(0.0f);
    if (m_Current.State < 0 || m_Current.State >= static_cast<int>(layer.States.size()))
    {
        return;
    }
    // A running fade can't be interrupted, because transitions are looked for only when none is
    // active. Exit times are tested against the time reached in the previous frame.
    if (!m_Transition)
    {
        TryStartTransition(layer, values);
    }
    Advance(layer, m_Current, values, dt, events, pose, rootDelta);
    if (!m_Transition)
    {
        return;
    }
    AnimationPose nextPose;
    glm::vec3 nextDelta(0.0f);
    Advance(layer, m_Next, values, dt, events, nextPose, nextDelta);
    m_TransitionElapsed += dt;
    // Duration is above zero here, since TryStartTransition switches at once otherwise. This
    // frame's dt already counts, so a 0.2 s fade at dt 0.05 starts at 0.25.
    const float blend = std::min(1.0f, m_TransitionElapsed / m_Transition->Duration);
    pose.BlendTowards(nextPose, blend);
    // Root travel is mixed by the same factor as the pose: deltas of 1 and 3 at blend 0.25 give
    // 1.5.
    rootDelta += (nextDelta - rootDelta) * blend;
    if (blend >= 1.0f)
    {
        // The incoming state keeps the time it reached during the fade, and its cleared Fresh flag
        // stops events at time 0 from firing again.
        m_Current = m_Next;
        m_Transition = nullptr;
    }
}

void AnimatorLayerPlayer::TryStartTransition(const AnimatorLayer& layer, std::span<AnimatorValue> values)
{
    // The first transition that passes every test wins, so the order of the list is its priority.
    for (const AnimatorTransition& transition : layer.Transitions)
    {
        const bool any = transition.From == AnimatorTransition::AnyState;
        if (!any && transition.From != m_Current.State)
        {
            continue;
        }
        if (any && transition.To == m_Current.State && !transition.CanTransitionToSelf)
        {
            continue;
        }
        // Time is not wrapped, so an exit time of 0.75 is also met at 2.1, without waiting for
        // 2.75.
        if (transition.HasExitTime && m_Current.Time < transition.ExitTime)
        {
            continue;
        }
        if (!Holds(transition, values))
        {
            continue;
        }
        // Triggers are cleared only once all conditions hold, so a transition that fails leaves
        // them set for others. Holds has already checked the parameter indices used here.
        for (const AnimatorCondition& condition : transition.Conditions)
        {
            if (condition.Mode == AnimatorConditionMode::Trigger)
            {
                values[condition.Parameter].Bool = false;
            }
        }
        if (transition.To < 0 || transition.To >= static_cast<int>(layer.States.size()))
        {
            return;
        }
        if (transition.Duration <= 0.0f)
        {
            m_Current = Playback{transition.To, 0.0f, true};
            return;
        }
        m_Next = Playback{transition.To, 0.0f, true};
        m_Transition = &transition;
        m_TransitionElapsed = 0.0f;
        return;
    }
}

// A transition without conditions holds, leaving the exit time as its only gate. Nothing is
// consumed here, and a parameter index out of range makes it fail.
bool AnimatorLayerPlayer::Holds(const AnimatorTransition& transition, std::span<const AnimatorValue> values) const
{
    for (const AnimatorCondition& condition : transition.Conditions)
    {
        if (condition.Parameter < 0 || condition.Parameter >= static_cast<int>(values.size()))
        {
            return false;
        }
        const AnimatorValue& value = values[condition.Parameter];
        bool holds = false;
        switch (condition.Mode)
        {
        case AnimatorConditionMode::Equals:
            holds = value.Int == static_cast<int>(condition.Threshold);
            break;
        case AnimatorConditionMode::NotEquals:
            holds = value.Int != static_cast<int>(condition.Threshold);
            break;
        case AnimatorConditionMode::Greater:
            // Ints and floats share the comparison: each parameter keeps both views of its value.
            holds = value.Float > condition.Threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value.Float < condition.Threshold;
            break;
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::Trigger:
            holds = value.Bool;
            break;
        case AnimatorConditionMode::False:
            holds = !value.Bool;
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

void AnimatorLayerPlayer::Advance(const AnimatorLayer& layer, Playback& playback,
                                  std::span<const AnimatorValue> values, float dt,
                                  std::vector<const AnimatorEvent*>& events, AnimationPose& pose,
                                  glm::vec3& rootDelta)
{
    const AnimatorState& state = layer.States[playback.State];
    const AnimatorStateMotion motion(state, values);
    const float length = motion.Length();
    const float from = playback.Time;
    // With dt 0.1, speed 2 and length 0.5, time moves by 0.4. A negative speed counts as 0, and a
    // state of zero length stands still, which also avoids dividing by zero.
    const float to = length > 0.0f ? from + dt * std::max(state.Speed, 0.0f) / length : from;
    CollectEvents(state, from, to, playback.Fresh, events);
    rootDelta = motion.RootDelta(from, to);
    motion.Sample(to, pose);
    playback.Time = to;
    playback.Fresh = false;
}

void AnimatorLayerPlayer::CollectEvents(const AnimatorState& state, float from, float to, bool includeFrom,
                                        std::vector<const AnimatorEvent*>& events)
{
    if (state.Events.empty())
    {
        return;
    }
    // The start is excluded and the end included, so an event at 0.5 fires in the frame that ends
    // at 0.5 and not again in the next. Only a fresh state includes its start, or an event at 0
    // would be missed.
    auto passed = [&](float at) { return (at > from || (includeFrom && at >= from)) && at <= to; };
    if (!state.Loops())
    {
        for (const AnimatorEvent& event : state.Events)
        {
            if (passed(event.Time))
            {
                events.push_back(&event);
            }
        }
        return;
    }
    const int last = static_cast<int>(std::floor(to));
    // Going from 0.9 to 2.2 checks loops 0 to 2, so an event at 0.1 fires at 1.1 and 2.1. Going
    // from 0.5 to 20.3 checks only loops 13 to 20.
    const int first = std::max(static_cast<int>(std::floor(from)), last - MaxLoopsPerFrame + 1);
    for (int loop = first; loop <= last; ++loop)
    {
        for (const AnimatorEvent& event : state.Events)
        {
            if (passed(static_cast<float>(loop) + event.Time))
            {
                events.push_back(&event);
            }
        }
    }
}

} // namespace Engine
