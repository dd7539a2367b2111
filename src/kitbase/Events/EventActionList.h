#pragma once
// The entries subscribed to one event name, oldest first, and the tables of the bus that hold them:
// by name (global events) and by owner instance id, then name (per-object events).

#include "kitbase/Events/InvokableActionBase.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kitbase
{

class EventActionList
{
public:
    // Entries still subscribed.
    size_t Count() const { return m_Entries.size() - m_RemovedCount; }
    bool Empty() const { return Count() == 0; }
    // True while a raise walks this list.
    bool IsBeingRaised() const { return m_Walkers > 0; }

private:
    friend class EventHandler;

    std::vector<std::unique_ptr<InvokableActionBase>> m_Entries;
    size_t m_RemovedCount = 0;
    int m_Walkers = 0;
};

// Hashes names as views so a lookup by std::string_view allocates nothing.
struct EventNameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

using EventNameTable = std::unordered_map<std::string, EventActionList, EventNameHash, std::equal_to<>>;
using EventOwnerTable = std::unordered_map<int, EventNameTable>;

} // namespace Kitbase
