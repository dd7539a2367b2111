#pragma once
// The course of a swing timed by the animator's two push events: the hit lands at the push point,
// the swing ends on the frame after the end point. The push and the bat each run one.

#include "kitbase/Events/Action.h"

class Ability;

namespace Engine
{
class SceneObject;
} // namespace Engine

class PushSwing
{
public:
    // An interrupted animation (the swinger knocked over mid-swing) never reaches its end point;
    // the swing must not stay on and keep the character from falling for the rest of the match.
    static constexpr float MaxSeconds = 2.0f;

    // A fall or a height change waits for the swing; a fall or a jump ends it.
    static bool BlocksStart(Ability* startingAbility);
    static bool IsStoppedBy(Ability* activeAbility);

    // Subscribes (add) or unsubscribes the owner's handlers of the push point and the end point
    // on object. The handlers stay for the whole life of the ability, so a swing subscribes nothing.
    void Listen(Engine::SceneObject* object, bool add, const Kitbase::Action<>& pushPoint,
                const Kitbase::Action<>& endPoint);

    // At the ability's start: waits for this swing's push point.
    void Begin();
    // At the push point: calls hit() once per swing while the ability is active.
    template <class Hit> void OnPushPoint(bool active, Hit&& hit)
    {
        if (!active || !m_WaitForHit)
        {
            return;
        }
        m_WaitForHit = false;
        hit();
        m_WaitForComplete = true;
    }
    void OnEndPoint(bool active);
    // Each frame: whether the swing is over, by its end point or by the time limit.
    bool IsOver() const;
    // At the ability's stop: later event points belong to no swing.
    void End();

private:
    bool m_WaitForHit = false;
    bool m_WaitForComplete = false;
    // Frame on which a completed swing stops; -1 while none is due.
    int m_StopFrame = -1;
    float m_StartTime = 0.0f;
    bool m_Subscribed = false;
};
