#pragma once
// The holder of the advertising platforms' identifiers (the deployment settings read at start-up).
// One per run: it registers itself, lives across scene changes, and a second one removes itself.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "monetization/MonetizationSettings.h"

namespace Monetization
{

class keys final : public Engine::Component
{
public:
    static keys* Instance() { return s_Instance.Get(); }

    // The settings of this deployment (empty values until Configure).
    static const MonetizationSettings& Settings() { return State(); }
    static void Configure(MonetizationSettings settings);

    static const std::string& MediationSdkKey() { return State().MediationSdkKey; }
    static const std::string& InterstitialUnitId() { return State().InterstitialUnitId; }
    static const std::string& RewardedUnitId() { return State().RewardedUnitId; }
    static const std::string& AttributionApiKey() { return State().AttributionApiKey; }
    static const std::string& AttributionPlatformName() { return State().AttributionPlatformName; }
    static const std::string& RevenueBridgeAppId() { return State().RevenueBridgeAppId; }
    static const std::string& RevenueBridgeAppKey() { return State().RevenueBridgeAppKey; }

    // Forgets the instance and the settings.
    static void DomainReset();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static MonetizationSettings& State();

    static inline Engine::Ref<keys> s_Instance;
};

} // namespace Monetization
