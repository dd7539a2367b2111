#pragma once
// One thing a character can do beyond plain running (jump, crouch, hang, a power-up action, ...).
// A plain object configured in the character's CharacterAbilities list, which decides when it may
// start and stop and drives its hooks from the character's step, frame and contacts.

#include "controller/Character/Abilities/AbilityStartType.h"
#include "controller/Character/Abilities/AbilityStopType.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class AnimatorMonitor;
class BaseCharacter;
class CharacterAbilities;
class CharacterLocomotion;
class INetworkInputBridge;
class INetworkPhysicsObject;

namespace Engine
{
class Collider;
class SceneObject;
class Transform;
} // namespace Engine

class Ability
{
public:
    Ability() = default;
    virtual ~Ability() = default;
    Ability(const Ability&) = delete;
    Ability& operator=(const Ability&) = delete;

    // Position in the character's list; a lower index is a higher priority.
    int32_t Index() const { return m_Index; }
    bool IsActive() const { return m_IsActive; }

    // Configuration, set by the character template before the list component is created.
    int32_t AbilityIndexParameter() const { return m_AbilityIndexParameter; }
    void SetAbilityIndexParameter(int32_t value) { m_AbilityIndexParameter = value; }
    AbilityStartType StartType() const { return m_StartType; }
    void SetStartType(AbilityStartType type) { m_StartType = type; }
    AbilityStopType StopType() const { return m_StopType; }
    void SetStopType(AbilityStopType type) { m_StopType = type; }
    const std::vector<std::string>& InputNames() const { return m_InputNames; }
    void SetInputNames(std::vector<std::string> names) { m_InputNames = std::move(names); }
    void SetAllowPositionalInput(bool allow) { m_AllowPositionalInput = allow; }
    void SetAllowRotationalInput(bool allow) { m_AllowRotationalInput = allow; }

    bool AllowPositionalInput() const { return GetAllowPositionalInput(); }
    bool AllowRotationalInput() const { return GetAllowRotationalInput(); }

    virtual bool CanReceiveMultipleStarts() const { return false; }
    virtual bool IsConcurrent() const { return false; }
    // Stores the character's parts and the list position; the list component calls it once.
    virtual void Initialize(CharacterLocomotion& locomotion, int32_t index);
    virtual bool CanStartAbility();
    virtual bool CanStopAbility() { return true; }
    // Whether the buttons of this frame start (or stop) it, by its start (or stop) type.
    virtual bool CanInputStartAbility(const INetworkInputBridge& input);
    virtual bool CanInputStopAbility(const INetworkInputBridge& input);
    // Told of every start and stop of the character's abilities while this one is active.
    virtual void OnAbilityActive(Ability* ability, bool isActive) {}
    // Asked of each active ability when another starts.
    virtual bool ShouldBlockAbilityStart(Ability* startingAbility) { return false; }
    // Asked of a starting ability for each active one.
    virtual bool ShouldStopActiveAbility(Ability* activeAbility) { return false; }
    virtual void OnRootMotion() {}
    virtual void UpdateAbility() {}
    virtual void UpdateInactiveAbility() {}
    // Inside the locomotion's position update; may change its MovementDirection.
    virtual void UpdatePosition() {}
    // Inside the locomotion's rotation update; may change its LookRotation.
    virtual void UpdateRotation() {}
    virtual void UpdateAfterFrame() {}
    virtual void UpdateEachFrame() {}
    // Once, after every ability of the list has been initialised.
    virtual void OnCreated() {}
    // Once, before the character's first frame.
    virtual void OnStart() {}
    // When the list component is destroyed.
    virtual void OnDeinitialize() {}
    virtual void OnOverlapBegin(Engine::Collider& other) {}
    virtual void OnOverlapEnd(Engine::Collider& other) {}

    // fromController skips every rule and only flips the state; otherwise the list decides.
    bool StartAbility(bool fromController = false);
    bool StopAbility();
    bool StopAbility(bool fromController, bool force);

protected:
    virtual void OnAbilityStarted() {}
    virtual void OnAbilityStopped() {}
    virtual bool GetAllowPositionalInput() const { return m_AllowPositionalInput; }
    virtual bool GetAllowRotationalInput() const { return m_AllowRotationalInput; }
    // Writes "AbilityIntData" through the animator monitor, if there is one.
    void SetAbilityIntDataParameter(int32_t value);

    // The character's parts, as Initialize found them (none once destroyed).
    Engine::SceneObject* CharacterObject() const { return m_SceneObject.Get(); }
    Engine::Transform* CharacterTransform() const;
    CharacterLocomotion* Locomotion() const { return m_CharacterLocomotion.Get(); }
    CharacterAbilities* Abilities() const { return m_CharacterAbilities.Get(); }
    BaseCharacter* Character() const { return m_Character.Get(); }
    INetworkPhysicsObject* NetworkPhysicsObject() const { return m_NetworkPhysicsObject.Get(); }
    AnimatorMonitor* Monitor() const { return m_AnimatorMonitor.Get(); }

private:
    friend class CharacterAbilities;

    bool ButtonTest(const INetworkInputBridge& input, bool useDown, bool useHeld, bool useUp) const;

    int32_t m_Index = 0;
    bool m_IsActive = false;
    int32_t m_AbilityIndexParameter = -1;
    AbilityStartType m_StartType = AbilityStartType::Manual;
    AbilityStopType m_StopType = AbilityStopType::Manual;
    std::vector<std::string> m_InputNames;
    bool m_AllowPositionalInput = true;
    bool m_AllowRotationalInput = true;
    Engine::Ref<Engine::SceneObject> m_SceneObject;
    Engine::Ref<CharacterLocomotion> m_CharacterLocomotion;
    Engine::Ref<CharacterAbilities> m_CharacterAbilities;
    Engine::Ref<BaseCharacter> m_Character;
    Engine::Ref<INetworkPhysicsObject> m_NetworkPhysicsObject;
    Engine::Ref<AnimatorMonitor> m_AnimatorMonitor;
};
