/*
 * Stores the bus's subscriptions and lets them change while an event is being raised. Lists are
 * found by name, or by owner id and then name, and are added when first asked for by a
 * subscriber's path. A removal during a raise only marks the entry; when the last walk of that
 * list ends, EndRaise sweeps the marked ones and drops a list left empty. Outside a raise, entries
 * are erased at once.
 */
#include "kitbase/Events/EventHandler.h"

#include <algorithm>

namespace Kitbase
{

namespace
{

// The bus's two tables, created empty on first use and kept for the whole process.
struct EventTables
{
    EventNameTable Global;
    EventOwnerTable PerObject;
};

EventTables& Tables()
{
    static EventTables tables;
    return tables;
}

// A name's list, or nullptr.
EventActionList* Find(EventNameTable& names, std::string_view eventName)
{
    auto it = names.find(eventName);
    return it == names.end() ? nullptr : &it->second;
}

// A name's list, added empty when absent; the lookup by view allocates only when it adds.
EventActionList& FindOrAdd(EventNameTable& names, std::string_view eventName)
{
    auto it = names.find(eventName);
    if (it == names.end())
    {
        it = names.try_emplace(std::string(eventName)).first;
    }
    // Adding a name may rehash the table, but references to its lists stay valid, so a list under
    // a raise does not move.
    return it->second;
}

// Drops a name's list once it is empty and no raise walks it.
void EraseIfDone(EventNameTable& names, std::string_view eventName)
{
    auto it = names.find(eventName);
    if (it != names.end() && it->second.Empty() && !it->second.IsBeingRaised())
    {
        names.erase(it);
    }
}

} // namespace

const EventNameTable& EventHandler::GlobalEventTable()
{
    return Tables().Global;
}

const EventOwnerTable& EventHandler::EventTable()
{
    return Tables().PerObject;
}

EventActionList* EventHandler::GetActionsByName(std::string_view eventName)
{
    return Find(Tables().Global, eventName);
}

EventActionList* EventHandler::GetActionList(int ownerId, std::string_view eventName)
{
    EventOwnerTable& owners = Tables().PerObject;
    auto owner = owners.find(ownerId);
    return owner == owners.end() ? nullptr : Find(owner->second, eventName);
}

EventActionList& EventHandler::GlobalListFor(std::string_view eventName)
{
    return FindOrAdd(Tables().Global, eventName);
}

EventActionList& EventHandler::OwnerListFor(int ownerId, std::string_view eventName)
{
    return FindOrAdd(Tables().PerObject[ownerId], eventName);
}

void EventHandler::SubscribeInternal(EventActionList& list, std::unique_ptr<InvokableActionBase> entry)
{
    // Growing the vector can move the pointers but not the entries they own, so an entry that
    // subscribes another while being called stays in place.
    list.m_Entries.push_back(std::move(entry));
}

void EventHandler::RemoveAt(EventActionList& list, size_t index)
{
    if (list.IsBeingRaised())
    {
        // The walk may be inside this very entry: keep it (and every position) until the raise ends.
        list.m_Entries[index]->m_Removed = true;
        ++list.m_RemovedCount;
        return;
    }
    list.m_Entries.erase(list.m_Entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void EventHandler::CheckForEventRemoval(std::string_view eventName)
{
    EraseIfDone(Tables().Global, eventName);
}

void EventHandler::CheckForEventRemoval(int ownerId, std::string_view eventName)
{
    EventOwnerTable& owners = Tables().PerObject;
    auto owner = owners.find(ownerId);
    if (owner == owners.end())
    {
        return;
    }
    EraseIfDone(owner->second, eventName);
    // An owner with no names left goes too, or the table would keep an empty row for its id.
    if (owner->second.empty())
    {
        owners.erase(owner);
    }
}

void EventHandler::EndRaise(EventActionList& list, std::string_view eventName, const int* ownerId)
{
    // Raises of one list can nest: with two walkers the inner end lowers the count to 1 and
    // leaves, and the outer one brings it to 0 and sweeps.
    if (--list.m_Walkers > 0 || list.m_RemovedCount == 0)
    {
        return;
    }
    std::erase_if(list.m_Entries, [](const std::unique_ptr<InvokableActionBase>& entry) { return entry->m_Removed; });
    list.m_RemovedCount = 0;
    if (!list.m_Entries.empty())
    {
        return;
    }
    // Either call below erases the list that the reference names, so nothing after it may touch
    // the list.
    if (ownerId)
    {
        CheckForEventRemoval(*ownerId, eventName);
    }
    else
    {
        CheckForEventRemoval(eventName);
    }
}

// Empties the lists but erases only those no raise is walking; a walked one must outlive its
// raise, and EndRaise drops it later.
void EventHandler::ClearNames(EventNameTable& names)
{
    for (auto it = names.begin(); it != names.end();)
    {
        EventActionList& list = it->second;
        if (!list.IsBeingRaised())
        {
            it = names.erase(it);
            continue;
        }
        for (size_t i = 0; i < list.m_Entries.size(); ++i)
        {
            // Marking an entry twice would push the removed count past the size and make Count()
            // wrap. With 3 entries and 1 already marked, marking the other 2 gives 3 and a count
            // of 0.
            if (!list.m_Entries[i]->m_Removed)
            {
                RemoveAt(list, i);
            }
        }
        ++it;
    }
}

void EventHandler::Clear()
{
    EventTables& tables = Tables();
    ClearNames(tables.Global);
    for (auto owner = tables.PerObject.begin(); owner != tables.PerObject.end();)
    {
        ClearNames(owner->second);
        // An owner with a list still being walked stays. Erasing returns the next owner, so the
        // loop never steps from a dead iterator.
        owner = owner->second.empty() ? tables.PerObject.erase(owner) : std::next(owner);
    }
}

} // namespace Kitbase
