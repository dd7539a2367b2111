/*
 * Installs a skin on the character that shares this handler's object. SetSkin binds the skin to
 * the character, moves it under the holder, merges its animator into the character's, brings it to
 * the current view and only then raises the change event. OnStart sends a skin already present
 * under the skin parent down the same path.
 */
#include "controller/Character/Skins/CharacterSkinHandler.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

void CharacterSkinHandler::OnCreate()
{
    m_AnimatorMonitor = GetComponent<AnimatorMonitor>();
    m_Character = GetComponent<BaseCharacter>();
}

void CharacterSkinHandler::OnStart()
{
    Engine::Transform* parent = SkinParent();
    if (CharacterSkin* found = parent ? parent->Owner().GetComponentInChildren<CharacterSkin>(true) : nullptr)
    {
        // A skin that SetSkin installed before the start is left alone, so its change is not
        // announced twice.
        if (found != CurrentSkin())
        {
            SetSkin(found);
        }
    }
}

Engine::Transform* CharacterSkinHandler::SkinParent() const
{
    Engine::SceneObject* parent = m_SkinParent.Get();
    return parent ? &parent->GetTransform() : nullptr;
}

void CharacterSkinHandler::SetSkinParent(Engine::Transform* parent)
{
    m_SkinParent = parent ? &parent->Owner() : nullptr;
}

Engine::Transform& CharacterSkinHandler::SkinHolder() const
{
    Engine::Transform* parent = SkinParent();
    return parent ? *parent : GetTransform();
}

void CharacterSkinHandler::SetSkin(CharacterSkin* skin)
{
    if (!skin)
    {
        return;
    }
    // Siblings added after this handler (templates build in any order) are found on first use.
    if (!m_AnimatorMonitor)
    {
        m_AnimatorMonitor = GetComponent<AnimatorMonitor>();
    }
    if (!m_Character)
    {
        m_Character = GetComponent<BaseCharacter>();
    }
    m_CurrentSkin = skin;
    if (BaseCharacter* character = m_Character.Get())
    {
        skin->Attach(*character);
    }
    Engine::Transform& skinTransform = skin->GetTransform();
    skinTransform.SetParent(&SkinHolder(), false);
    // Goes ahead of the previous skin, which may still hang under the same holder until the caller
    // disposes of it.
    skinTransform.SetAsFirstSibling();
    skinTransform.SetLocalPosition(glm::vec3(0.0f));
    skinTransform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    AnimatorMonitor* monitor = m_AnimatorMonitor.Get();
    Engine::Animator* animator = monitor ? monitor->Animator() : nullptr;
    if (Engine::Animator* own = skin->Owner().GetComponent<Engine::Animator>(); own && own != animator)
    {
        // The avatar has to be taken over before the skin's own animator is destroyed below.
        if (animator && own->GetAvatar())
        {
            animator->SetAvatar(own->GetAvatar());
        }
        // At once: until it goes it would also drive the bones it was made for.
        Engine::Runtime::Current().DestroyImmediate(*own);
    }
    if (monitor)
    {
        // Rebuilt only now, with the new skin in the hierarchy and its own animator gone.
        monitor->Rebuild();
    }

    PlayerCharacter* local = PlayerCharacter::Local();
    // A new skin has missed earlier perspective events, so the local player's is told the present
    // view directly. Without a rig it counts as third person.
    if (local && m_Character.Get() == local)
    {
        bool firstPerson = false;
        if (Controller::Camera::CameraController::HasInstance())
        {
            Controller::Camera::CameraController* rig = Controller::Camera::CameraController::Instance();
            firstPerson = rig && dynamic_cast<Controller::Camera::FirstPerson*>(rig->ViewType()) != nullptr;
        }
        skin->OnPerspectiveChanged(firstPerson);
    }
    // Raised last, so listeners meet a skin that is already parented, bound and set to the right
    // view.
    Kitbase::EventHandler::Execute(Owner(), CharacterEvents::OnCharacterSkinChanged, CurrentSkin());
}
