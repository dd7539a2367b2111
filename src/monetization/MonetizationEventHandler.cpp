/*
 * Maps event names to lists of actions in one table shared by the whole program. Subscribe creates
 * an entry on first use and Unsubscribe drops it with its last action, so those two never leave an
 * empty list.
 */
#include "monetization/MonetizationEventHandler.h"

#include "kitbase/Singletons/KitbaseDomain.h"

#include <algorithm>

namespace Monetization
{

std::map<std::string, MonetizationEventHandler::EventActions>& MonetizationEventHandler::Table()
{
    static std::map<std::string, EventActions> table;
    // The static's initialiser runs once, so the reset hook is added a single time, on the first
    // use of the table.
    static const bool registered = (Kitbase::KitbaseDomain::AddResetHook(&MonetizationEventHandler::DomainReset), true);
    (void)registered;
    return table;
}

void MonetizationEventHandler::Subscribe(const std::string& eventName, const Kitbase::Action<>& action)
{
    Table()[eventName].push_back(action);
}

void MonetizationEventHandler::Unsubscribe(const std::string& eventName, const Kitbase::Action<>& action)
{
    auto entry = Table().find(eventName);
    if (entry == Table().end())
    {
        return;
    }
    EventActions& actions = entry->second;
    if (auto it = std::find(actions.begin(), actions.end(), action); it != actions.end())
    {
        // Removes one match per call: an action subscribed twice still runs once afterwards.
        actions.erase(it);
    }
    CheckForEventRemoval(eventName, actions);
}

void MonetizationEventHandler::Execute(const std::string& eventName)
{
    auto entry = Table().find(eventName);
    if (entry == Table().end())
    {
        return;
    }
    // A copy: an action may subscribe or unsubscribe while the list runs.
    const EventActions actions = entry->second;
    // Runs the latest subscriber first. An action unsubscribed during the run is still called this
    // time, and one added waits for the next Execute.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
    {
        if (*it)
        {
            (*it)();
        }
    }
}

const MonetizationEventHandler::EventActions* MonetizationEventHandler::GetActionsByName(const std::string& eventName)
{
    auto entry = Table().find(eventName);
    // Points into the table, so it must not be kept past an Unsubscribe that may erase the entry.
    return entry == Table().end() ? nullptr : &entry->second;
}

void MonetizationEventHandler::CheckForEventRemoval(const std::string& eventName, const EventActions& actions)
{
    if (actions.empty())
    {
        // This destroys the list that actions refers to, so neither this method nor Unsubscribe
        // may use it afterwards.
        Table().erase(eventName);
    }
}

} // namespace Monetization
