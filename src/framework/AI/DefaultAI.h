#pragma once
// Let the mode steer: the bot follows whatever goal the mode's wrapper gives it.

#include "framework/AI/BaseAI.h"

namespace Framework::AI
{

class FrameworkDefaultAIWrapper;

class DefaultAI : public BaseAI
{
public:
    FrameworkDefaultAIWrapper* Wrapper() const { return m_Wrapper.Get(); }

    void Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode) override;
    void OnStart() override;
    void OnStop() override;
    void UpdateAI() override;
    bool CanUpdateAI() const override;

private:
    Engine::Ref<FrameworkDefaultAIWrapper> m_Wrapper;
};

} // namespace Framework::AI
