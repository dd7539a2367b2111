#pragma once
// Changes the height of the capsule beside it when the character crouches or stands up again,
// keeping the capsule's bottom where it was.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class BaseCharacter;

namespace Engine
{
class CapsuleCollider;
}

class CapsuleColliderPositioner : public Engine::Component
{
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnHeightChangeAdjustHeight(float adjustment);

    Engine::Ref<Engine::CapsuleCollider> m_CapsuleCollider;
    Engine::Ref<BaseCharacter> m_Character;
};
