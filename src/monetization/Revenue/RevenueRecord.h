#pragma once
// One impression's revenue as the revenue bridge receives it: who attributed the install, the user,
// and the ad platform's impression information.

#include "monetization/Ads/AdInfo.h"

#include <string>

namespace Monetization
{

struct RevenueRecord
{
    std::string AttributionPlatform;
    std::string AttributionUserId;
    AdInfo Impression;
};

} // namespace Monetization
