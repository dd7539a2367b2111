/*
 * Decides which abilities of a character run together and passes the character's updates on to
 * them. A start goes through the ability's own check, then the active abilities' vetoes and
 * priorities, and only then changes the active list, the animator index and the ability's flag.
 * Starts and stops both end in an event on the character, which this component also subscribes to
 * so that active abilities hear of each other. Hooks may start or stop further abilities, so the
 * walks that call them go by index and read the list length again.
 */
#include "controller/Character/Abilities/CharacterAbilities.h"

#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <typeinfo>

namespace
{
// Subscribe and Unsubscribe both build their binding here, with the same target, method and name.
// The method comes in as a parameter because it is private and a free function could not name it.
Kitbase::Action<Ability*, bool> ActiveAction(CharacterAbilities* self,
                                             void (CharacterAbilities::*method)(Ability*, bool))
{
    return Kitbase::Action<Ability*, bool>::Bind(self, method, "OnCharacterAbilityActive");
}
} // namespace

void CharacterAbilities::OnCreate()
{
    CharacterLocomotion* locomotion = GetComponent<CharacterLocomotion>();
    if (!locomotion)
    {
        Engine::Log::Error("CharacterAbilities on " + Owner().Name() +
                           " has no CharacterLocomotion beside it.");
        // m_Subscribed stays false on this path, so OnDestroy will not call OnDeinitialize on
        // abilities that were never initialised.
        return;
    }
    m_AnimatorMonitor = locomotion->GetComponent<AnimatorMonitor>();
    // An ability is in the active list at most once, so this capacity covers even all of them
    // being active.
    m_ActiveAbilities.reserve(m_Abilities.size());
    // The list position becomes the priority index: the first ability added gets 0 and outranks
    // the rest.
    for (size_t i = 0; i < m_Abilities.size(); ++i)
    {
        m_Abilities[i]->Initialize(*locomotion, static_cast<int32_t>(i));
    }
    // A second loop, so that OnCreated can rely on every other ability already having its index
    // and character parts.
    for (const auto& ability : m_Abilities)
    {
        ability->OnCreated();
    }
    Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterAbilityActive,
                                     ActiveAction(this, &CharacterAbilities::OnCharacterAbilityActive));
    m_Subscribed = true;
}

void CharacterAbilities::OnStart()
{
    for (const auto& ability : m_Abilities)
    {
        ability->OnStart();
    }
}

void CharacterAbilities::OnDestroy()
{
    if (!m_Subscribed)
    {
        return;
    }
    for (const auto& ability : m_Abilities)
    {
        ability->OnDeinitialize();
    }
    Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterAbilityActive,
                                       ActiveAction(this, &CharacterAbilities::OnCharacterAbilityActive));
    m_Subscribed = false;
}

Ability* CharacterAbilities::GetAbility(const std::type_info& type) const
{
    for (const auto& ability : m_Abilities)
    {
        // Dereferencing makes typeid give the object's real class, so a subclass of the wanted
        // type does not match, unlike in the template GetAbility.
        if (typeid(*ability) == type)
        {
            return ability.get();
        }
    }
    return nullptr;
}

bool CharacterAbilities::PassesActiveAbilities(Ability& ability)
{
    // Walks backwards because TryStopAbility erases entries. Its hooks may stop other abilities
    // too, so the index is checked again before use.
    for (size_t i = m_ActiveAbilities.size(); i-- > 0;)
    {
        if (i >= m_ActiveAbilities.size())
        {
            continue;
        }
        Ability* active = m_ActiveAbilities[i];
        if (active->ShouldBlockAbilityStart(&ability))
        {
            return false;
        }
        // Priority counts only when neither ability is concurrent. With index 2 active, a start of
        // index 4 is refused; with 4 active, a start of 2 stops 4 by force. An ability that
        // restarts itself has an equal index, so it is stopped here first and then started afresh.
        if (!ability.IsConcurrent() && !active->IsConcurrent())
        {
            if (active->Index() < ability.Index())
            {
                return false;
            }
            TryStopAbility(active, true);
        }
    }
    return true;
}

bool CharacterAbilities::TryStartAbility(Ability* ability, bool force)
{
    // force overrides only the result of CanStartAbility, which is still called and may have side
    // effects such as detecting an object. Vetoes and priorities from the active abilities apply
    // to a forced start as well.
    if (!ability || (!ability->CanStartAbility() && !force) || !PassesActiveAbilities(*ability))
    {
        return false;
    }
    for (size_t i = m_ActiveAbilities.size(); i-- > 0;)
    {
        if (i < m_ActiveAbilities.size() && ability->ShouldStopActiveAbility(m_ActiveAbilities[i]))
        {
            TryStopAbility(m_ActiveAbilities[i], true);
        }
    }
    if (ability->AbilityIndexParameter() != -1)
    {
        SetAbilityIndex(ability->AbilityIndexParameter());
    }
    // A concurrent ability that starts again is still listed; it keeps its place and is not added
    // twice.
    if (std::find(m_ActiveAbilities.begin(), m_ActiveAbilities.end(), ability) == m_ActiveAbilities.end())
    {
        m_ActiveAbilities.push_back(ability);
    }
    // The flag and the list entry are set before the hook and the event, so code that runs from
    // either finds the ability active.
    ability->m_IsActive = true;
    ability->OnAbilityStarted();
    Kitbase::EventHandler::Execute(Owner(), CharacterEvents::OnCharacterAbilityActive, ability, true);
    return true;
}

bool CharacterAbilities::TryStopAbility(Ability* ability, bool force)
{
    // force skips only CanStopAbility; stopping an inactive ability fails either way.
    if (!ability || !ability->IsActive() || (!force && !ability->CanStopAbility()))
    {
        return false;
    }
    const bool indexed = ability->AbilityIndexParameter() != -1;
    // The parameters are reset before the stop hook runs, so values the hook writes are not wiped
    // by this reset.
    if (indexed)
    {
        SetAbilityIndex(-1);
        SetAbilityIntData(-1);
    }
    // Clearing the flag first makes a nested stop request from the hook return false instead of
    // running the stop twice.
    ability->m_IsActive = false;
    ability->OnAbilityStopped();
    // The ability leaves the list before the event goes out, so the active walk no longer includes
    // it.
    RemoveActive(*ability);
    Kitbase::EventHandler::Execute(Owner(), CharacterEvents::OnCharacterAbilityActive, ability, false);
    if (indexed)
    {
        // Hands the animator index back to the remaining abilities; the last one activated wins.
        // If 3 and then 7 are still active when 5 stops, the parameter goes to -1, then 3, and
        // ends at 7.
        for (Ability* active : m_ActiveAbilities)
        {
            if (active->AbilityIndexParameter() != -1)
            {
                SetAbilityIndex(active->AbilityIndexParameter());
            }
        }
    }
    return true;
}

void CharacterAbilities::RemoveActive(Ability& ability)
{
    auto found = std::find(m_ActiveAbilities.begin(), m_ActiveAbilities.end(), &ability);
    if (found != m_ActiveAbilities.end())
    {
        m_ActiveAbilities.erase(found);
    }
}

void CharacterAbilities::UpdateAbilities()
{
    // Walks the configured list, which starts and stops do not change, so abilities are handled in
    // priority order.
    for (const auto& owned : m_Abilities)
    {
        Ability* ability = owned.get();
        // Only one branch runs per call, so an automatic ability that stops here is not tried for
        // a start until the next call.
        if (ability->IsActive() && ability->StopType() == AbilityStopType::Automatic)
        {
            TryStopAbility(ability, false);
        }
        else if (!ability->IsActive() && ability->StartType() == AbilityStartType::Automatic)
        {
            TryStartAbility(ability, false);
        }
        // The state is read again, so an ability started just above already gets UpdateAbility in
        // this step.
        if (ability->IsActive())
        {
            ability->UpdateAbility();
        }
        else
        {
            ability->UpdateInactiveAbility();
        }
    }
}

// The walks below go by index and read the length anew: an ability that stops during the walk
// leaves the list at once and the one after it is not visited in that walk.
void CharacterAbilities::UpdateAbilitiesAfterFrame()
{
    for (size_t i = 0; i < m_ActiveAbilities.size(); ++i)
    {
        m_ActiveAbilities[i]->UpdateAfterFrame();
    }
}

void CharacterAbilities::UpdatePosition()
{
    for (size_t i = 0; i < m_ActiveAbilities.size(); ++i)
    {
        m_ActiveAbilities[i]->UpdatePosition();
    }
}

void CharacterAbilities::UpdateRotation()
{
    for (size_t i = 0; i < m_ActiveAbilities.size(); ++i)
    {
        m_ActiveAbilities[i]->UpdateRotation();
    }
}

void CharacterAbilities::OnUpdate()
{
    for (size_t i = 0; i < m_ActiveAbilities.size(); ++i)
    {
        m_ActiveAbilities[i]->UpdateEachFrame();
    }
}

void CharacterAbilities::OnRootMotion(const glm::vec3&)
{
    for (size_t i = 0; i < m_ActiveAbilities.size(); ++i)
    {
        m_ActiveAbilities[i]->OnRootMotion();
    }
}

void CharacterAbilities::OnCharacterAbilityActive(Ability* ability, bool active)
{
    // Only active abilities are told, and a newly started one is among them because it was listed
    // before the event.
    for (size_t i = 0; i < m_ActiveAbilities.size(); ++i)
    {
        m_ActiveAbilities[i]->OnAbilityActive(ability, active);
    }
}

void CharacterAbilities::OnTriggerEnter(Engine::Collider& other)
{
    // Inactive abilities get contacts too, since a detecting ability needs its object before it
    // can start.
    for (const auto& ability : m_Abilities)
    {
        ability->OnOverlapBegin(other);
    }
}

void CharacterAbilities::OnTriggerExit(Engine::Collider& other)
{
    for (const auto& ability : m_Abilities)
    {
        ability->OnOverlapEnd(other);
    }
}

void CharacterAbilities::SetAbilityIndex(int32_t value)
{
    if (AnimatorMonitor* monitor = m_AnimatorMonitor.Get())
    {
        monitor->SetAbilityIndexParameter(value);
    }
}

void CharacterAbilities::SetAbilityIntData(int32_t value)
{
    if (AnimatorMonitor* monitor = m_AnimatorMonitor.Get())
    {
        monitor->SetAbilityIntDataParameter(value);
    }
}
