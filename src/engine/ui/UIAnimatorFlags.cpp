/*
 * Sums the motions of the flags that are on and poses the widget with the result at each update.
 * The first flag to go on stores the rest pose, OnUpdate plays around it, and Rest brings it back
 * once the last flag is off or the component is disabled. Scale and rotation are rewritten from
 * that pose, but the bob is added as a difference, so other changes to the anchored position
 * survive.
 */
#include "engine/ui/UIAnimatorFlags.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine
{

UIAnimatorFlags::Flag* UIAnimatorFlags::Find(std::string_view name)
{
    for (Flag& flag : m_Flags)
    {
        if (flag.Name == name)
        {
            return &flag;
        }
    }
    return nullptr;
}

void UIAnimatorFlags::AddFlag(std::string_view name, Motion motion, float amount, float period)
{
    // Adding a known name again changes its motion but keeps its on state and phase.
    if (Flag* flag = Find(name))
    {
        flag->Kind = motion;
        flag->Amount = amount;
        // OnUpdate divides by the period, so zero or less becomes one second.
        flag->Period = period > 0.0f ? period : 1.0f;
        return;
    }
    m_Flags.push_back({std::string(name), motion, amount, period > 0.0f ? period : 1.0f, false, 0.0f});
}

void UIAnimatorFlags::SetBool(std::string_view name, bool on)
{
    Flag* flag = Find(name);
    if (!flag)
    {
        Log::Error("UIAnimatorFlags on " + Owner().Name() + ": no flag named \"" + std::string(name) + "\"");
        return;
    }
    if (flag->On == on)
    {
        return;
    }
    // Taken only from rest: with another motion under way, the current pose would be a displaced
    // one.
    if (on && m_Resting)
    {
        m_RestScale = GetTransform().LocalScale();
        m_RestRotation = GetTransform().LocalRotation();
        m_AppliedBob = 0.0f;
        m_Spin = 0.0f;
        m_Resting = false;
    }
    flag->On = on;
    flag->Phase = 0.0f;
    if (!IsPlaying())
    {
        Rest();
    }
}

bool UIAnimatorFlags::GetBool(std::string_view name) const
{
    for (const Flag& flag : m_Flags)
    {
        if (flag.Name == name)
        {
            return flag.On;
        }
    }
    return false;
}

bool UIAnimatorFlags::IsPlaying() const
{
    for (const Flag& flag : m_Flags)
    {
        if (flag.On)
        {
            return true;
        }
    }
    return false;
}

void UIAnimatorFlags::Rest()
{
    if (m_Resting)
    {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetLocalScale(m_RestScale);
    transform.SetLocalRotation(m_RestRotation);
    if (RectTransform* rect = GetComponent<RectTransform>())
    {
        // Takes back only the bob's own lift and leaves moves made meanwhile.
        rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0.0f, m_AppliedBob));
    }
    m_AppliedBob = 0.0f;
    m_Spin = 0.0f;
    m_Resting = true;
}

void UIAnimatorFlags::OnUpdate()
{
    if (m_Resting)
    {
        return;
    }
    float dt = Time::DeltaTime();
    float pulse = 0.0f;
    float bob = 0.0f;
    for (Flag& flag : m_Flags)
    {
        if (!flag.On)
        {
            continue;
        }
        // The remainder carries over, so a phase of 0.95 advanced by 0.1 goes on from 0.05.
        flag.Phase = std::fmod(flag.Phase + dt / flag.Period, 1.0f);
        // 0 at the start of each cycle, 1 halfway: smooth both ways.
        float wave = 0.5f - 0.5f * std::cos(flag.Phase * glm::two_pi<float>());
        switch (flag.Kind)
        {
        case Motion::Pulse: pulse += flag.Amount * wave; break;
        case Motion::Bob: bob += flag.Amount * wave; break;
        // Spin uses neither period nor wave. All spin flags share one angle, so their speeds add
        // up.
        case Motion::Spin: m_Spin = std::fmod(m_Spin - flag.Amount * dt, 360.0f); break;
        }
    }
    Transform& transform = GetTransform();
    transform.SetLocalScale(m_RestScale * (1.0f + pulse));
    transform.SetLocalRotation(m_RestRotation * glm::angleAxis(glm::radians(m_Spin), glm::vec3(0.0f, 0.0f, 1.0f)));
    if (RectTransform* rect = GetComponent<RectTransform>())
    {
        // If the bob goes from 3 to 5 units, only the missing 2 are added.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(0.0f, bob - m_AppliedBob));
    }
    m_AppliedBob = bob;
}

void UIAnimatorFlags::OnDisable()
{
    Rest();
}

} // namespace Engine
