#pragma once
// The process-wide event bus: named events with typed arguments, global or keyed by an owner object
// (a character's scene object). A raise calls the newest subscriber first and only the entries whose
// argument types equal the raise's exactly; it allocates nothing.
//
//   EventHandler::Subscribe(owner, CharacterEvents::OnCharacterDeath,
//                           Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(this, &Ragdoll::OnCharacterDeath));
//   EventHandler::Execute(owner, CharacterEvents::OnCharacterDeath, position, force, killer);
//   EventHandler::Execute<bool>("OnMatchPaused", true);   // a raw name names its types

#include "engine/core/Object.h"
#include "kitbase/Events/Action.h"
#include "kitbase/Events/EventActionList.h"
#include "kitbase/Events/EventName.h"
#include "kitbase/Events/InvokableAction.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Kitbase
{

class EventHandler
{
public:
    // Global events, by name
    template <class... Args> static void Subscribe(std::string_view eventName, Action<Args...> action)
    {
        SubscribeInternal(GlobalListFor(eventName), std::make_unique<InvokableAction<Args...>>(std::move(action)));
    }
    template <class... Args>
    static void Subscribe(const EventName<Args...>& eventName, std::type_identity_t<Action<Args...>> action)
    {
        Subscribe<Args...>(eventName.Name(), std::move(action));
    }

    template <class... Args> static void Unsubscribe(std::string_view eventName, const Action<Args...>& action)
    {
        if (EventActionList* list = GetActionsByName(eventName); list && RemoveFirstEqual(*list, action))
        {
            CheckForEventRemoval(eventName);
        }
    }
    template <class... Args>
    static void Unsubscribe(const EventName<Args...>& eventName, const std::type_identity_t<Action<Args...>>& action)
    {
        Unsubscribe<Args...>(eventName.Name(), action);
    }

    template <class... Args> static void Execute(std::string_view eventName, std::type_identity_t<Args>... args)
    {
        if (EventActionList* list = GetActionsByName(eventName))
        {
            RaiseScope scope(*list, eventName, nullptr);
            Walk<Args...>(*list, args...);
        }
    }
    template <class... Args>
    static void Execute(const EventName<Args...>& eventName, std::type_identity_t<Args>... args)
    {
        Execute<Args...>(eventName.Name(), args...);
    }

    // Per-object events, keyed by the owner's instance id
    template <class... Args>
    static void Subscribe(const Engine::Object& owner, std::string_view eventName, Action<Args...> action)
    {
        SubscribeInternal(OwnerListFor(owner.InstanceId(), eventName),
                          std::make_unique<InvokableAction<Args...>>(std::move(action)));
    }
    template <class... Args>
    static void Subscribe(const Engine::Object& owner, const EventName<Args...>& eventName,
                          std::type_identity_t<Action<Args...>> action)
    {
        Subscribe<Args...>(owner, eventName.Name(), std::move(action));
    }

    template <class... Args>
    static void Unsubscribe(const Engine::Object& owner, std::string_view eventName, const Action<Args...>& action)
    {
        Unsubscribe<Args...>(owner.InstanceId(), eventName, action);
    }
    // By the owner's instance id, for an owner that may be gone already.
    template <class... Args>
    static void Unsubscribe(int ownerId, std::string_view eventName, const Action<Args...>& action)
    {
        if (EventActionList* list = GetActionList(ownerId, eventName); list && RemoveFirstEqual(*list, action))
        {
            CheckForEventRemoval(ownerId, eventName);
        }
    }
    template <class... Args>
    static void Unsubscribe(int ownerId, const EventName<Args...>& eventName,
                            const std::type_identity_t<Action<Args...>>& action)
    {
        Unsubscribe<Args...>(ownerId, eventName.Name(), action);
    }
    template <class... Args>
    static void Unsubscribe(const Engine::Object& owner, const EventName<Args...>& eventName,
                            const std::type_identity_t<Action<Args...>>& action)
    {
        Unsubscribe<Args...>(owner, eventName.Name(), action);
    }

    template <class... Args>
    static void Execute(const Engine::Object& owner, std::string_view eventName, std::type_identity_t<Args>... args)
    {
        const int id = owner.InstanceId();
        if (EventActionList* list = GetActionList(id, eventName))
        {
            RaiseScope scope(*list, eventName, &id);
            Walk<Args...>(*list, args...);
        }
    }
    template <class... Args>
    static void Execute(const Engine::Object& owner, const EventName<Args...>& eventName,
                        std::type_identity_t<Args>... args)
    {
        Execute<Args...>(owner, eventName.Name(), args...);
    }

    // Empties both tables (lists being raised are emptied when their raise ends).
    static void Clear();
    static void DomainReset() { Clear(); }

    static const EventNameTable& GlobalEventTable();
    // Owner instance id -> event name -> entries.
    static const EventOwnerTable& EventTable();

    // The global list of a name, or nullptr.
    static EventActionList* GetActionsByName(std::string_view eventName);
    // The list of a name in an owner's map, or nullptr when the owner or the name is absent.
    static EventActionList* GetActionList(int ownerId, std::string_view eventName);

private:
    // Counts a raise on its list; when the outermost raise of the list ends, entries unsubscribed
    // during it are dropped and an emptied list (and owner map) leaves its table.
    class RaiseScope
    {
    public:
        RaiseScope(EventActionList& list, std::string_view eventName, const int* ownerId)
            : m_List(list), m_Name(eventName), m_Owner(ownerId)
        {
            BeginRaise(m_List);
        }
        ~RaiseScope() { EndRaise(m_List, m_Name, m_Owner); }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        EventActionList& m_List;
        std::string_view m_Name;
        const int* m_Owner;
    };

    // Walks the live list from the last position down; entries appended meanwhile lie above the
    // walk, entries unsubscribed meanwhile are marked and passed over.
    template <class... Args> static void Walk(const EventActionList& list, const Args&... args)
    {
        for (size_t i = list.m_Entries.size(); i-- > 0;)
        {
            if (i >= list.m_Entries.size())
            {
                continue;
            }
            const InvokableActionBase* entry = list.m_Entries[i].get();
            if (entry && !entry->m_Removed && entry->HasSignature<Args...>())
            {
                static_cast<const InvokableAction<Args...>*>(entry)->Execute(args...);
            }
        }
    }

    // Removes the oldest entry of that signature holding an equal callback; false when none.
    template <class... Args> static bool RemoveFirstEqual(EventActionList& list, const Action<Args...>& action)
    {
        for (size_t i = 0; i < list.m_Entries.size(); ++i)
        {
            const InvokableActionBase* entry = list.m_Entries[i].get();
            if (entry && !entry->m_Removed && entry->HasSignature<Args...>() &&
                static_cast<const InvokableAction<Args...>*>(entry)->IsActionEqual(action))
            {
                RemoveAt(list, i);
                return true;
            }
        }
        return false;
    }

    static EventActionList& GlobalListFor(std::string_view eventName);
    static EventActionList& OwnerListFor(int ownerId, std::string_view eventName);
    static void SubscribeInternal(EventActionList& list, std::unique_ptr<InvokableActionBase> entry);
    static void RemoveAt(EventActionList& list, size_t index);
    // Drops every list that is not being raised and marks the entries of those that are.
    static void ClearNames(EventNameTable& names);
    static void CheckForEventRemoval(std::string_view eventName);
    static void CheckForEventRemoval(int ownerId, std::string_view eventName);
    static void BeginRaise(EventActionList& list) { ++list.m_Walkers; }
    static void EndRaise(EventActionList& list, std::string_view eventName, const int* ownerId);
};

} // namespace Kitbase
