#pragma once
// Makes a power-up's effect object feel alive: a gentle swell of its scale and, optionally, a slow
// spin about the up axis.

#include "engine/scene/Component.h"

namespace Game::PowerUps
{

class EffectPulse : public Engine::Component
{
public:
    // amount: the swell as a fraction of the size; rate: swells per second times 2 pi; spin: degrees per second.
    void Configure(float amount, float rate, float spin);

protected:
    void OnUpdate() override;

private:
    float m_Amount = 0.05f;
    float m_Rate = 2.0f;
    float m_Spin = 0.0f;
};

} // namespace Game::PowerUps
