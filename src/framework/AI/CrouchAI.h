#pragma once
// Default steering with the crouch toggled now and then; the bot never stays crouched after it.

#include "framework/AI/DefaultAI.h"
#include "kitbase/Utils/FloatMinMax.h"

class HeightChange;

namespace Framework::AI
{

class CrouchAI : public DefaultAI
{
public:
    void SetFrequency(const Kitbase::FloatMinMax& frequency) { m_Frequency = frequency; }

    void Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode) override;
    void OnStart() override;
    void OnStop() override;
    void UpdateAI() override;

private:
    Kitbase::FloatMinMax m_Frequency{1.0f, 2.0f};
    HeightChange* m_CrouchAbility = nullptr;
    float m_LastTimeUse = 0.0f;
    float m_Delay = 0.0f;
};

} // namespace Framework::AI
