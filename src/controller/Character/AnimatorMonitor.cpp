/*
 * Turns calls from character code into animator parameter writes, using name hashes computed once
 * at creation. The ability index is also remembered here, which filters out repeated writes and
 * answers reads when there is no animator. Its changes pass through the "AbilityChange" trigger,
 * whose state is compared before it is touched. Without an animator the writes are skipped, while
 * animation events are still forwarded to the owner's bus.
 */
#include "controller/Character/AnimatorMonitor.h"

#include "engine/animation/Animator.h"
#include "kitbase/Events/EventHandler.h"

void AnimatorMonitor::OnCreate()
{
    // Taken from the same scene object; the setters look through this reference again on each
    // call, so an animator that is gone is skipped.
    m_Animator = GetComponent<Engine::Animator>();
    m_HorizontalHash = Engine::Animator::StringToHash("Horizontal");
    m_ForwardHash = Engine::Animator::StringToHash("Forward");
    m_IsMovingHash = Engine::Animator::StringToHash("IsMoving");
    m_IsDeadHash = Engine::Animator::StringToHash("IsDead");
    m_AbilityIndexHash = Engine::Animator::StringToHash("AbilityIndex");
    m_AbilityIntDataHash = Engine::Animator::StringToHash("AbilityIntData");
    m_AbilityChangeHash = Engine::Animator::StringToHash("AbilityChange");
}

void AnimatorMonitor::SetHorizontalMovementParameter(float value)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetFloat(m_HorizontalHash, value);
    }
}

void AnimatorMonitor::SetForwardMovementParameter(float value)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetFloat(m_ForwardHash, value);
    }
}

void AnimatorMonitor::SetIsMovingParameter(bool value)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(m_IsMovingHash, value);
    }
}

void AnimatorMonitor::SetIsDeadParameter(bool value)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetBool(m_IsDeadHash, value);
    }
}

void AnimatorMonitor::SetAbilityIndexParameter(int value)
{
    // Compared with the remembered value, not the animator's, so setting the same index again
    // doesn't fire the trigger a second time.
    if (value == m_AbilityIndex)
    {
        return;
    }
    m_AbilityIndex = value;
    // From 0 to 5 the trigger is fired and then 5 is written; from 5 back to 0 it is reset and
    // then 0 is written. Both happen within this call, so the animator's next evaluation sees them
    // together.
    SetAbilityChangeParameter(value > 0);
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetInteger(m_AbilityIndexHash, value);
    }
}

int AnimatorMonitor::GetAbilityIndexParameter() const
{
    const Engine::Animator* animator = m_Animator.Get();
    // The animator's own value wins; the remembered one serves only when there is no animator.
    return animator ? animator->GetInteger(m_AbilityIndexHash) : m_AbilityIndex;
}

void AnimatorMonitor::SetAbilityIntDataParameter(int value)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetInteger(m_AbilityIntDataHash, value);
    }
}

int AnimatorMonitor::GetAbilityIntDataParameter() const
{
    const Engine::Animator* animator = m_Animator.Get();
    return animator ? animator->GetInteger(m_AbilityIntDataHash) : 0;
}

bool AnimatorMonitor::SetAbilityChangeParameter(bool change)
{
    Engine::Animator* animator = m_Animator.Get();
    // False covers two cases: no animator, or a trigger already in the wanted state.
    if (!animator || animator->GetTrigger(m_AbilityChangeHash) == change)
    {
        return false;
    }
    if (change)
    {
        animator->SetTrigger(m_AbilityChangeHash);
    }
    else
    {
        animator->ResetTrigger(m_AbilityChangeHash);
    }
    return true;
}

void AnimatorMonitor::Rebuild()
{
    // Rebinding comes first, so the trigger work in SnapAnimator acts on the freshly bound
    // animator.
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->Rebind();
    }
    SnapAnimator();
}

void AnimatorMonitor::SnapAnimator()
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(m_AbilityChangeHash);
    }
    // Goes through the shared setter, which finds the trigger set just above and resets it, so it
    // isn't left pending.
    SetAbilityChangeParameter(false);
}

void AnimatorMonitor::EnableOrDisable(bool enable)
{
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetEnabled(enable);
    }
}

bool AnimatorMonitor::IsHuman() const
{
    Engine::Animator* animator = m_Animator.Get();
    return animator && animator->IsHuman();
}

void AnimatorMonitor::ExecuteEvent(std::string_view eventName)
{
    // The clip's event name is used unchanged as the bus event name, so listeners have to
    // subscribe with the same text.
    Kitbase::EventHandler::Execute<>(Owner(), eventName);
}
