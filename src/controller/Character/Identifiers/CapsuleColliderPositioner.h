#pragma once
// Changes the height of the capsule beside it when the character crouches or stands up again,
// keeping the capsule's bottom where it was; leads from the collider to its character.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class BaseCharacter;

namespace Engine
{
class CapsuleCollider;
}

class CapsuleColliderPositioner : public Engine::Component
{
public:
    // The character this collider belongs to: how a physics query leads from a hit to a character.
    BaseCharacter* Character() const { return m_Character.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnHeightChangeAdjustHeight(float adjustment);

    Engine::Ref<Engine::CapsuleCollider> m_CapsuleCollider;
    Engine::Ref<BaseCharacter> m_Character;
};
