#pragma once
// A small table of named events without arguments for the monetization side (nothing in the game
// subscribes to it or raises it yet). Actions run from the last added to the first.

#include "kitbase/Events/Action.h"

#include <map>
#include <string>
#include <vector>

namespace Monetization
{

class MonetizationEventHandler
{
public:
    static constexpr const char* GameLoadedEvent = "GameLoadedEvent";
    using EventActions = std::vector<Kitbase::Action<>>;

    // Appends action to the name's list (the same action may be added twice).
    static void Subscribe(const std::string& eventName, const Kitbase::Action<>& action);
    // Removes the first entry equal to action; the name goes once its list is empty.
    static void Unsubscribe(const std::string& eventName, const Kitbase::Action<>& action);
    static void Execute(const std::string& eventName);
    // The name's list, or nullptr.
    static const EventActions* GetActionsByName(const std::string& eventName);
    static void CheckForEventRemoval(const std::string& eventName, const EventActions& actions);

    static const std::map<std::string, EventActions>& EventTable() { return Table(); }
    static void DomainReset() { Table().clear(); }

private:
    static std::map<std::string, EventActions>& Table();
};

} // namespace Monetization
