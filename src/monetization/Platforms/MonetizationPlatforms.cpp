/*
 * Holds the process-wide ad platform, attribution and revenue bridge. Each getter builds a local
 * implementation on first use unless a setter has supplied one, and then returns the same object
 * until it is replaced or DomainReset() runs. The options must therefore be set before the first
 * getter call that uses them.
 */
#include "monetization/Platforms/MonetizationPlatforms.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "monetization/Ads/HouseAdPlatform.h"
#include "monetization/Ads/HouseAdSettings.h"
#include "monetization/Attribution/LocalAttribution.h"
#include "monetization/Revenue/FileRevenueBridge.h"

namespace Monetization
{

MonetizationPlatforms::State& MonetizationPlatforms::Shared()
{
    static State state;
    static const bool registered = (Kitbase::KitbaseDomain::AddResetHook(&MonetizationPlatforms::DomainReset), true);
    (void)registered;
    return state;
}

HouseAdConfig MonetizationPlatforms::ConfigFromContent()
{
    HouseAdConfig config;
    if (Engine::Runtime::Exists())
    {
        if (const auto* settings =
                Engine::Runtime::Current().GetResources().Load<HouseAdSettings>(HouseAdSettings::ResourcePath))
        {
            config = settings->Config();
        }
    }
    // Applied last, so an explicit option wins over the content's value; when it is unset, the
    // content or default value stands.
    if (Shared().Options.FailLoads)
    {
        config.FailLoads = *Shared().Options.FailLoads;
    }
    return config;
}

std::shared_ptr<IAdPlatform> MonetizationPlatforms::Ads()
{
    State& state = Shared();
    if (!state.Ads)
    {
        auto houseAds = std::make_shared<HouseAdPlatform>(ConfigFromContent());
        houseAds->SetAttended(state.Options.Attended);
        state.Ads = std::move(houseAds);
    }
    return state.Ads;
}

IAttributionPlatform& MonetizationPlatforms::Attribution()
{
    State& state = Shared();
    if (!state.Attribution)
    {
        state.Attribution = std::make_shared<LocalAttribution>(state.Options.AttributionFile);
    }
    return *state.Attribution;
}

IRevenueBridge& MonetizationPlatforms::RevenueBridge()
{
    State& state = Shared();
    if (!state.RevenueBridge)
    {
        state.RevenueBridge = std::make_shared<FileRevenueBridge>(state.Options.RevenueFile);
    }
    return *state.RevenueBridge;
}

HouseAdPlatform* MonetizationPlatforms::HouseAds()
{
    // Creates nothing: the result is null both before an ad platform exists and when the current
    // one is of another type.
    return dynamic_cast<HouseAdPlatform*>(Shared().Ads.get());
}

void MonetizationPlatforms::SetAds(std::shared_ptr<IAdPlatform> platform)
{
    Shared().Ads = std::move(platform);
}

void MonetizationPlatforms::SetAttribution(std::shared_ptr<IAttributionPlatform> platform)
{
    Shared().Attribution = std::move(platform);
}

void MonetizationPlatforms::SetRevenueBridge(std::shared_ptr<IRevenueBridge> bridge)
{
    Shared().RevenueBridge = std::move(bridge);
}

// Affects platforms built later; those already built keep the options they were given.
void MonetizationPlatforms::SetStandIns(StandIns standIns)
{
    Shared().Options = std::move(standIns);
}

void MonetizationPlatforms::DomainReset()
{
    // Clears the options along with the platforms. An ad platform still held by a shared_ptr
    // elsewhere, as in the orchestrator, lives on until that holder lets go.
    Shared() = State{};
}

} // namespace Monetization
