#pragma once
// Base of the screen pieces that follow the local player's character: it learns the character when
// the player spawns, and subclasses react in OnAttachCharacter.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class BaseCharacter;

namespace Framework::UI
{

class CharacterMonitor : public Engine::Component
{
public:
    BaseCharacter* Character() const { return m_Character.Get(); }
    virtual void OnAttachCharacter(BaseCharacter* character);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    Engine::Ref<BaseCharacter> m_Character;
};

} // namespace Framework::UI
