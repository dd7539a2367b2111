#pragma once
// The ordered ability list of one character: the only place abilities start and stop, the keeper of
// the active list and of the animator's ability parameters, and the driver of the abilities' hooks
// from the character's physics step, frame, root motion and trigger contacts.

#include "controller/Character/Abilities/Ability.h"
#include "engine/animation/IRootMotionReceiver.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

class AnimatorMonitor;
class CharacterLocomotion;

class CharacterAbilities : public Engine::Component, public Engine::IRootMotionReceiver
{
public:
    // Configuration: appends an ability at the lowest priority so far; before the component is created.
    template <class T, class... Args> T& AddAbility(Args&&... args)
    {
        auto ability = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *ability;
        m_Abilities.push_back(std::move(ability));
        return added;
    }

    // The active abilities in activation order.
    const std::vector<Ability*>& ActiveAbilities() const { return m_ActiveAbilities; }
    // The configured abilities in priority order.
    const std::vector<std::unique_ptr<Ability>>& Abilities() const { return m_Abilities; }

    bool TryStartAbility(Ability* ability, bool force = false);
    bool TryStopAbility(Ability* ability, bool force = false);
    template <class T> bool TryStartAbility(bool force = false)
    {
        return TryStartAbility(GetAbility<T>(), force);
    }
    template <class T> bool TryStopAbility() { return TryStopAbility(GetAbility<T>(), false); }

    // The first configured ability of class T or of a subclass, or nullptr.
    template <class T> T* GetAbility() const
    {
        for (const auto& ability : m_Abilities)
        {
            if (auto* found = dynamic_cast<T*>(ability.get()))
            {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> bool TryGetAbility(T*& ability) const
    {
        ability = GetAbility<T>();
        return ability != nullptr;
    }
    template <class T> bool IsAbilityActive() const
    {
        const T* ability = GetAbility<T>();
        return ability && ability->IsActive();
    }
    // The first ability whose class is exactly type.
    Ability* GetAbility(const std::type_info& type) const;

    // Each physics step, after the handler's Move and before the locomotion step.
    void UpdateAbilities();
    // After each frame; bots only.
    void UpdateAbilitiesAfterFrame();
    // Inside the locomotion's position and rotation updates.
    void UpdatePosition();
    void UpdateRotation();

    void OnRootMotion(const glm::vec3& delta) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void OnCharacterAbilityActive(Ability* ability, bool active);
    void SetAbilityIndex(int32_t value);
    void SetAbilityIntData(int32_t value);
    bool PassesActiveAbilities(Ability& ability);
    void RemoveActive(Ability& ability);

    std::vector<Ability*> m_ActiveAbilities;
    std::vector<std::unique_ptr<Ability>> m_Abilities;
    Engine::Ref<AnimatorMonitor> m_AnimatorMonitor;
    bool m_Subscribed = false;
};
