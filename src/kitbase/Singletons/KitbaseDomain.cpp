/*
 * Resets the event bus, scheduler and object pool directly, then runs the registered hooks in the
 * order they were added.
 */
#include "kitbase/Singletons/KitbaseDomain.h"

#include "kitbase/Events/EventHandler.h"
#include "kitbase/Pool/ObjectPool.h"
#include "kitbase/Scheduling/Scheduler.h"

#include <algorithm>
#include <vector>

namespace Kitbase
{

namespace
{

std::vector<KitbaseDomain::ResetHook>& Hooks()
{
    // Function-local, so the list is ready even when a hook is added during another file's static
    // initialisation.
    static std::vector<KitbaseDomain::ResetHook> hooks;
    return hooks;
}

} // namespace

void KitbaseDomain::Reset()
{
    EventHandler::DomainReset();
    Scheduler::DomainReset();
    ObjectPool::DomainReset();
    for (ResetHook hook : Hooks())
    {
        hook();
    }
}

void KitbaseDomain::AddResetHook(ResetHook hook)
{
    std::vector<ResetHook>& hooks = Hooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
    {
        hooks.push_back(hook);
    }
}

} // namespace Kitbase
