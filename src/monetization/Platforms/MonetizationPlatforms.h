#pragma once
// Which ad platform, attribution service and revenue bridge the orchestrator talks to: our local
// stand-ins unless another implementation is plugged in (a real SDK, or a test's fake). The
// stand-ins are made on first use, from the house-ad settings and the data files set here.

#include "monetization/Ads/HouseAdConfig.h"
#include "monetization/Ads/IAdPlatform.h"
#include "monetization/Attribution/IAttributionPlatform.h"
#include "monetization/Revenue/IRevenueBridge.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Monetization
{

class HouseAdPlatform;

class MonetizationPlatforms
{
public:
    // How the stand-ins are made.
    struct StandIns
    {
        // The attribution record and the revenue lines, beside the save; none keeps them in memory.
        std::filesystem::path AttributionFile;
        std::filesystem::path RevenueFile;
        // Replaces the settings' count of loads that fail.
        std::optional<int> FailLoads;
        // Someone can close a shown advertisement (a window is open).
        bool Attended = false;
    };

    // Shared, so that an orchestrator keeps the platform it subscribed to.
    static std::shared_ptr<IAdPlatform> Ads();
    static IAttributionPlatform& Attribution();
    static IRevenueBridge& RevenueBridge();
    // The house-ad stand-in when it is the ad platform in use, else nullptr.
    static HouseAdPlatform* HouseAds();

    static void SetAds(std::shared_ptr<IAdPlatform> platform);
    static void SetAttribution(std::shared_ptr<IAttributionPlatform> platform);
    static void SetRevenueBridge(std::shared_ptr<IRevenueBridge> bridge);
    // Takes effect for stand-ins made from now on.
    static void SetStandIns(StandIns standIns);

    // Forgets every platform and the stand-ins' set-up.
    static void DomainReset();

private:
    struct State
    {
        std::shared_ptr<IAdPlatform> Ads;
        std::shared_ptr<IAttributionPlatform> Attribution;
        std::shared_ptr<IRevenueBridge> RevenueBridge;
        StandIns Options;
    };

    static State& Shared();
    static HouseAdConfig ConfigFromContent();
};

} // namespace Monetization
