#pragma once
// Evaluates every enabled animator once per frame in game time, in the order they were enabled. At
// time scale 0 (a zero delta) animators stand still: no poses, events or root motion.

#include "engine/runtime/FrameSystem.h"

#include <vector>

namespace Engine
{

class Animator;

class AnimationSystem : public FrameSystem
{
public:
    // The current runtime's animation system, added on first use.
    static AnimationSystem& Get();

    void Register(Animator& animator);
    void Unregister(Animator& animator);

    void OnAnimate(float deltaTime) override;

private:
    std::vector<Animator*> m_Animators;
    bool m_Evaluating = false;
    bool m_HasGaps = false;
};

} // namespace Engine
