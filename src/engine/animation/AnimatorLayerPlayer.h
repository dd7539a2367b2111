#pragma once
// Plays one layer of an animator controller: the current state and its time, transitions taken on
// parameters and exit times, cross-fades, the events a frame passes and the root travel it makes.

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateMotion.h"

#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Engine
{

class AnimatorLayerPlayer
{
public:
    // Starts over at the layer's default state.
    void Reset(const AnimatorLayer& layer);

    // One frame of dt seconds: takes at most one transition, advances the states, appends the events
    // passed (in time order) to events, writes the pose and the root travel (object frame).
    void Update(const AnimatorLayer& layer, std::span<AnimatorValue> values, float dt,
                std::vector<const AnimatorEvent*>& events, AnimationPose& pose, glm::vec3& rootDelta);

    int CurrentState() const { return m_Current.State; }
    float NormalizedTime() const { return m_Current.Time; }
    bool InTransition() const { return m_Transition != nullptr; }

private:
    struct Playback
    {
        int State = -1;
        float Time = 0.0f; // normalized, unbounded: 2.5 = halfway through the third loop
        bool Fresh = true; // not yet advanced: events at time 0 still to fire
    };

    void TryStartTransition(const AnimatorLayer& layer, std::span<AnimatorValue> values);
    bool Holds(const AnimatorTransition& transition, std::span<const AnimatorValue> values) const;
    void Advance(const AnimatorLayer& layer, Playback& playback, std::span<const AnimatorValue> values, float dt,
                 std::vector<const AnimatorEvent*>& events, AnimationPose& pose, glm::vec3& rootDelta);
    static void CollectEvents(const AnimatorState& state, float from, float to, bool includeFrom,
                              std::vector<const AnimatorEvent*>& events);

    Playback m_Current;
    Playback m_Next;
    const AnimatorTransition* m_Transition = nullptr;
    float m_TransitionElapsed = 0.0f;
};

} // namespace Engine
