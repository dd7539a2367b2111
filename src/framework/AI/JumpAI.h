#pragma once
// Default steering with a jump now and then; each successful jump multiplies the wait before the
// next, so a bot hops eagerly at first and then settles down.

#include "framework/AI/DefaultAI.h"
#include "kitbase/Utils/FloatMinMax.h"

class Jump;

namespace Framework::AI
{

class JumpAI : public DefaultAI
{
public:
    void SetFrequency(const Kitbase::FloatMinMax& frequency) { m_Frequency = frequency; }
    // The current wait between jumps.
    float Delay() const { return m_Delay; }

    void Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode) override;
    void OnStart() override;
    void UpdateAI() override;

private:
    Kitbase::FloatMinMax m_Frequency{1.0f, 2.0f};
    ::Jump* m_JumpAbility = nullptr;
    float m_LastTimeUse = 0.0f;
    float m_Delay = 0.0f;
};

} // namespace Framework::AI
