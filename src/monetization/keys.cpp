/*
 * Keeps the settings in a function-local static and registers one component as the instance; the
 * first State call also hooks up DomainReset.
 */
#include "monetization/keys.h"

#include "engine/runtime/Runtime.h"
#include "kitbase/Singletons/KitbaseDomain.h"

namespace Monetization
{

MonetizationSettings& keys::State()
{
    static MonetizationSettings settings;
    static const bool registered = (Kitbase::KitbaseDomain::AddResetHook(&keys::DomainReset), true);
    (void)registered;
    return settings;
}

void keys::Configure(MonetizationSettings settings)
{
    State() = std::move(settings);
}

void keys::DomainReset()
{
    s_Instance = nullptr;
    State() = MonetizationSettings{};
}

void keys::OnCreate()
{
    // Called only for its side effect, registering the reset hook.
    State();
    if (s_Instance && s_Instance.Get() != this)
    {
        Engine::Runtime::Current().Destroy(Owner());
        return;
    }
    s_Instance = this;
    Engine::Runtime::Current().MarkSurviveSceneChanges(Owner());
}

void keys::OnDestroy()
{
    // A duplicate that removed itself must not clear the survivor's registration.
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
    }
}

} // namespace Monetization
