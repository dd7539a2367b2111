#pragma once
// Chase the nearest other living character within reach, sprinting; a new random choice when there
// is none or the target dies.

#include "framework/AI/BaseAI.h"

class BaseCharacter;

namespace Framework::AI
{

class FollowCharacterAI : public BaseAI
{
public:
    float MaxSearchRadius() const { return m_MaxSearchRadius; }
    void SetMaxSearchRadius(float radius) { m_MaxSearchRadius = radius; }
    BaseCharacter* FollowCharacter() const { return m_FollowCharacter.Get(); }

    void OnStart() override;
    void UpdateAI() override;
    bool CanUpdateAI() const override;
    virtual bool CanFollowCharacter(const BaseCharacter* character) const;
    virtual bool CanStartFollowCharacter(const BaseCharacter* character) const;

protected:
    // Takes the nearest allowed target, or asks the agent for a new choice when there is none.
    void FindNewCharacter();
    bool TryFindCharacter(BaseCharacter*& found) const;

private:
    float m_MaxSearchRadius = 10.0f;
    Engine::Ref<BaseCharacter> m_FollowCharacter;
};

} // namespace Framework::AI
