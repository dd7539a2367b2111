/*
 * Resizes a capsule whenever its character announces a height change. The subscription sits on the
 * character's object from creation to destruction; with no character above, none is made and the
 * height stays.
 */
#include "controller/Character/Identifiers/CapsuleColliderPositioner.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/physics/CapsuleCollider.h"
#include "kitbase/Events/EventHandler.h"

namespace
{
Kitbase::Action<float> Handler(CapsuleColliderPositioner* positioner, void (CapsuleColliderPositioner::*method)(float))
{
    // Subscribing and unsubscribing both build their action here, so the two agree in target,
    // method and name.
    return Kitbase::Action<float>::Bind(positioner, method, "OnHeightChangeAdjustHeight");
}
} // namespace

void CapsuleColliderPositioner::OnCreate()
{
    m_CapsuleCollider = GetComponent<Engine::CapsuleCollider>();
    m_Character = Owner().GetComponentInParent<BaseCharacter>();
    if (BaseCharacter* character = m_Character.Get())
    {
        Kitbase::EventHandler::Subscribe(character->Owner(), CharacterEvents::OnHeightChangeAdjustHeight,
                                         Handler(this, &CapsuleColliderPositioner::OnHeightChangeAdjustHeight));
    }
}

void CapsuleColliderPositioner::OnDestroy()
{
    if (BaseCharacter* character = m_Character.Get())
    {
        Kitbase::EventHandler::Unsubscribe(character->Owner(), CharacterEvents::OnHeightChangeAdjustHeight,
                                           Handler(this, &CapsuleColliderPositioner::OnHeightChangeAdjustHeight));
    }
}

void CapsuleColliderPositioner::OnHeightChangeAdjustHeight(float adjustment)
{
    Engine::CapsuleCollider* capsule = m_CapsuleCollider.Get();
    if (!capsule)
    {
        return;
    }
    glm::vec3 centre = capsule->Centre();
    // A capsule grows both ways from its centre, so half the change goes there to hold the bottom:
    // height 2 at centre 1 with adjustment -0.5 becomes height 1.5 at centre 0.75, bottom still 0.
    centre.y += adjustment * 0.5f;
    capsule->SetCentre(centre);
    capsule->SetHeight(capsule->Height() + adjustment);
}
