#pragma once
// Where a game mode plugs its movement goals into the default behaviours: every behaviour of the
// DefaultAI family hands itself over here, and the mode's wrapper steers the bot through it.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Framework::AI
{

class DefaultAI;

class FrameworkDefaultAIWrapper : public Engine::Component
{
public:
    DefaultAI* GetDefaultAI() const { return m_DefaultAI.Get(); }

    virtual void Initialize(DefaultAI* defaultAI);
    virtual void UpdateAI() {}
    virtual bool CanUpdateAI() const { return true; }
    virtual void OnStart() {}
    virtual void OnStop() {}

private:
    Engine::Ref<DefaultAI> m_DefaultAI;
};

} // namespace Framework::AI
