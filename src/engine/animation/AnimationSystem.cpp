#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace Engine
{

AnimationSystem& AnimationSystem::Get()
{
    Runtime& runtime = Runtime::Current();
    if (AnimationSystem* system = runtime.GetSystem<AnimationSystem>())
    {
        return *system;
    }
    return runtime.AddSystem<AnimationSystem>();
}

void AnimationSystem::Register(Animator& animator)
{
    if (std::find(m_Animators.begin(), m_Animators.end(), &animator) == m_Animators.end())
    {
        m_Animators.push_back(&animator);
    }
}

void AnimationSystem::Unregister(Animator& animator)
{
    auto found = std::find(m_Animators.begin(), m_Animators.end(), &animator);
    if (found == m_Animators.end())
    {
        return;
    }
    if (m_Evaluating)
    {
        // The pass in progress walks by index; the gap is closed when it ends.
        *found = nullptr;
        m_HasGaps = true;
    }
    else
    {
        m_Animators.erase(found);
    }
}

void AnimationSystem::OnAnimate(float deltaTime)
{
    if (deltaTime <= 0.0f)
    {
        return;
    }
    m_Evaluating = true;
    // Animators enabled during the pass (by an event handler, say) start with the next frame.
    const size_t count = m_Animators.size();
    for (size_t i = 0; i < count; ++i)
    {
        Animator* animator = m_Animators[i];
        if (animator && animator->IsActiveAndEnabled())
        {
            animator->Evaluate(deltaTime);
        }
    }
    m_Evaluating = false;
    if (m_HasGaps)
    {
        std::erase(m_Animators, nullptr);
        m_HasGaps = false;
    }
}

} // namespace Engine
