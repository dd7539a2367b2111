#pragma once
// A bot behaviour: chase the nearest other character and push it once in reach, at most once a
// second; the player is chased only when allowed, and the character pushed last is left alone.

#include "engine/core/Ref.h"
#include "framework/AI/FollowCharacterAI.h"

class BaseCharacter;
class PushCharacter;

class PushCharacterAI : public Framework::AI::FollowCharacterAI
{
public:
    static constexpr float CheckFrequency = 1.0f;

    bool CanPushPlayer() const { return m_CanPushPlayer; }
    void SetCanPushPlayer(bool canPush) { m_CanPushPlayer = canPush; }
    bool PushOneTime() const { return m_PushOneTime; }
    void SetPushOneTime(bool oneTime) { m_PushOneTime = oneTime; }
    BaseCharacter* LastPushedCharacter() const { return m_LastPushedCharacter.Get(); }

    void Initialize(Framework::AI::FrameworkNpcAgent* agent, Framework::FrameworkMode* mode) override;
    void OnStart() override;
    void UpdateAI() override;
    bool CanStartFollowCharacter(const BaseCharacter* character) const override;

private:
    bool m_CanPushPlayer = false;
    bool m_PushOneTime = false;
    // Lives as long as the bot's ability list.
    PushCharacter* m_PushAbility = nullptr;
    float m_LastTimeCheck = 0.0f;
    Engine::Ref<BaseCharacter> m_LastPushedCharacter;
};
