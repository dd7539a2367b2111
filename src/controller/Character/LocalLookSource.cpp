/*
 * Answers look queries from one transform: the head bone of a human skin once a skin event has
 * supplied it, otherwise the object's own. Listeners for spawning and skin changes are added on
 * creation and removed on destruction by the same method. Spawning decides whether the component
 * stays, a skin change where it looks from.
 */
#include "controller/Character/LocalLookSource.h"

#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

#if __has_include("controller/Character/Skins/CharacterSkin.h")
#include "controller/Character/Skins/CharacterSkin.h"
#define MS_HAS_SKINS 1
#else
// Without the skin header the head search is compiled out, and a skin event selects this object
// itself.
#define MS_HAS_SKINS 0
#endif

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

Engine::SceneObject* LocalLookSource::SceneObject() const
{
    return &Owner();
}

Engine::Transform& LocalLookSource::LookTransform() const
{
    Engine::SceneObject* look = m_LookTransform.Get();
    // Covers queries that come before the first skin event, so a position and direction can be
    // given from the start.
    return look ? look->GetTransform() : GetTransform();
}

glm::vec3 LocalLookSource::GetLookPosition() const
{
    return LookTransform().Position();
}

glm::vec3 LocalLookSource::GetLookDirection() const
{
    return LookTransform().Forward();
}

void LocalLookSource::OnCreate()
{
    m_NetworkCharacter = GetComponent<INetworkCharacter>();
    SetListeners(true);
}

void LocalLookSource::OnDestroy()
{
    SetListeners(false);
}

void LocalLookSource::SetListeners(bool add)
{
    auto spawned = Kitbase::Action<>::Bind(this, &LocalLookSource::OnSpawned, "OnSpawned");
    auto skinChanged =
        Kitbase::Action<CharacterSkin*>::Bind(this, &LocalLookSource::OnCharacterSkinChanged, "OnCharacterSkinChanged");
    // Without a network character the spawn handler is never attached, so the component is not
    // removed by it.
    if (INetworkCharacter* network = m_NetworkCharacter.Get())
    {
        if (add)
        {
            network->OnSpawned().AddListener(spawned);
        }
        else
        {
            network->OnSpawned().RemoveListener(spawned);
        }
    }
    if (add)
    {
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterSkinChanged, skinChanged);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterSkinChanged, skinChanged);
    }
}

void LocalLookSource::OnSpawned()
{
    // A locally owned character looks through the camera rig instead.
    INetworkCharacter* network = m_NetworkCharacter.Get();
    if (network && network->IsOwner())
    {
        Engine::Runtime::Current().Destroy(*this);
    }
}

void LocalLookSource::OnCharacterSkinChanged(CharacterSkin* skin)
{
    // A look point already chosen is kept; later skin events change nothing while it is set.
    if (m_LookTransform)
    {
        return;
    }
#if MS_HAS_SKINS
    if (skin)
    {
        Engine::Animator* animator = skin->GetComponent<Engine::Animator>();
        // Only a human rig is asked for its head bone; other rigs fall through to this object.
        if (animator && animator->IsHuman())
        {
            if (Engine::Transform* head = animator->GetBoneTransform(Engine::HumanBone::Head))
            {
                m_LookTransform = &head->Owner();
            }
        }
    }
#endif
    if (!m_LookTransform)
    {
        m_LookTransform = &Owner();
    }
}
