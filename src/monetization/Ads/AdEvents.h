#pragma once
// The events an ad platform reports for one kind of advertisement, as listener lists the
// orchestrator subscribes to. The platform raises them on the main thread, from its Poll.

#include "kitbase/Events/ListenerList.h"
#include "monetization/Ads/AdInfo.h"

#include <string>

namespace Monetization
{

struct AdEvents
{
    using UnitId = const std::string&;

    Kitbase::ListenerList<UnitId, const AdInfo&> OnAdLoaded;
    Kitbase::ListenerList<UnitId, const AdError&> OnAdLoadFailed;
    Kitbase::ListenerList<UnitId, const AdInfo&> OnAdDisplayed;
    Kitbase::ListenerList<UnitId, const AdInfo&> OnAdClicked;
    Kitbase::ListenerList<UnitId, const AdInfo&> OnAdHidden;
    Kitbase::ListenerList<UnitId, const AdError&, const AdInfo&> OnAdDisplayFailed;
    Kitbase::ListenerList<UnitId, const AdInfo&> OnAdRevenuePaid;
    // Rewarded advertisements only: the reward's label and amount.
    Kitbase::ListenerList<UnitId, const std::string&, int, const AdInfo&> OnAdReceivedReward;
};

} // namespace Monetization
