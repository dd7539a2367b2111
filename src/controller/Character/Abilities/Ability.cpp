/*
 * Links an ability to its character, tests its buttons and passes on requests to start or stop it.
 * Initialize has to run first, because the requests go through the list component it looks up. A
 * plain StartAbility or StopAbility asks that list, which applies the rules, sets m_IsActive
 * itself and calls the hooks. The fromController path sets the flag and calls the hook directly.
 */
#include "controller/Character/Abilities/Ability.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Networking/INetworkInputBridge.h"
#include "controller/Networking/INetworkPhysicsObject.h"
#include "engine/scene/SceneObject.h"

void Ability::Initialize(CharacterLocomotion& locomotion, int32_t index)
{
    Engine::SceneObject& object = locomotion.Owner();
    m_CharacterLocomotion = &locomotion;
    m_CharacterAbilities = object.GetComponent<CharacterAbilities>();
    m_NetworkPhysicsObject = object.GetComponent<INetworkPhysicsObject>();
    m_Character = object.GetComponent<BaseCharacter>();
    m_AnimatorMonitor = object.GetComponent<AnimatorMonitor>();
    m_SceneObject = &object;
    m_Index = index;
}

bool Ability::CanStartAbility()
{
    // An active ability passes only if it accepts multiple starts; an inactive one passes here,
    // and subclasses add their own conditions.
    return m_IsActive ? CanReceiveMultipleStarts() : true;
}

bool Ability::CanInputStartAbility(const INetworkInputBridge& input)
{
    // Manual and Automatic leave both flags false, so ButtonTest returns false and no button can
    // start the ability.
    const bool down = m_StartType == AbilityStartType::ButtonDown;
    const bool held = m_StartType == AbilityStartType::ButtonDownContinuous;
    return ButtonTest(input, down, held, false);
}

bool Ability::CanInputStopAbility(const INetworkInputBridge& input)
{
    const bool down = m_StopType == AbilityStopType::ButtonDown;
    const bool up = m_StopType == AbilityStopType::ButtonUp;
    return ButtonTest(input, down, false, up);
}

bool Ability::ButtonTest(const INetworkInputBridge& input, bool useDown, bool useHeld, bool useUp) const
{
    if (!useDown && !useHeld && !useUp)
    {
        return false;
    }
    // One matching name is enough, and an empty name list matches nothing.
    for (const std::string& name : m_InputNames)
    {
        if ((useDown && input.GetButtonDown(name)) || (useHeld && input.GetButton(name)) ||
            (useUp && input.GetButtonUp(name)))
        {
            return true;
        }
    }
    return false;
}

bool Ability::StartAbility(bool fromController)
{
    // The list's active entries, the animator index and the ability event stay untouched on this
    // path.
    if (fromController)
    {
        m_IsActive = true;
        OnAbilityStarted();
        return true;
    }
    CharacterAbilities* abilities = m_CharacterAbilities.Get();
    return abilities && abilities->TryStartAbility(this, false);
}

bool Ability::StopAbility()
{
    return StopAbility(false, false);
}

bool Ability::StopAbility(bool fromController, bool force)
{
    if (fromController)
    {
        m_IsActive = false;
        OnAbilityStopped();
        return true;
    }
    // force matters only here, where the list uses it to skip CanStopAbility.
    CharacterAbilities* abilities = m_CharacterAbilities.Get();
    return abilities && abilities->TryStopAbility(this, force);
}

void Ability::SetAbilityIntDataParameter(int32_t value)
{
    if (AnimatorMonitor* monitor = m_AnimatorMonitor.Get())
    {
        monitor->SetAbilityIntDataParameter(value);
    }
}

Engine::Transform* Ability::CharacterTransform() const
{
    Engine::SceneObject* object = m_SceneObject.Get();
    return object ? &object->GetTransform() : nullptr;
}
