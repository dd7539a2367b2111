#pragma once
// The house-ad stand-in's settings as a content file ("Monetization/HouseAds").

#include "engine/resources/Asset.h"
#include "monetization/Ads/HouseAdConfig.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Engine
{
class AssetLoadContext;
}

namespace Monetization
{

class HouseAdSettings : public Engine::Asset
{
public:
    static constexpr const char* TypeName = "HouseAdSettings";
    static constexpr const char* ResourcePath = "Monetization/HouseAds";

    explicit HouseAdSettings(HouseAdConfig config = {}) : m_Config(std::move(config)) {}

    const HouseAdConfig& Config() const { return m_Config; }

    // Builds the asset from a content file of type "HouseAdSettings".
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    HouseAdConfig m_Config;
};

} // namespace Monetization
