/*
 * Waits 15 frames and then instantiates each non-null template, with a static flag that lets one
 * pass through until it is cleared.
 */
#include "monetization/MonetizationInitializer.h"

#include "engine/scene/Template.h"
#include "kitbase/Singletons/KitbaseDomain.h"

namespace Monetization
{

void MonetizationInitializer::OnCreate()
{
    Kitbase::KitbaseDomain::AddResetHook(&MonetizationInitializer::DomainReset);
    StartRoutine(InitializeRoutine());
}

void MonetizationInitializer::OnGameLoaded()
{
    StartRoutine(InitializeRoutine());
}

Engine::Routine MonetizationInitializer::InitializeRoutine()
{
    if (s_Initialized)
    {
        co_return;
    }
    // Set before the wait, so a second start during those frames ends at the check above.
    s_Initialized = true;
    co_await Engine::WaitFrames{InitializeSkipFrameCount};
    for (const Engine::Template* objectTemplate : m_ObjectsToSpawn)
    {
        if (objectTemplate)
        {
            objectTemplate->Instantiate();
        }
    }
}

} // namespace Monetization
