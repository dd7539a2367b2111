#pragma once
// The only writer of a character's animator parameters and the receiver of its animation events,
// which it forwards to the bus on the character's scene object.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine
{
class Animator;
}

class AnimatorMonitor : public Engine::Component
{
public:
    Engine::Animator* Animator() const { return m_Animator.Get(); }

    void SetHorizontalMovementParameter(float value);
    void SetForwardMovementParameter(float value);
    void SetIsMovingParameter(bool value);
    void SetIsDeadParameter(bool value);
    // Writes "AbilityIndex" when it changes; a positive value fires "AbilityChange", others reset it.
    void SetAbilityIndexParameter(int value);
    int GetAbilityIndexParameter() const;
    void SetAbilityIntDataParameter(int value);
    int GetAbilityIntDataParameter() const;
    // Fires (true) or resets (false) "AbilityChange" if it is not already so; whether it changed.
    bool SetAbilityChangeParameter(bool change);
    // Rebinds the animator to the current skeleton and snaps it to the current ability state.
    void Rebuild();
    void SnapAnimator();
    void EnableOrDisable(bool enable);
    bool IsHuman() const;

    // Animation clips call this by name: raised as an argument-less event on the character.
    void ExecuteEvent(std::string_view eventName) override;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Animator> m_Animator;
    int m_HorizontalHash = 0;
    int m_ForwardHash = 0;
    int m_IsMovingHash = 0;
    int m_IsDeadHash = 0;
    int m_AbilityIndexHash = 0;
    int m_AbilityIntDataHash = 0;
    int m_AbilityChangeHash = 0;
    int m_AbilityIndex = 0;
};
