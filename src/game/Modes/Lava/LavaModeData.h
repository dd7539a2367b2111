#pragma once
// The mode data of the lava match; its template carries the lava mode.

#include "framework/Core/FrameworkModeData.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Engine
{
class Asset;
class AssetLoadContext;
} // namespace Engine

class LavaModeData : public Framework::FrameworkModeData
{
public:
    // Builds the asset from a content file of type "LavaModeData".
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);
};
