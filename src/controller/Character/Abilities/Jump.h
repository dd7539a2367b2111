#pragma once
// Gives a grounded character an upward push. Landing always ends the jump; otherwise it ends at the
// top of its arc (when the stop type asks) or, if the push never lifted the body, two steps later.

#include "controller/Character/Abilities/Ability.h"

#include <memory>

namespace Kitbase
{
class ScheduledEvent;
}

class Jump : public Ability
{
public:
    // The push strength of the next jump; other code may change it between jumps.
    float Force() const { return m_Force; }
    void SetForce(float force) { m_Force = force; }
    // The configured push strength.
    float DefaultForce() const { return m_JumpForce; }
    void SetJumpForce(float force) { m_JumpForce = force; }

    bool CanStartAbility() override;
    bool CanStopAbility() override;
    bool ShouldBlockAbilityStart(Ability* startingAbility) override;
    void UpdatePosition() override;
    void OnCreated() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void OnCharacterIsGroundedChanged(bool grounded);
    void CheckStillGrounded();
    void CancelGroundedCheck();

    float m_Force = 0.3f;
    float m_JumpForce = 0.3f;
    bool m_Jumping = false;
    bool m_JumpApplied = false;
    std::shared_ptr<Kitbase::ScheduledEvent> m_GroundedCheck;
};
